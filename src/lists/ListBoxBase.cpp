// The item lists' rows, scroll bookkeeping, hot tracking, mouse tables and wheel. Painting and the drag
// image are in ListBoxPaint.cpp, the in-place editor in ListBoxEdit.cpp.
#include <algorithm>

#include "MListBox.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "ScopedLock.h"
#include "device/ItemPanelItems.h"

namespace DUI {

// The kind fixes the row height, the icon column and the text colours. Hover, selection, editor
// row and view all start at -1, meaning none.
ListBoxBase::ListBoxBase(MObject* pParent, UINT uID, CRect rc, BOOL bVisible, ListKind kind)
    : MPanel(pParent, uID, rc, bVisible), m_itemHeight(kind == kMListBox ? 30 : 36), m_hoverIndex(-1),
      m_selectIndex(-1), m_hoverFillColor(Manager::m_select_color),
      m_selectFillColor(Manager::m_select_color), m_highlightBrush(nullptr), m_format(nullptr),
      m_firstVisible(-1), m_lastVisible(-1), m_iconColumnWidth(kind == kMListBox ? 30 : 60),
      m_imageList(nullptr), m_bShowEdit(FALSE), m_editIndex(-1), m_rowOffset(0), m_editImage(nullptr),
      m_editIconWidth(0), m_editIconHeight(0), m_editIconRect{0, 0, 0, 0}, m_scale(1.0f), m_editWnd(nullptr),
      m_kind(kind), m_pOwnedRowImage(nullptr) {
    switch (kind) {
    case kDListBox:
        m_uAlign = DT_CENTER;
        break;
    case kMListBox:
        SetTextColor(Gdiplus::Color(0xFEFFFFFF));
        m_highlightBrush = new Gdiplus::SolidBrush(Gdiplus::Color(0xFEFFFFFF));
        break;
    case kMacroList:
        SetTextColor(Gdiplus::Color(0xFFB8D3EF));
        m_uAlign = DT_LEFT;
        break;
    }
    m_format = new Gdiplus::StringFormat(0x1800);
    m_format->SetAlignment(kind == kDListBox ? Gdiplus::StringAlignmentCenter : Gdiplus::StringAlignmentNear);
    m_format->SetLineAlignment(Gdiplus::StringAlignmentCenter);
    // The row lock has to exist before any row method runs; the destructor deletes it only after
    // the rows have been freed under it.
    InitializeCriticalSection(&m_lock);
    if (m_pScrollVertical && m_pScrollVertical->IsVisible())
        m_pScrollVertical->SetVisible(FALSE);
}

ListBoxBase::~ListBoxBase() {
    // The editor goes first, while the rows and their lock still exist.
    DestroyEditor();
    // m_pImage may point to the owned row image, so it is cleared before that image is deleted and
    // the base class is not left with a dangling pointer.
    if (m_pImage == m_pOwnedRowImage)
        m_pImage = nullptr;
    delete m_pOwnedRowImage;
    delete m_editImage;
    {
        ScopedLock lock(m_lock);
        for (ListItem* item : m_items)
            delete item;
        m_items.clear();
    }
    DeleteCriticalSection(&m_lock);
    delete m_format;
    delete m_highlightBrush;
}

void ListBoxBase::Repaint() {
    if (m_bVisible)
        UpdateControl(TRUE, FALSE);
}

// ---- rows ----

int ListBoxBase::AddString(const wchar_t* text, int imageIndex) {
    return InsertString(-1, text, imageIndex, 0);
}

int ListBoxBase::AddString(const wchar_t* text, LONG data, int imageIndex) {
    return InsertString(-1, text, imageIndex, data);
}

// Index -1 appends; any other index must name an existing row, so an index equal to the count is
// refused with -1. The result is the index of the last row, not of the new one: inserting at 0
// into three rows returns 3.
int ListBoxBase::InsertString(int index, const wchar_t* text, int imageIndex, LONG data) {
    int last;
    {
        ScopedLock lock(m_lock);
        const int count = static_cast<int>(m_items.size());
        if (index != -1 && (index < 0 || index >= count))
            return -1;
        // The row rectangle stays empty until DrawRows gives the row its place.
        ListItem* item = new ListItem{text ? CString(text) : CString(), imageIndex, data, {0, 0, 0, 0}};
        if (index == -1)
            m_items.push_back(item);
        else
            m_items.insert(m_items.begin() + index, item);
        // The editor follows its row.
        if (index != -1 && m_editIndex >= index)
            ++m_editIndex;
        last = static_cast<int>(m_items.size()) - 1;
    }
    UpdateScrollBar();
    // A macro list moves its bar to the final position after each insertion, wherever the row went
    // in.
    if (m_kind == kMacroList)
        m_pScrollVertical->SetScrollFinalPos();
    Repaint();
    return last;
}

int ListBoxBase::SetItemData(int index, LONG data) {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Set(index, [data](ListItem& item) { item.data = data; }) ? 1 : 0;
}

LONG ListBoxBase::GetItemData(int index) {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Get(index, LONG(0), [](const ListItem& item) { return item.data; });
}

int ListBoxBase::ModifyItemString(int index, const wchar_t* text) {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Set(index, [text](ListItem& item) { item.text = text ? text : L""; }) ? 1 : 0;
}

int ListBoxBase::FindString(const wchar_t* text) {
    if (!text)
        return -1;
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Find([text](const ListItem& item) { return item.text == text; });
}

int ListBoxBase::FindItemData(LONG data) {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Find([data](const ListItem& item) { return item.data == data; });
}

int ListBoxBase::GetItemCount() {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Count();
}

// Index -1 is accepted and clears the selection. Choosing the row that is already selected returns
// 1 without a repaint.
int ListBoxBase::SetCurSel(int index) {
    if (index < -1 || index >= GetItemCount())
        return 0;
    if (index != m_selectIndex) {
        m_selectIndex = index;
        Repaint();
    }
    return 1;
}

int ListBoxBase::SetCurData(LONG data) {
    const int index = FindItemData(data);
    // When no row holds the data the selection stays as it was and the caller gets the negative
    // index.
    if (index >= 0)
        SetCurSel(index);
    return index;
}

LONG ListBoxBase::RowsCurData() {
    return GetItemData(m_selectIndex);
}

int ListBoxBase::DeleteItem(int index) {
    // Rows behind the deleted one move up, so the old hover and selection indexes would point to
    // other rows.
    m_hoverIndex = -1;
    m_selectIndex = -1;
    {
        ScopedLock lock(m_lock);
        if (!ValidIndex(index))
            return 0;
        delete m_items[index];
        m_items.erase(m_items.begin() + index);
    }
    // The editor keeps to its row: with row 5 being edited, deleting row 2 makes it row 4. If the
    // edited row itself goes, DropEdit closes the editor without saving, since HideEdit would
    // write the text into the row that has moved into its place.
    if (index == m_editIndex)
        DropEdit();
    else if (index < m_editIndex)
        --m_editIndex;
    UpdateScrollBar();
    // TrackHotRow does nothing while these are -1, so no stale row rectangle is tested before the
    // next painting sets them again.
    m_firstVisible = -1;
    m_lastVisible = -1;
    Repaint();
    return 1;
}

int ListBoxBase::DeleteAllItems() {
    // Dropped before the rows go, so no text is saved and no close message is sent.
    DropEdit();
    {
        // The bar is reset under the row lock too, and asks for its own repaint there: this runs on the
        // window's thread only, where nothing else takes the row lock meanwhile.
        ScopedLock lock(m_lock);
        // The helper gets a lock this thread already holds; a critical section lets its owner
        // enter again.
        ItemPanelItems<ListItem> rows(m_items, m_lock);
        rows.Clear([this] {
            m_hoverIndex = -1;
            m_selectIndex = -1;
            m_firstVisible = -1;
            m_lastVisible = -1;
        });
        if (m_pScrollVertical->IsVisible())
            m_pScrollVertical->SetVisible(FALSE);
        m_pScrollVertical->SetScrollMaxRange(0);
    }
    Repaint();
    return 1;
}

CRect ListBoxBase::GetItemRect(int) {
    return CRect();
}

CString ListBoxBase::GetItemText(int index) {
    ItemPanelItems<ListItem> rows(m_items, m_lock);
    return rows.Get(index, CString(), [](const ListItem& item) { return item.text; });
}

int ListBoxBase::SetImageList(MImageList* pImageList) {
    // Only the pointer is kept and the destructor does not delete it, so the image list must
    // outlive its use here.
    m_imageList = pImageList;
    return 1;
}

void ListBoxBase::SwapItem(int a, int b) {
    ScopedLock lock(m_lock);
    if (a == b || !ValidIndex(a) || !ValidIndex(b))
        return;
    std::swap(m_items[a], m_items[b]);
    // The editor follows its row to the new index, while selection and hover stay with the
    // position.
    if (m_editIndex == a)
        m_editIndex = b;
    else if (m_editIndex == b)
        m_editIndex = a;
}

// ---- scrolling and layout ----

void ListBoxBase::UpdateScrollBar() {
    // Ten rows of 36 make 360 pixels, so a list 300 high shows its bar and sets its range to 360.
    const int content = GetItemCount() * m_itemHeight;
    const BOOL show = m_rect.Height() < content;
    // The negations compare the two BOOLs as truth values, and the bar is touched only when its
    // visibility has to change.
    if (!m_pScrollVertical->IsVisible() != !show)
        m_pScrollVertical->SetVisible(show);
    m_pScrollVertical->SetScrollMaxRange(content);
}

void ListBoxBase::LayoutRows(CRect rc) {
    m_rect = rc;
    // Each bar asks the list to repaint its old and new place while it is visible.
    PlaceScrollBars(rc);
    UpdateScrollBar();
    if (m_kind == kMacroList) {
        // The icon rectangle is relative to a row, ends 15 pixels before the list's right edge and
        // is centred vertically: width 300 and an icon 16 wide give left 269 and right 285. It
        // uses the icon size known at this moment, so the edit image has to be loaded before the
        // layout.
        const int rowHeight = PaintedRowHeight();
        const int left = rc.Width() - m_editIconWidth - 15;
        const int top = (rowHeight - m_editIconHeight) / 2;
        m_editIconRect = {left, top, left + m_editIconWidth, top + m_editIconHeight};
    }
}

int ListBoxBase::PaintedRowHeight() const {
    if (m_kind != kMacroList)
        return m_itemHeight;
    // Only the painted height is scaled. Rows still lie m_itemHeight apart, so a scale of 0.5
    // paints 18 of every 36 pixels.
    return static_cast<int>(static_cast<float>(m_itemHeight) * m_scale);
}

BOOL ListBoxBase::WheelRows(UINT nDirection) {
    // When all rows fit there is nothing to scroll, and FALSE reports the wheel as not handled.
    if (m_rect.Height() >= GetItemCount() * m_itemHeight)
        return FALSE;
    MScroll* bar = m_pScrollVertical;
    const int old = bar->GetScrollCurrentPos();
    // The sum is formed in 64 bits, so it cannot overflow before it is clamped. With line size 5,
    // position 340 and range 360, the step of 50 gives 390, which becomes 360.
    const LONGLONG step = 10LL * bar->GetScrollLineSize();
    LONGLONG pos = old + (nDirection == 1 ? step : -step);
    pos = std::min<LONGLONG>(std::max<LONGLONG>(pos, 0), std::max(bar->GetScrollMaxRange(), 0));
    bar->SetScrollCurrentPos(static_cast<int>(pos));
    // The position is read back, so a turn at either end of the range leaves the editor open and
    // asks for no repaint, though it still counts as handled.
    if (bar->GetScrollCurrentPos() != old) {
        HideEdit(TRUE); // the editor's window does not follow the rows
        Repaint();
    }
    return TRUE;
}

LONG ListBoxBase::RowsMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    // The editor is closed on a scroll for the same reason as in WheelRows; the message goes on to
    // the parent in either case.
    if ((id == MID_VSCROLL || id == MID_HSCROLL) && code == MNC_POSCHANGED) {
        HideEdit(TRUE);
        Repaint();
    }
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

BOOL ListBoxBase::RowsPtInRect(CPoint pt) {
    if (!m_bVisible)
        return FALSE;
    CRect rc = m_rect;
    rc.right -= m_nScrollWidth;
    return rc.PtInRect(pt);
}

BOOL ListBoxBase::RowsFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    if (!bFocus) {
        // Losing the focus saves the edited text, because a forced HideEdit commits it.
        HideEdit(TRUE);
        Repaint();
    }
    return TRUE;
}

// ---- hot tracking ----

CRect ListBoxBase::RowScreenRect(const ListItem& item) const {
    // Row rectangles count from the top of the first painted row, part of which may be scrolled
    // out. With the list's top at 100 and a row offset of 10, a row at 36 lands at 126.
    CRect rc(item.rowRect);
    rc.OffsetRect(m_rect.left, m_rect.top - m_rowOffset);
    return rc;
}

bool ListBoxBase::OnHotRow(CPoint pt) {
    if (!m_rect.PtInRect(pt))
        return false;
    ScopedLock lock(m_lock);
    return ValidIndex(m_hoverIndex) && RowScreenRect(*m_items[m_hoverIndex]).PtInRect(pt);
}

// Returns TRUE only when the point is still on the row that was already hot. Finding a new hot
// row, or none, gives FALSE.
BOOL ListBoxBase::TrackHotRow(CPoint pt) {
    int hot = m_hoverIndex;
    {
        ScopedLock lock(m_lock);
        const int count = static_cast<int>(m_items.size());
        if (count == 0 || !m_bEnabled || m_firstVisible == -1 || m_lastVisible == -1)
            return FALSE;
        if (m_rect.PtInRect(pt)) {
            if (ValidIndex(hot) && RowScreenRect(*m_items[hot]).PtInRect(pt))
                return TRUE;
            hot = -1;
            // Only rows of the last painted view have current rectangles, so the search stays
            // inside it and is also held to the present row count.
            const int last = std::min(m_lastVisible, count - 1);
            for (int i = m_firstVisible; i <= last; ++i) {
                if (RowScreenRect(*m_items[i]).PtInRect(pt)) {
                    hot = i;
                    break;
                }
            }
        } else {
            hot = -1;
        }
    }
    // The repaint is asked for after the row lock has been released.
    if (hot != m_hoverIndex) {
        m_hoverIndex = hot;
        Repaint();
    }
    return FALSE;
}

// ---- mouse tables ----

BOOL ListBoxBase::LeftPress(CPoint pt) {
    // This kind acts on the press and ignores the release; the other two select here but send
    // their click from LeftRelease. A press beside the rows clears the selection here, as the
    // hover index is then -1.
    if (m_kind == kMListBox) {
        if (!m_bEnabled)
            return TRUE;
        m_selectIndex = m_hoverIndex;
        SendMessageW(MNC_PRESSED, static_cast<UINT>(m_hoverIndex), 0);
        HideEdit(FALSE);
        Repaint();
        return TRUE;
    }
    if (!m_bEnabled)
        return FALSE;
    if (m_rect.PtInRect(pt) && m_hoverIndex != -1) {
        // The selection is set before HideEdit(FALSE), which compares it with the edited row: a
        // press on that same row leaves the editor open, a press on another saves and closes it.
        m_selectIndex = m_hoverIndex;
        HideEdit(FALSE);
    }
    Repaint();
    return TRUE;
}

BOOL ListBoxBase::LeftRelease(CPoint pt) {
    if (m_kind == kMListBox || !m_bEnabled)
        return FALSE;
    if (m_rect.PtInRect(pt) && m_hoverIndex != -1) {
        m_selectIndex = m_hoverIndex;
        UINT code = MNC_CLICKED;
        if (m_kind == kMacroList) {
            // The icon rectangle is moved from row to list coordinates. With the list at (20,
            // 100), the row at 72 and an offset of 10, an icon at (269, 10) is tested at (289,
            // 172).
            CRect icon(m_editIconRect);
            {
                ScopedLock lock(m_lock);
                if (ValidIndex(m_hoverIndex))
                    icon.OffsetRect(m_rect.left,
                                    m_rect.top + m_items[m_hoverIndex]->rowRect.top - m_rowOffset);
            }
            if (icon.PtInRect(pt))
                code = MNC_PARTCLICKED;
        }
        // Sent after the lock is released and with the selection already updated; the message
        // itself carries no row index.
        SendMessageW(code, 0, 0);
    }
    Repaint();
    return TRUE;
}

// A gesture on the hot row selects it and, when it is the list's edit gesture, opens the editor there.
BOOL ListBoxBase::SelectHotRow(CPoint pt, bool openEditor) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    if (OnHotRow(pt)) {
        // ShowEdit opens over the selected row, so the selection has to be set first.
        m_selectIndex = m_hoverIndex;
        if (openEditor)
            ShowEdit();
        Repaint();
    }
    return TRUE;
}

BOOL ListBoxBase::LeftDoubleClick(CPoint pt) {
    // A DListBox only selects on a double click; its editor opens on a right press. ShowEdit still
    // refuses when m_bShowEdit is off.
    return SelectHotRow(pt, m_kind != kDListBox);
}

BOOL ListBoxBase::RightPress(CPoint pt) {
    return SelectHotRow(pt, true);
}

BOOL ListBoxBase::RightRelease(CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const bool changed = m_selectIndex != m_hoverIndex;
    m_selectIndex = m_hoverIndex;
    const bool inList = m_rect.PtInRect(pt) != FALSE;
    // A kMListBox reports only a release with a hot row, while the other kinds also report one on
    // the empty part of the list, with -1 cast to UINT as the index.
    const bool notify = m_kind == kMListBox ? inList && m_hoverIndex != -1 : inList;
    if (changed)
        Repaint();
    if (notify)
        SendMessageW(MNC_RCLICKED, static_cast<UINT>(m_selectIndex), 0);
    return TRUE;
}

} // namespace DUI
