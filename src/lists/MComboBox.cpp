/*
 * Implements a combo box control that paints its own face and opens a separate drop-down window
 * for its list. The items live in one vector guarded by a critical section; methods change or copy
 * them under the lock and do title changes and redraws after leaving it. A released click reaches
 * OpenDropDown through OnMessage, the drop-down reports picks and its closing through the same
 * channel, and TakePick turns a pick into the new selection and tells the parent. m_bDropFlag
 * links closing and clicking, so that one click can't close and reopen the list.
 */
#include "MComboBox.h"

#include <algorithm>

#include "ComboBoxWnd.h"
#include "DrawnFace.h"
#include "controls/RetainedSlots.h"
#include "controls/TitlePainter.h"
#include "MRender.h"
#include "PaintManager.h"
#include "ScopedLock.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

// Height of one row in the drop-down. Together with the row limit it determines how tall
// OpenDropDown makes the window.
constexpr int kRowHeight = 30;
constexpr int kVisibleRows = 8;
constexpr DWORD kDropStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN; // 0x96000000

// Null strings become empty ones, so readers of an item need no null checks. The item belongs to
// the vector it is put in and is deleted on removal or with the combo.
ComboItem* MakeItem(const wchar_t* text, long data, const wchar_t* extra, Gdiplus::Color color) {
    auto* item = new ComboItem;
    item->text = text ? text : L"";
    item->extra = extra ? extra : L"";
    item->color = color;
    item->data = data;
    return item;
}

} // namespace

MComboBox::MComboBox(MObject* pParent, UINT uID, CRect rc, int bVisible, int bEnabled)
    : MControlFont(pParent, uID, rc, nullptr, bVisible, bEnabled, TRUE), m_nCurSel(-1), m_pDropWnd(nullptr),
      m_state(0), m_nMIDLeft(4), m_nMIDTop(4), m_nMIDRight(35), m_nMIDBottom(4),
      m_strBackImage(L"img_combobox_bkg.png"), m_uBackResID(0), m_strBackResType(L"PNG"), m_uScrollVID(0),
      m_uScrollHID(0), m_bDropFlag(false), m_clrHover(0xFFFFFFFF), m_clrPressed(0xFFFFFFFF),
      m_clrDisabled(0xFF808080) {
    m_uAlign = DT_CENTER;
    m_nImageCount = 4;
    ResetTextRect();
    ::InitializeCriticalSection(&m_csItems);
}

MComboBox::~MComboBox() {
    // The drop-down goes first, while the items and the lock still exist, because it holds a
    // pointer to this combo. The lock itself must go last.
    ReleaseDropDown();
    for (ComboItem* item : m_items)
        delete item;
    m_items.clear();
    ::DeleteCriticalSection(&m_csItems);
}

void MComboBox::ReleaseDropDown() {
    CComboBoxWnd* drop = m_pDropWnd;
    // Cleared before anything else, so a nested call during the teardown finds no drop-down and
    // can't free it twice.
    m_pDropWnd = nullptr;
    if (!drop)
        return;
    drop->SetParent(nullptr); // it reports nothing more to this combo
    if (drop->IsBusy()) {
        // Its window procedure is on the stack (a pick handler deleted the combo): it goes by itself.
        drop->Orphan();
        return;
    }
    // The window is destroyed before the object behind it is deleted, so no message can reach a
    // freed object.
    if (IsLiveWindow(drop->GetSafeHwnd()))
        ::DestroyWindow(drop->GetSafeHwnd());
    delete drop;
}

void MComboBox::ResetTextRect() {
    if (m_rect.IsRectEmpty())
        return;
    // Relative to the control, not to its host window, because the faces are drawn into slots of
    // their own. A control of 120 x 26 gets (3, 3, 117, 23).
    m_rcText = CRect(3, 3, m_rect.Width() - 3, m_rect.Height() - 3);
}

// ---- items ----

int MComboBox::AddItem(const wchar_t* text, long data, const wchar_t* extra, Gdiplus::Color color) {
    return InsertItem(-1, text, data, extra, color);
}

// Index -1 appends, an index from 0 to count - 1 inserts before that item, and anything else,
// including count itself, is refused with -1. An item is allocated only in the accepted branches,
// so a refusal leaks nothing.
int MComboBox::InsertItem(int index, const wchar_t* text, long data, const wchar_t* extra,
                          Gdiplus::Color color) {
    ScopedLock lock(m_csItems);
    const int count = static_cast<int>(m_items.size());
    if (index == -1)
        m_items.push_back(MakeItem(text, data, extra, color));
    else if (index >= 0 && index < count)
        m_items.insert(m_items.begin() + index, MakeItem(text, data, extra, color));
    else
        return -1;
    // This is the last index after the insertion, which for an append is the new item's own.
    return static_cast<int>(m_items.size()) - 1;
}

// Index -1 is valid and means no selection with an empty title. The text is copied under the lock,
// so the item may disappear afterwards without harming the title update.
int MComboBox::SetCurSel(int index) {
    CString title;
    {
        ScopedLock lock(m_csItems);
        if (index < -1 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        m_nCurSel = index;
        if (index >= 0)
            title = m_items[index]->text;
    }
    ClearGDIFont();
    SetControlTitle(title);
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// Returns 0 when nothing is selected, which callers can't tell apart from an item whose data is 0.
long MComboBox::GetCurData() {
    ScopedLock lock(m_csItems);
    // Deleting items leaves the selection index as it was: it may point past the last item.
    if (m_nCurSel < 0 || m_nCurSel >= static_cast<int>(m_items.size()))
        return 0;
    return m_items[m_nCurSel]->data;
}

int MComboBox::SelectData(long data) {
    const int index = FindData(data);
    if (index < 0)
        return FALSE;
    // The lock was released after the search, so SetCurSel checks the index again under its own
    // lock.
    SetCurSel(index);
    return TRUE;
}

// With duplicate data values the lowest index wins.
int MComboBox::FindData(long data) {
    ScopedLock lock(m_csItems);
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i]->data == data)
            return static_cast<int>(i);
    }
    return -1;
}

int MComboBox::SetItemData(int index, long data) {
    ScopedLock lock(m_csItems);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return FALSE;
    m_items[index]->data = data;
    return TRUE;
}

long MComboBox::GetItemData(int index) {
    ScopedLock lock(m_csItems);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return 0;
    return m_items[index]->data;
}

int MComboBox::SetItemText(int index, CString text) {
    bool retitle = false;
    {
        ScopedLock lock(m_csItems);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        if (m_items[index]->text == text)
            return TRUE;
        m_items[index]->text = text;
        // Noted under the lock but acted on outside it: only a change to the selected item alters
        // the title on the face.
        retitle = index == m_nCurSel;
    }
    if (retitle) {
        ClearGDIFont();
        SetControlTitle(text);
    }
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

CString MComboBox::GetItemText(int index) {
    ScopedLock lock(m_csItems);
    if (index < 0 || index >= static_cast<int>(m_items.size()))
        return CString();
    return m_items[index]->text;
}

// Index -1 succeeds without deleting anything, so a caller can pass on a "no selection" index
// unchecked. The item is unlinked under the lock and freed outside it.
int MComboBox::DeleteItem(int index) {
    if (index == -1)
        return TRUE;
    ComboItem* gone = nullptr;
    {
        ScopedLock lock(m_csItems);
        if (index < 0 || index >= static_cast<int>(m_items.size()))
            return FALSE;
        gone = m_items[index];
        m_items.erase(m_items.begin() + index);
    }
    delete gone;
    return TRUE;
}

int MComboBox::DelAllItems() {
    std::vector<ComboItem*> gone;
    {
        ScopedLock lock(m_csItems);
        m_nCurSel = -1;
        // Swapping empties the list in one step under the lock; the items are then freed without
        // holding up other threads.
        gone.swap(m_items);
    }
    ClearGDIFont();
    SetControlTitle(L"");
    for (ComboItem* item : gone)
        delete item;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

int MComboBox::GetItemCount() {
    ScopedLock lock(m_csItems);
    return static_cast<int>(m_items.size());
}

// ---- appearance settings ----

void MComboBox::SetTextColorEx(Gdiplus::Color normal, Gdiplus::Color other) {
    SetTextColor(normal);
    m_clrHover = other;
    m_clrPressed = other;
}

int MComboBox::SetBackImage(const wchar_t* file) {
    m_strBackImage = file ? file : L"";
    return TRUE;
}

int MComboBox::SetBackImage(UINT resId, CString type) {
    m_uBackResID = resId;
    m_strBackResType = type;
    return TRUE;
}

void MComboBox::SetScrollResID(UINT vertical, UINT horizontal) {
    m_uScrollVID = vertical;
    m_uScrollHID = horizontal;
}

int MComboBox::SetShowModeMID(int left, int top, int right, int bottom) {
    m_nMIDLeft = left;
    m_nMIDTop = top;
    m_nMIDRight = right;
    m_nMIDBottom = bottom;
    UpdateControl(TRUE, FALSE);
    return TRUE;
}

// ---- control hooks ----

void MComboBox::SetControlRect(CRect rc) {
    m_rect = rc;
    ResetTextRect();
    UpdateControl(TRUE, FALSE);
}

void MComboBox::SetControlEnabled(BOOL bEnabled) {
    // Negating both sides compares truth values, since a BOOL may hold any nonzero number for
    // true.
    if (!bEnabled == !m_bEnabled)
        return;
    m_bEnabled = bEnabled;
    m_state = bEnabled ? 0 : 3;
    UpdateControl(FALSE, FALSE);
}

BOOL MComboBox::OnControlMouseMove(UINT, CPoint pt) {
    // A pressed face stays pressed while the mouse moves; the button release ends that state.
    if (!m_bEnabled || m_state == 2)
        return FALSE;
    return ChangeFaceState(*this, m_state, m_rect.PtInRect(pt) ? 1 : 0);
}

BOOL MComboBox::OnControlLButtonDown(UINT, CPoint pt) {
    if (!m_bEnabled || !m_rect.PtInRect(pt))
        return FALSE;
    return ChangeFaceState(*this, m_state, 2);
}

// Opens the drop-down when the release falls inside the control; a release outside just returns
// the face to normal.
BOOL MComboBox::OnControlLButtonUp(UINT, CPoint pt) {
    BOOL changed = FALSE;
    if (m_bEnabled) {
        if (m_rect.PtInRect(pt)) {
            changed = ChangeFaceState(*this, m_state, 1);
            OnMessage(MID_DROPDOWN, MNC_CLICKED, 0, 0);
        } else {
            changed = ChangeFaceState(*this, m_state, 0);
        }
    }
    // Cleared after the message, not before: if the same click has just closed the list,
    // OpenDropDown must still see the flag and refuse. Clearing it here lets the next click open
    // the list again.
    m_bDropFlag = false;
    return changed;
}

BOOL MComboBox::OnControlKeyDown(UINT vk, UINT nRepeat, UINT nModifier) {
    // The control's accelerator only: nothing else happens on a key.
    return MControlFont::OnControlKeyDown(vk, nRepeat, nModifier);
}

// ---- the face ----

void MComboBox::DrawFace(HDC& hdc, int rightMargin, const Gdiplus::Color (&colors)[4], COLORREF gdiColor012,
                         int k) {
    const int w = m_rect.Width();
    const int h = m_rect.Height();
    // The four faces are rendered into memory only when they need it; other calls go straight to
    // ShowSlot, so a mere change of state costs one copy.
    if (!m_bUpdate && PrepareSlots(*this, hdc, 4)) {
        HDC memory = GetMemDC();
        Gdiplus::Graphics g(memory);
        for (int i = 0; i < 4 && m_pImage; ++i)
            MRender::DrawImageFrameMID(g, m_pImage, SlotRect(*this, i), i * m_nFrameWidth, 0, m_nFrameWidth,
                                       m_nFrameHeight, 6, 6, rightMargin, 6);
        if (!m_strTitle.IsEmpty() && m_bGDIText) {
            HFONT font = GetGDIFont();
            for (int i = 0; i < 4; ++i) {
                CRect rc = m_rcText;
                // The slots lie side by side, each as wide as the control. With a width of 120 and
                // a text inset of 3, the text of slot 2 starts at x = 243.
                rc.OffsetRect(i * w, 0);
                // GDI text uses one colour for the first three faces and the last array entry for
                // the disabled one. The GDI+ branch takes a separate entry for each face.
                const COLORREF color = i < 3 ? gdiColor012 : ArgbToColorRef(colors[3]);
                MRender::DrawTextW(memory, rc, m_strTitle, color, font,
                                   m_uAlign | m_uVAlign | DT_SINGLELINE | DT_WORD_ELLIPSIS);
            }
        } else if (!m_strTitle.IsEmpty()) {
            TitlePainter painter(g, GetFontFamily(m_strFontName), m_nFontWidth, m_nFontStyle,
                                 m_nRenderingHint);
            for (int i = 0; i < 4; ++i) {
                const Gdiplus::RectF layout(static_cast<float>(m_rcText.left + i * w), 0.0f,
                                            static_cast<float>(m_rcText.Width()), static_cast<float>(h));
                painter.Draw(m_strTitle, layout, colors[i],
                             AlignmentOf(m_uAlign, false, Gdiplus::StringAlignmentNear),
                             AlignmentOf(m_uVAlign, true, Gdiplus::StringAlignmentNear), 0);
            }
        }
    }
    ShowSlot(*this, hdc, k);
}

void MComboBox::DrawControl(HDC& hdc, CRect) {
    const Gdiplus::Color colors[4] = {m_clrText, m_clrText, m_clrText, m_clrDisabled};
    // The state doubles as the slot index, so it is clamped to 0 to 3. A raised drop flag shows
    // the pressed face whatever the state.
    DrawFace(hdc, 39, colors, ArgbToColorRef(m_clrText), m_bDropFlag ? 2 : std::min(std::max(m_state, 0), 3));
}

// ---- the owner channel ----

LONG MComboBox::OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    if (code == MNC_CLICKED && id == MID_DROPDOWN) {
        OpenDropDown();
    } else if (code == MNC_CLICKED) {
        // Other clicks count only when lParam marks them as coming from the drop-down list; wParam
        // then carries the row.
        if (lParam == static_cast<LONG>(MNC_FROM_DROPLIST))
            TakePick(static_cast<int>(wParam));
    } else if (code == MNC_DROPCLOSED) {
        m_bDropFlag = false;
        UpdateControl(FALSE, FALSE);
        // A click on the combo closed the drop-down: the release of that click must not open it again.
        POINT cursor;
        // The cursor is converted to client coordinates of the host window because m_rect is
        // expressed in them. Without a live host the flag stays false and the next click opens the
        // list.
        HWND host = m_pManager ? m_pManager->GetPaintWnd() : nullptr;
        if (IsLiveWindow(host) && ::GetCursorPos(&cursor) && ::ScreenToClient(host, &cursor))
            m_bDropFlag = m_rect.PtInRect(cursor) != FALSE;
    }
    return 0;
}

void MComboBox::OpenDropDown() {
    HWND host = m_pManager ? m_pManager->GetPaintWnd() : nullptr;
    POINT origin = {m_rect.left, m_rect.bottom + 2};
    if (IsLiveWindow(host))
        ::ClientToScreen(host, &origin);
    // At most eight rows are shown at once: three items give a height of 3 * 30 + 12 = 102, twenty
    // items give 252.
    const int rows = std::min(GetItemCount(), kVisibleRows);
    const CRect rc(origin.x, origin.y, origin.x + m_rect.Width(), origin.y + rows * kRowHeight + 12);

    // Runs before the flag is tested, so the previous drop-down is freed even when this click must
    // not open a new one.
    ReleaseDropDown();
    if (m_bDropFlag)
        return;

    auto* drop = new CComboBoxWnd;
    m_pDropWnd = drop;
    drop->GetPaintManager().SetScrollResID(m_uScrollVID, m_uScrollHID);
    // Set before Create, so the drop-down already knows whom to report to once its window exists.
    drop->SetParent(this);
    drop->Create(host, L"ComboWnd", kDropStyle, WS_EX_TOOLWINDOW, rc);
    // A file name takes precedence; the resource image is used only when the name has been set to
    // empty.
    if (!m_strBackImage.IsEmpty())
        drop->SetBackImage(m_strBackImage);
    else if (m_uBackResID != 0)
        drop->SetBackImage(m_uBackResID, m_strBackResType);

    CComboBoxList* list = drop->GetList();
    // placeholder
    if (list) {
        // Fresh copies, taken under the lock and handed to the list outside it.
        std::vector<ComboItem> copies;
        {
            ScopedLock lock(m_csItems);
            copies.reserve(m_items.size());
            for (const ComboItem* item : m_items)
                copies.push_back(*item);
        }
        // The list works on its own copies, so later changes to the combo's items don't reach a
        // drop-down that is already open.
        for (const ComboItem& item : copies)
            list->AddItem(item.text, item.data, item.extra, item.color);
        list->UpdateControl(TRUE, FALSE);
        list->SetAlignment(m_uAlign, m_uVAlign);
        list->SetFont(m_strFontName, m_nFontWidth, m_nFontStyle);
    }
    drop->ShowWindow(SW_SHOW);
    m_bDropFlag = true;
    UpdateControl(FALSE, FALSE);
}

void MComboBox::TakePick(int index) {
    // The row refers to the copies made at opening. Items may have been removed since, so it is
    // checked against the current count, and a stale row just closes the list.
    const bool inRange = index >= 0 && index < GetItemCount();
    if (inRange)
        SetCurSel(index);
    m_bDropFlag = false;
    UpdateControl(FALSE, FALSE);
    // Destroyed once this mouse message has been handled; never from inside the drop-down's own handling.
    if (m_pDropWnd)
        m_pDropWnd->CloseWindow();
    // Last: the parent's handler may delete this combo.
    if (inRange)
        SendMessageW(MNC_CLICKED, static_cast<UINT>(index), 0);
}

} // namespace DUI
