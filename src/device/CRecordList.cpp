/*
 * Keeps a scrolling list of text rows with an icon and a row number, owned through raw pointers in
 * m_items and guarded by m_lock. Changes to the rows first close the in-place editor where
 * positions may shift, then edit the vector, adjust the scroll bar and ask for a paint.
 * DrawControl turns the scroll position into a visible range, gives the painted rows their
 * rectangles and draws them into a memory picture. Mouse handling depends on that paint: HitRow
 * reads those rectangles, a move stores the hovered row, and a press or release takes its
 * selection from there.
 */
#include "MRecordList.h"

#include <algorithm>
#include <cwchar>

#include "ItemPanelItems.h"
#include "MRender.h"
#include "Manager.h"
#include "PaintManager.h"
#include "ScopedLock.h"
#include "controls/InPlaceEditor.h"
#include "controls/SkinImages.h"
#include "controls/TitlePainter.h"

namespace DUI {

namespace {

// The icon frame of a row's type; one higher for a selected or marked row.
int IconFrame(int type) {
    // The results are even, so that the frame after each one is its highlighted twin: a plain row
    // of type 9 uses frame 0, a selected one frame 1. Type 1 needs the highest pair, 6 and 7, so
    // the icon strip must hold eight frames.
    if (type == 1)
        return 6;
    if (type >= 4 && type <= 7)
        return 4;
    if (type >= 8 && type <= 12)
        return 0;
    return 2;
}

// Loads a strip of nFrames frames from the skin folder into strip (released first). FALSE without image.
BOOL LoadStrip(RecordListImage& strip, const wchar_t* file, int nFrames) {
    delete strip.pImage;
    // Resets pointer and sizes before loading, so a failed load leaves an empty strip with zero
    // sizes instead of a pointer to the deleted image.
    strip = RecordListImage();
    Gdiplus::Image* image = LoadSkinImage(file);
    if (!image)
        return FALSE;
    strip.pImage = image;
    // Integer division drops a remainder: a strip 100 px wide with 8 frames gives 12 px a frame.
    // Callers must reject frame counts below 1 before they get here.
    strip.nFrameWidth = static_cast<int>(image->GetWidth()) / nFrames;
    strip.nFrameHeight = static_cast<int>(image->GetHeight());
    return TRUE;
}

// Wraps the vector and its lock in a short-lived helper, so that single calls need no locking code
// of their own. It works on the list's own vector, not on a copy.
ItemPanelItems<RecordItem> Rows(std::vector<RecordItem*>& items, CRITICAL_SECTION& lock) {
    return ItemPanelItems<RecordItem>(items, lock);
}

} // namespace

// The -1 indexes mean no row. As long as m_firstVisible is -1, no row has a usable rectangle and
// hit testing finds nothing.
CRecordList::CRecordList(MObject* pParent, UINT uID, CRect rc, int bVisible)
    : MPanel(pParent, uID, rc, bVisible), m_itemHeight(36), m_hoverIndex(-1), m_selectIndex(-1),
      m_stampSelect(0), m_firstVisible(-1), m_lastVisible(-1), m_rowOffset(0), m_scale(1.0f),
      m_imageList(nullptr), m_bShowEdit(FALSE), m_editIndex(-1), m_editWnd(nullptr), m_pIconImage(nullptr),
      m_bRepaintAsked(FALSE) {
    ::InitializeCriticalSection(&m_lock);
    if (m_pScrollVertical)
        m_pScrollVertical->SetVisible(FALSE);
}

// The order matters: the editor goes first while the list is still whole, and the critical section
// goes last because clearing the rows still uses it.
CRecordList::~CRecordList() {
    EndInPlaceEditor(m_editWnd, TRUE);
    Rows(m_items, m_lock).Clear();
    delete m_rowImage.pImage;
    delete m_moreImage.pImage;
    // m_pImage is a second pointer to the icon strip and not an owner. It is cleared so that
    // nothing reaches the freed image through it later.
    if (m_pImage == m_pIconImage)
        m_pImage = nullptr;
    delete m_pIconImage;
    ::DeleteCriticalSection(&m_lock);
}

// DrawControl takes the request flag back. With m_bUpdate set the finished picture would merely be
// copied again, so a request then goes through even if one is already noted.
void CRecordList::Repaint() {
    // One request until the next paint: filling the list row by row asks the window only once.
    if (!m_bVisible || !m_pParent || (m_bRepaintAsked && !m_bUpdate))
        return;
    m_bRepaintAsked = TRUE;
    m_pParent->OnControlUpdate(m_rect, TRUE, this);
}

void CRecordList::UpdateScrollBar() {
    CScrollVertical* bar = m_pScrollVertical;
    if (!bar)
        return;
    // Multiplied in 64 bits, because row height times row count can exceed an int; the range is
    // cut to INT_MAX below. Ten rows of 36 px in a view 360 px high need no bar, an eleventh
    // brings it up.
    const LONGLONG total = static_cast<LONGLONG>(m_itemHeight) * GetItemCount();
    const BOOL show = m_rect.Height() < total ? TRUE : FALSE;
    // The negations reduce both BOOLs to 0 or 1, so two different nonzero values don't count as a
    // change.
    if (!bar->IsVisible() != !show)
        bar->SetVisible(show, TRUE);
    bar->SetScrollMaxRange(static_cast<int>(std::min<LONGLONG>(total, INT_MAX)));
}

// The editor is bound to a row by index. It has to close before rows move, while m_editIndex still
// names the row the text was typed for, and callers do this before they take the lock.
void CRecordList::CloseEditForChange() {
    if (m_editIndex != -1)
        HideEdit(TRUE);
}

// ---- rows ----

int CRecordList::AddString(CString text, int type, int code, int value) {
    // Appending shifts no existing index, so an open editor can stay.
    const int last = Rows(m_items, m_lock).Append(new RecordItem{text, type, code, value, CRect()});
    UpdateScrollBar();
    Repaint();
    return last;
}

// An index outside the list appends. The result is the index of the last row and not of the new
// one: inserting at 2 into five rows returns 5.
int CRecordList::InsertString(int index, CString text, int type, int code, int value) {
    CloseEditForChange();
    int last = 0;
    {
        ScopedLock lock(m_lock);
        RecordItem* item = new RecordItem{text, type, code, value, CRect()};
        if (index >= 0 && index < static_cast<int>(m_items.size()))
            m_items.insert(m_items.begin() + index, item);
        else
            m_items.push_back(item);
        m_stampSelect = 0;
        last = static_cast<int>(m_items.size()) - 1;
    }
    UpdateScrollBar();
    Repaint();
    return last;
}

int CRecordList::DeleteItem(int index) {
    if (index < 0 || index >= GetItemCount())
        return 0;
    CloseEditForChange();
    {
        ScopedLock lock(m_lock);
        // Tested again under the lock: closing the editor sends a message whose handler may change
        // the rows, and the lock was free since the first test.
        if (index >= static_cast<int>(m_items.size()))
            return 0;
        m_hoverIndex = -1;
        m_selectIndex = -1;
        delete m_items[index];
        m_items.erase(m_items.begin() + index);
        // The painted range no longer fits the rows. Until the next paint sets it, HitRow reports
        // no row.
        m_firstVisible = m_lastVisible = -1;
    }
    UpdateScrollBar();
    Repaint();
    return 1;
}

int CRecordList::DeleteAllItems() {
    CloseEditForChange();
    Rows(m_items, m_lock).Clear([this] {
        m_hoverIndex = m_selectIndex = -1;
        m_firstVisible = m_lastVisible = -1;
    });
    UpdateScrollBar();
    Repaint();
    return 1;
}

int CRecordList::GetItemCount() {
    return Rows(m_items, m_lock).Count();
}

// Counts the rows whose type is not 1, so the result can be lower than GetItemCount.
int CRecordList::GetEventCount() {
    ScopedLock lock(m_lock);
    return static_cast<int>(std::count_if(m_items.begin(), m_items.end(),
                                          [](const RecordItem* item) { return item->type != 1; }));
}

// Accepts -1 to clear the selection. An index out of range returns 0 and changes nothing; choosing
// the current row again returns 1 without a paint.
int CRecordList::SetCurSel(int index) {
    if (index < -1 || index >= GetItemCount())
        return 0;
    if (index == m_selectIndex)
        return 1;
    m_selectIndex = index;
    Repaint();
    return 1;
}

// Looks from the selected row downwards for the first row of type 1, the selected one included.
// With types 2, 3, 1 and row 0 selected it returns 2; without a selection or a match it returns
// -1.
int CRecordList::GetSelectEvent() {
    ScopedLock lock(m_lock);
    if (m_selectIndex < 0)
        return -1;
    for (size_t i = static_cast<size_t>(m_selectIndex); i < m_items.size(); ++i)
        if (m_items[i]->type == 1)
            return static_cast<int>(i);
    return -1;
}

void CRecordList::SetItemHeight(int height) {
    // DrawControl divides by this height, so values below 1 are ignored.
    if (height >= 1)
        m_itemHeight = height;
}

bool CRecordList::UpdateDelayTime(int value) {
    ItemPanelItems<RecordItem> rows(m_items, m_lock);
    // Addresses the last row. If Set reports no row, as the false branch expects, nothing is
    // painted and the caller gets false.
    if (!rows.Set(rows.Count() - 1, [value](RecordItem& item) { item.value = value; }))
        return false;
    Repaint();
    return true;
}

// Walks backwards so that the latest rows are met first. Types 3 and 5 have a partner, 2 and 4,
// and the walk ends at the nearest partner with the same code. For rows 2, 3, 2, 3 of one code, a
// call with type 3 changes the last two and leaves the first pair alone. Other types have no
// stopping point, so every row with that type and code gets the value.
void CRecordList::UpdateTimeStamp(int type, int code, int value) {
    const int partner = type == 3 ? 2 : type == 5 ? 4 : 0;
    ScopedLock lock(m_lock);
    // The index is tested before it is lowered. This reaches row 0 and copes with an empty list,
    // although size_t cannot go below zero.
    for (size_t i = m_items.size(); i-- > 0;) {
        RecordItem& item = *m_items[i];
        if (item.type == type && item.code == code) {
            item.value = value;
        } else if (partner && item.type == partner && item.code == code) {
            item.value = value;
            break;
        }
    }
}

int CRecordList::GetRecrodTimeStamp(int index) {
    return Rows(m_items, m_lock).Get(index, 0, [](const RecordItem& item) { return item.value; });
}

// The mark is a value and not an index: DrawControl highlights every visible row that carries it,
// so several rows can light up together.
void CRecordList::SetTimeStampSelect(int value) {
    m_stampSelect = value;
    Repaint();
}

void CRecordList::DeleteTimeStamp(int value) {
    CloseEditForChange();
    {
        ScopedLock lock(m_lock);
        m_hoverIndex = m_selectIndex = -1;
        // remove_if calls the predicate once per element, so deleting inside it frees each
        // matching row exactly once. The tail from gone onwards may hold stale pointers, which are
        // erased without being followed.
        auto gone = std::remove_if(m_items.begin(), m_items.end(), [value](RecordItem* item) {
            if (item->value != value)
                return false;
            delete item;
            return true;
        });
        m_items.erase(gone, m_items.end());
        m_firstVisible = m_lastVisible = -1;
    }
    UpdateScrollBar();
    Repaint();
}

// Value and type together are the search key and stay as they are; text and code are replaced in
// each row that matches, not just in the first.
void CRecordList::SetRecordInfo(int value, int type, CString text, int code) {
    Rows(m_items, m_lock).ForEachLocked([&](RecordItem& item, int) {
        if (item.value == value && item.type == type) {
            item.text = text;
            item.code = code;
        }
    });
    Repaint();
}

void CRecordList::SetRecordInfo(int index, CString text, int type, int code, int value) {
    const bool valid = Rows(m_items, m_lock).Set(index, [&](RecordItem& item) {
        item.text = text;
        item.type = type;
        item.code = code;
        item.value = value;
    });
    if (valid)
        Repaint();
}

// Uses Set as a locked accessor, although it changes nothing in the row. The outputs are written
// inside the callback alone, so without a row they keep what the caller put in.
void CRecordList::GetRecordInfo(int index, CString& text, int& type, int& code, int& value) {
    Rows(m_items, m_lock).Set(index, [&](RecordItem& item) {
        text = item.text;
        type = item.type;
        code = item.code;
        value = item.value;
    });
}

// The vector is a copy but its pointers are not: the rows still belong to the list. A caller must
// not delete them, nor use them after a row was removed.
std::vector<RecordItem*> CRecordList::GetRecordItems() {
    ScopedLock lock(m_lock);
    return m_items;
}

void CRecordList::MoveTop(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    CloseEditForChange();
    ScopedLock lock(m_lock);
    if (index >= static_cast<int>(m_items.size()))
        return;
    // Moves one row up and keeps the order of the rest: A B C D with index 2 becomes C A B D. The
    // selection then follows the moved row to 0.
    std::rotate(m_items.begin(), m_items.begin() + index, m_items.begin() + index + 1);
    m_selectIndex = 0;
}

void CRecordList::MoveBottom(int index) {
    if (index < 0 || index >= GetItemCount())
        return;
    CloseEditForChange();
    ScopedLock lock(m_lock);
    if (index >= static_cast<int>(m_items.size()))
        return;
    // The mirror of MoveTop: A B C D with index 1 becomes A C D B, and the last position becomes
    // the selection.
    std::rotate(m_items.begin() + index, m_items.begin() + index + 1, m_items.end());
    m_selectIndex = static_cast<int>(m_items.size()) - 1;
}

// Exchanges the pointers and leaves m_selectIndex alone, so the selection stays at its position
// and does not travel with a row.
void CRecordList::SwapItem(int first, int second) {
    const int count = GetItemCount();
    if (first == second || first < 0 || second < 0 || first >= count || second >= count)
        return;
    CloseEditForChange();
    ScopedLock lock(m_lock);
    if (first < static_cast<int>(m_items.size()) && second < static_cast<int>(m_items.size()))
        std::swap(m_items[first], m_items[second]);
}

// ---- images ----

BOOL CRecordList::SetImage(const wchar_t* file, int nFrames) {
    if (nFrames < 1)
        return FALSE;
    RecordListImage strip;
    // Hands the old image to the local strip, because LoadStrip deletes what it finds there. Both
    // members drop their pointers first, so neither refers to the freed image during the load.
    strip.pImage = m_pIconImage;
    if (m_pImage == m_pIconImage)
        m_pImage = nullptr;
    m_pIconImage = nullptr;
    const BOOL loaded = LoadStrip(strip, file, nFrames);
    // After a failed load the pointer and the sizes are zero, and DrawControl then leaves the
    // icons out. A frame count below 1 is refused earlier and keeps the old image.
    m_pIconImage = strip.pImage;
    m_pImage = strip.pImage;
    m_nFrameWidth = strip.nFrameWidth;
    m_nFrameHeight = strip.nFrameHeight;
    m_nImageCount = loaded ? nFrames : 0;
    Repaint();
    return loaded;
}

BOOL CRecordList::SetItemImage(const wchar_t* file, int nFrames) {
    return nFrames >= 1 ? LoadStrip(m_rowImage, file, nFrames) : FALSE;
}

BOOL CRecordList::SetMoreImage(const wchar_t* file, int nFrames) {
    return nFrames >= 1 ? LoadStrip(m_moreImage, file, nFrames) : FALSE;
}

int CRecordList::SetImageList(MImageList* pList) {
    // The list stores the pointer without taking ownership; its destructor does not delete it.
    m_imageList = pList;
    return 1;
}

// ---- geometry ----

void CRecordList::SetControlRect(CRect rc) {
    MPanel::SetControlRect(rc);
    // The icon position is worked out here from the current frame size, so the images should be
    // loaded before the rectangle is set. With a row of 36 px, scale 1 and a frame 20 px high, the
    // icon starts 8 px below the row's top and 90 px from the left.
    const int rowHeight = static_cast<int>(m_itemHeight * m_scale);
    const int left = static_cast<int>(90 * m_scale);
    const int top = (rowHeight - m_nFrameHeight) / 2;
    m_iconRect = CRect(left, top, left + m_nFrameWidth, top + m_nFrameHeight);
    const int moreTop = (m_itemHeight - m_moreImage.nFrameHeight) / 2;
    // Measured from the right edge: in a control 300 px wide, a frame of 20 px spans 265 to 285.
    m_rcMore = CRect(rc.Width() - 15 - m_moreImage.nFrameWidth, moreTop, rc.Width() - 15,
                     moreTop + m_moreImage.nFrameHeight);
    UpdateScrollBar();
}

// Row rectangles are relative to the memory picture, whose top is the start of the first visible
// row. They are shifted into window coordinates here, with m_rowOffset taken off because that part
// of the first row is scrolled out. Rows outside the painted range may hold old rectangles and are
// not searched.
int CRecordList::HitRow(CPoint pt) {
    ScopedLock lock(m_lock);
    if (m_firstVisible < 0)
        return -1;
    for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_items.size()); ++i) {
        CRect rc = m_items[i]->rowRect;
        rc.OffsetRect(m_rect.left, m_rect.top - m_rowOffset);
        if (rc.PtInRect(pt))
            return i;
    }
    return -1;
}

// ---- mouse ----

BOOL CRecordList::OnControlMouseMove(UINT, CPoint pt) {
    if (!m_bEnabled || m_firstVisible < 0 || GetItemCount() == 0)
        return FALSE;
    const int old = m_hoverIndex;
    if (!m_rect.PtInRect(pt)) {
        m_hoverIndex = -1;
    } else {
        CRect hovered;
        {
            ScopedLock lock(m_lock);
            if (m_hoverIndex >= 0 && m_hoverIndex < static_cast<int>(m_items.size()))
                hovered = m_items[m_hoverIndex]->rowRect;
        }
        hovered.OffsetRect(m_rect.left, m_rect.top - m_rowOffset);
        // Still inside the same row: the search is skipped and nothing needs painting. A hover
        // index past the end leaves the rectangle empty, which contains no point.
        if (old >= 0 && hovered.PtInRect(pt))
            return TRUE;
        m_hoverIndex = HitRow(pt);
    }
    if (m_hoverIndex != old)
        Repaint();
    return FALSE;
}

BOOL CRecordList::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return TRUE;
    const int old = m_selectIndex;
    // The row comes from the last mouse move and not from pt. A press below the last row therefore
    // clears the selection.
    m_selectIndex = m_hoverIndex;
    if (m_selectIndex >= 0) {
        ScopedLock lock(m_lock);
        if (m_selectIndex < static_cast<int>(m_items.size()))
            m_stampSelect = m_items[m_selectIndex]->value;
    }
    // Has to follow the new selection: without force, the editor survives if the pressed row is
    // the one being edited and closes otherwise.
    HideEdit(FALSE);
    SendMessageW(MNC_PRESSED, static_cast<UINT>(m_selectIndex), 0);
    if (m_selectIndex != old)
        Repaint();
    return TRUE;
}

BOOL CRecordList::OnControlLButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    if (m_rect.PtInRect(pt) && m_hoverIndex >= 0) {
        const int old = m_selectIndex;
        // Set before the message goes out, so that a handler asking for the selection gets the
        // clicked row.
        m_selectIndex = m_hoverIndex;
        SendMessageW(MNC_CLICKED, 0, 0);
        if (m_selectIndex != old)
            Repaint();
    }
    return FALSE;
}

BOOL CRecordList::OnControlRButtonUp(UINT, CPoint pt) {
    if (!m_bEnabled)
        return FALSE;
    const int old = m_selectIndex;
    m_selectIndex = m_hoverIndex;
    if (m_rect.PtInRect(pt) && m_hoverIndex >= 0)
        SendMessageW(MNC_RCLICKED, static_cast<UINT>(m_selectIndex), 0);
    if (m_selectIndex != old)
        Repaint();
    return TRUE;
}

BOOL CRecordList::OnControlLButtonDblClk(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    // The rows may have moved under a resting mouse since the last move. Editing starts only if
    // the point still hits the hovered row.
    if (m_hoverIndex < 0 || HitRow(pt) != m_hoverIndex)
        return TRUE;
    m_selectIndex = m_hoverIndex;
    ShowEdit();
    Repaint();
    return TRUE;
}

BOOL CRecordList::OnControlScroll(int, UINT nDirection, CPoint) {
    CScrollVertical* bar = m_pScrollVertical;
    if (!bar || static_cast<LONGLONG>(m_itemHeight) * GetItemCount() <= m_rect.Height())
        return FALSE;
    // The editor does not follow the rows: the view moves only after it closed.
    const int old = bar->GetScrollCurrentPos();
    // Works out in advance where the bar will end up, clamped to its range. From position 20 with
    // a line size of 5, ten lines back would be -30 and become 0. At either end the target equals
    // the old position, and the editor may stay open.
    const int target = static_cast<int>(std::min<LONGLONG>(
        std::max<LONGLONG>(static_cast<LONGLONG>(old) + (nDirection == 1 ? 10LL : -10LL) * bar->GetScrollLineSize(),
                           0),
        std::max(bar->GetScrollMaxRange(), 0)));
    if (target != old)
        CloseEditForChange();
    if (bar->ScrollRow(nDirection == 1 ? 10 : -10))
        Repaint();
    return TRUE;
}

// A moved bar closes the editor, as the wheel does. The message is passed to the parent in every
// case; without a parent the result is 0.
LONG CRecordList::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if ((id == MID_VSCROLL || id == MID_HSCROLL) && code == MNC_POSCHANGED) {
        CloseEditForChange();
        Repaint();
    }
    return m_pParent ? m_pParent->OnBaseMessage(id, code, wParam, lParam) : 0;
}

// ---- focus and editing ----

BOOL CRecordList::SetControlFocus(BOOL bFocus) {
    if (!m_bEnabled)
        return FALSE;
    if (bFocus)
        return TRUE;
    // Losing the focus closes the editor even if its row is still selected, hence the force.
    // Gaining the focus opens nothing.
    HideEdit(TRUE);
    Repaint();
    return TRUE;
}

CRect CRecordList::GetTextRect() {
    CRect row;
    {
        ScopedLock lock(m_lock);
        if (m_selectIndex >= 0 && m_selectIndex < static_cast<int>(m_items.size()))
            row = m_items[m_selectIndex]->rowRect;
    }
    row.OffsetRect(m_rect.left, m_rect.top - m_rowOffset);
    // The box is the font size plus 6 px high and centred in the row: a font size of 14 in a row
    // of 36 px gives a box of 20 px that starts 8 px down. The row's position is that of the last
    // paint.
    const int top = row.top + (row.Height() - m_nFontWidth - 6) / 2;
    return CRect(row.left + 6, top, row.right - 6, top + m_nFontWidth + 6);
}

void CRecordList::ShowEdit() {
    if (!m_bShowEdit || !m_bEnabled || m_selectIndex < 0)
        return;
    // Set before opening, because DrawControl leaves out the text and icon of this row. A failed
    // opening takes it back, or the row would stay blank.
    m_editIndex = m_selectIndex;
    const CRect rc = GetTextRect();
    // The title mirrors the editor: emptied with it, so that the emptying is no typed change.
    m_strTitle.Empty();
    if (!PlaceOrOpenEditor(m_editWnd, rc, [this, &rc](CEditWindow*& slot) {
            slot = new CEditWindow;
            slot->SetBkColor(0xFFFFFF);
            slot->SetTextColor(0x050505);
            slot->SetOwnerSlot(&m_editWnd);
            return slot->Init(this, rc);
        })) {
        m_editIndex = -1;
        return;
    }
    m_editWnd->SetWindowTextW(L"");
    m_editWnd->ShowWithCaret(0);
    m_bFocused = TRUE;
    // Sent last, when the editor is open and empty, so a handler can fill it through SetEditText.
    SendMessageW(MNC_EDITOPENED, 0, 0);
}

void CRecordList::HideEdit(BOOL bForce) {
    if (!m_bShowEdit || (m_editIndex == m_selectIndex && !bForce))
        return;
    m_bFocused = FALSE;
    const int row = m_editIndex;
    // Cleared before the message: a handler that deletes or moves rows gets to CloseEditForChange,
    // which then finds no edited row and does not send the message again.
    m_editIndex = -1;
    if (!m_editWnd || !m_editWnd->IsOpen())
        return;
    // Goes out before the window is hidden, so the handler can still fetch the typed text. The
    // pointer is tested again afterwards because the handler may have ended the editor.
    if (row != -1)
        SendMessageW(MNC_EDITCLOSED, 0, row);
    if (m_editWnd)
        m_editWnd->ShowWindow(SW_HIDE);
}

void CRecordList::SetEditText(CString text) {
    if (m_editWnd && m_editWnd->IsOpen())
        m_editWnd->SetWindowTextW(text);
}

CString CRecordList::GetEditText() {
    return ShownTextOr(m_editWnd, CString());
}

// ---- drawing ----

void CRecordList::DrawControl(HDC& hdc, CRect) {
    const int width = m_rect.Width() - (m_pScrollVertical && m_pScrollVertical->IsVisible() ? m_nScrollWidth : 0);
    const int height = m_rect.Height();
    if (width <= 0 || height <= 0)
        return;
    if (!m_bUpdate) {
        // Scroll geometry: which rows the view shows and where inside the first one it starts.
        const int count = GetItemCount();
        const LONGLONG content = static_cast<LONGLONG>(m_itemHeight) * count;
        const int pos = m_pScrollVertical ? m_pScrollVertical->GetScrollCurrentPos() : 0;
        const int max = m_pScrollVertical ? m_pScrollVertical->GetScrollMaxRange() : 0;
        // Maps the bar's range onto the part of the content that can scroll. With 100 rows of 36
        // px, a view of 400 px and the bar at 1800 of 3600, the offset is 3200 * 1800 / 3600 =
        // 1600. The view then starts 16 px into row 44 and ends in row 55.
        LONGLONG offset = max > 0 ? (content - height) * pos / max : 0;
        offset = std::max<LONGLONG>(offset, 0);
        m_firstVisible = static_cast<int>(offset / m_itemHeight);
        m_lastVisible = static_cast<int>(std::min<LONGLONG>((height + offset) / m_itemHeight, count - 1));
        m_lastVisible = std::max(m_lastVisible, 0);
        m_rowOffset = static_cast<int>(std::max<LONGLONG>(offset - static_cast<LONGLONG>(m_itemHeight) * m_firstVisible, 0));
        const int rowHeight = static_cast<int>(m_itemHeight * m_scale);
        // Whole rows are drawn, also those cut at the edges: rows 44 to 55 take 432 px, more than
        // the 400 + 16 px shown.
        const int memHeight =
            std::max({height + m_rowOffset, m_itemHeight * (m_lastVisible - m_firstVisible + 1), 1});

        UpdateMemDC(hdc, width, memHeight);
        // From here on a change may ask for a paint again.
        m_bRepaintAsked = FALSE;
        if (!m_hMemDC)
            return;
        MRender::FillSolidRect(m_hMemDC, 0, 0, width, memHeight, 0xFFFFFF);
        // Brings in the background behind the control, at the height where the view will later be
        // cut out.
        MRender::BitBlt(m_hMemDC, 0, m_rowOffset, width, height, hdc, m_rect.left, m_rect.top);
        if (count > 0) {
            Gdiplus::Graphics g(m_hMemDC);
            // The manager's private family of that name, else an installed one.
            Gdiplus::FontFamily* family = GetFontFamily(m_strFontName);
            // Kept in this scope because family may point to it for as long as the painter draws.
            Gdiplus::FontFamily installed(m_strFontName);
            if (!family && installed.GetLastStatus() == Gdiplus::Ok)
                family = &installed;
            TitlePainter painter(g, family, m_nFontWidth, m_nFontStyle, Gdiplus::TextRenderingHintClearTypeGridFit);

            // Held over the whole loop, so that no row is deleted while it is drawn. The range was
            // computed without the lock, so the loop tests the size again.
            ScopedLock lock(m_lock);
            for (int i = m_firstVisible; i <= m_lastVisible && i < static_cast<int>(m_items.size()); ++i) {
                RecordItem& item = *m_items[i];
                const int k = i - m_firstVisible;
                const int y = k * rowHeight;
                item.rowRect = CRect(0, y, width, y + rowHeight);
                const bool marked = item.value == m_stampSelect;
                const bool lit = i == m_editIndex || i == m_selectIndex || i == m_hoverIndex || marked;
                // The row picture is stretched to the full width and leaves one pixel free at the
                // bottom as a gap between rows. Highlighted rows use the second frame.
                if (m_rowImage.pImage && m_rowImage.nFrameWidth > 0)
                    g.DrawImage(m_rowImage.pImage, Gdiplus::Rect(0, y, width, rowHeight - 1),
                                lit ? m_rowImage.nFrameWidth : 0, 0, m_rowImage.nFrameWidth,
                                m_rowImage.nFrameHeight, Gdiplus::UnitPixel);
                if (i == m_editIndex)
                    continue; // the editor covers it
                wchar_t number[16];
                std::swprintf(number, 16, L"%d", i);
                const float top = static_cast<float>(y), height = static_cast<float>(rowHeight);
                painter.Draw(number, Gdiplus::RectF(15, top, 50, height), m_clrText, Gdiplus::StringAlignmentNear);
                painter.Draw(item.text, Gdiplus::RectF(190, top, 150, height), m_clrText,
                             Gdiplus::StringAlignmentNear);
                if (m_pImage && m_nFrameWidth > 0) {
                    const int frame = IconFrame(item.type) + (i == m_selectIndex || marked ? 1 : 0);
                    g.DrawImage(m_pImage,
                                Gdiplus::Rect(m_iconRect.left, m_iconRect.top + y, m_nFrameWidth, m_nFrameHeight),
                                frame * m_nFrameWidth, 0, m_nFrameWidth, m_nFrameHeight, Gdiplus::UnitPixel);
                }
            }
        }
    }
    // Runs for plain copies as well. Starting at m_rowOffset cuts off the scrolled-out part of the
    // first row.
    MRender::BitBlt(hdc, m_rect.left, m_rect.top, width, height, m_hMemDC, 0, m_rowOffset);
}

} // namespace DUI
