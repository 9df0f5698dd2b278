/*
 * Runs a popup menu window whose rows are controls held by the paint manager m_pm. Create stores
 * the owner window and its message, adding a row lays the menu out again, and SetMenuPoint stacks
 * the rows and fits the window's height to them. Requests that name a row by its title are kept in
 * m_itemStates, so they also reach rows added later. A row's notification enters through
 * OnBaseMessage and is posted to the owner; on MNC_CLICKED the window then posts itself WM_CLOSE.
 * A locked set of live menus lets a row test its sub-menu pointer before using it.
 */
#include "MenuWnd.h"

#include <cwchar>
#include <mutex>
#include <set>

#include "HostMessages.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"
#include "PopupSteps.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

constexpr DWORD kMenuStyle = 0x80B;

// Every constructed, not yet destroyed menu: a row asks here before it touches its sub-menu, which the
// application owns and may have deleted.
struct LiveMenus {
    std::mutex lock;
    std::set<MenuWnd*> menus;
};

// A row of the menu: a control whose class name is "MenuItem"; nothing else is cast.
MenuItem* AsRow(MControl* p) {
    const wchar_t* name = p ? p->GetClassNameW() : nullptr;
    // The name is compared by content, and the cast relies on it: a class that returns this name
    // must derive from MenuItem.
    return name && std::wcscmp(name, L"MenuItem") == 0 ? static_cast<MenuItem*>(p) : nullptr;
}

LiveMenus& Live() {
    static LiveMenus* live = new LiveMenus; // never destroyed: menus in static objects may outlive it
    return *live;
}

} // namespace

MenuWnd::MenuWnd(MObject* pParent)
    : m_pOwner(pParent), m_clrTransKey(0xFFFFFF), m_nAlpha(255), m_uNotifyMsg(0), m_strFontName(L"Arial"),
      m_nFontSize(14), m_nFontStyle(0), m_nTextIndent(5), m_nRowHeight(25), m_nMenuWidth(300),
      m_nItemFrameWidth(0), m_nTopMargin(6), m_nBottomMargin(6), m_hOwner(nullptr), m_pHoverImage(nullptr),
      m_nHoverImageWidth(0), m_nHoverImageHeight(0), m_crHover(0xFF3D5350), m_nPosChangedDepth(0) {
    std::lock_guard<std::mutex> guard(Live().lock);
    Live().menus.insert(this);
}

MenuWnd::~MenuWnd() {
    {
        // The menu leaves the set before its members go, so IsLiveMenu stops vouching for it while
        // it is being torn down. The inner scope frees the lock before the rest of the clean-up.
        std::lock_guard<std::mutex> guard(Live().lock);
        Live().menus.erase(this);
    }
    m_itemStates.clear();
    // The menu owns the hover image; SetMenuPoint lends the same pointer to the rows.
    delete m_pHoverImage;
}

// The pointer is only a key here and is never followed, so a pointer to a deleted menu may be
// passed. The lock ends with the call, so the answer holds only as long as no other thread
// destroys the menu.
BOOL MenuWnd::IsLiveMenu(MenuWnd* pMenu) {
    if (!pMenu)
        return FALSE;
    std::lock_guard<std::mutex> guard(Live().lock);
    return Live().menus.count(pMenu) ? TRUE : FALSE;
}

// ---- dispatch ----

LRESULT MenuWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // The order decides who answers: WM_NCDESTROY ends here, then the host handlers are asked,
    // then the paint manager, and what is left goes to the window's former procedure.
    if (msg == WM_NCDESTROY) {
        PostNcDestroy();
        return 0;
    }
    LRESULT answer = 0;
    if (CallHostHandler(*this, msg, wParam, lParam, answer))
        return answer;
    // A zero result counts as not handled, so the message goes on to the former procedure.
    if (LRESULT handled = m_pm.OnWindowMessage(msg, wParam, lParam))
        return handled;
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

BOOL MenuWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL MenuWnd::OnInitDialog() {
    m_pm.Init(m_hWnd, this);
    m_pm.EnableWndDrag(FALSE);
    CRect rc(0, 0, 0, 0);
    if (IsLiveWindow(m_hWnd))
        ::GetClientRect(m_hWnd, &rc);
    InitUI(rc);
    return TRUE;
}

MObject* MenuWnd::GetParent() {
    return m_pOwner;
}

void MenuWnd::InitUI(CRect) {
    if (m_itemStates.empty())
        return;
    // A copy is walked, so that a record added while the states are applied cannot invalidate the
    // loop.
    const std::vector<MenuItemState> states = m_itemStates;
    for (const MenuItemState& state : states)
        ApplyState(state);
    SetMenuPoint();
}

void MenuWnd::UISize(CRect) {}

LONG MenuWnd::OnMessage(UINT id, UINT code, UINT wParam, LONG) {
    // The row's id takes the place of lParam, which tells the owner which row spoke; the lParam
    // that came in is dropped.
    return SendMessageToParent(id, code, wParam, static_cast<LONG>(id));
}

LONG MenuWnd::SendMessageToParent(UINT, UINT code, UINT wParam, LONG lParam) {
    // The owner gets m_uNotifyMsg for every code, without the code itself. It is posted ahead of
    // WM_CLOSE and does not wait for the owner.
    if (m_hOwner)
        ::PostMessageW(m_hOwner, m_uNotifyMsg, wParam, lParam);
    if (code == MNC_CLICKED)
        CloseWindow();
    return 1;
}

LONG MenuWnd::OnUserCloseWindow(UINT wParam, LONG lParam) {
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, wParam, lParam);
    return 1;
}

void MenuWnd::CloseWindow() {
    // The close is posted, not sent: a click arrives from inside the row's own mouse handler,
    // which still uses the row after its notification returns.
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

BOOL MenuWnd::OnCreate(CREATESTRUCTW*) {
    ApplyPopupStyle(m_hWnd);
    return 0;
}

// The arguments are ignored and the client area is measured again, because OnWindowPosChanged
// passes the size of the whole window.
BOOL MenuWnd::OnSize(UINT, int, int) {
    CRect rc(0, 0, 0, 0);
    const bool live = IsLiveWindow(m_hWnd);
    if (live)
        ::GetClientRect(m_hWnd, &rc);
    UISize(rc);
    if (live)
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    return 0;
}

BOOL MenuWnd::OnMouseMove(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnMouseLeave(UINT, LONG) {
    return 0;
}
BOOL MenuWnd::OnMouseHover(UINT, LONG) {
    return 0;
}
BOOL MenuWnd::OnMouseWheel(UINT, short, CPoint) {
    return 0;
}
BOOL MenuWnd::OnLButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnLButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnLButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnRButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnRButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnRButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MenuWnd::OnKeyDown(UINT, UINT, UINT) {
    return 0;
}
BOOL MenuWnd::OnNcHitTest(CPoint) {
    return 0;
}
BOOL MenuWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    return 0;
}
BOOL MenuWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    return 0;
}

BOOL MenuWnd::OnNcActivate(BOOL bActive) {
    CloseWhenDeactivated(m_hWnd, bActive);
    return 1;
}

BOOL MenuWnd::OnWindowPosChanging(WINDOWPOS*) {
    return 0;
}

BOOL MenuWnd::OnWindowPosChanged(WINDOWPOS* pPos) {
    // The frame refresh and the resent size arrive here again while this call runs.
    if (m_nPosChangedDepth > 0 || !pPos)
        return 1;
    ++m_nPosChangedDepth;
    const WINDOWPOS pos = *pPos;
    ResendPosition(m_hWnd, pos);
    OnSize(0, pos.cx, pos.cy);
    --m_nPosChangedDepth;
    return 1;
}

BOOL MenuWnd::OnPaint() {
    return 0;
}
void MenuWnd::OnTimer(UINT) {}
BOOL MenuWnd::OnNcPaint() {
    return 0;
}
BOOL MenuWnd::OnClose() {
    return 1;
}
BOOL MenuWnd::PostNcDestroy() {
    return 1;
}
BOOL MenuWnd::OnDestroy() {
    return 0;
}

// ---- the message face ----

LONG MenuWnd::OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return OnMessage(id, code, wParam, lParam);
}

LONG MenuWnd::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    return m_pm.OnControlUpdate(rc, bRerender, pSender);
}

// ---- creation ----

BOOL MenuWnd::CreateMenuWindow(HWND hOwner, CPoint pt) {
    // The window starts as a square, as high as it is wide: width 300 at (10, 20) gives (10, 20,
    // 310, 320). SetMenuPoint sets the height that fits the rows.
    const CRect rc(pt.x, pt.y, pt.x + m_nMenuWidth, pt.y + m_nMenuWidth);
    MWindow::Create(hOwner, L"Menu Window", kMenuStyle, 0, rc);
    return IsLiveWindow(m_hWnd) ? TRUE : FALSE;
}

BOOL MenuWnd::Create(HWND hOwner, CPoint pt, UINT msg, int nWidth) {
    // The width must be stored before CreateMenuWindow, which builds the window's rectangle from
    // it.
    m_nMenuWidth = nWidth;
    m_uNotifyMsg = msg;
    m_hOwner = hOwner;
    m_pm.SetBackColor(0x15170B, 0x120F0A);
    return CreateMenuWindow(hOwner, pt);
}

BOOL MenuWnd::Create(HWND hOwner, CPoint pt, UINT msg, CString backImage, int nCorner, int nWidth,
                     enumBackMode mode) {
    m_uNotifyMsg = msg;
    m_hOwner = hOwner;
    m_nMenuWidth = nWidth;
    m_pm.LoadBKImage(backImage);
    m_pm.SetBackMode(mode, nCorner);
    return CreateMenuWindow(hOwner, pt);
}

// The width stays as it was: 300 from the constructor, unless another overload has set it.
BOOL MenuWnd::Create(HWND hOwner, CPoint pt, UINT msg) {
    m_uNotifyMsg = msg;
    m_hOwner = hOwner;
    return CreateMenuWindow(hOwner, pt);
}

// ---- rows ----

MenuItem* MenuWnd::AddRow(CString text, UINT id) {
    MControl* created =
        m_pm.CreateControl(static_cast<MObject*>(this), L"MenuItem", id, CRect(0, 0, 0, 0), text, TRUE, TRUE);
    // The cast gives null when the manager made no control or one of another class; the callers
    // then skip the row's set-up. A new row has an empty rectangle until SetMenuPoint places it.
    auto* row = dynamic_cast<MenuItem*>(created);
    if (row)
        row->SetFont(m_strFontName, m_nFontSize, static_cast<Gdiplus::FontStyle>(m_nFontStyle));
    return row;
}

int MenuWnd::AddMenu(CString text, UINT id, int resID, int, int) {
    if (MenuItem* row = AddRow(text, id)) {
        if (resID != -1)
            row->SetImage(static_cast<UINT>(resID), CString(L"PNG"), 4);
        // Stored states are applied before the layout, so that a row already recorded as hidden
        // takes up no height.
        ApplyStates(row);
    }
    SetMenuPoint();
    return -1;
}

int MenuWnd::AddMenu(CString text, UINT id, CString image, int, int) {
    if (MenuItem* row = AddRow(text, id)) {
        if (!image.IsEmpty())
            row->SetImage(image, 4);
        ApplyStates(row);
    }
    SetMenuPoint();
    return -1;
}

int MenuWnd::AddSeparator(UINT id, CString image) {
    if (MenuItem* row = AddRow(CString(), id)) {
        row->SetSeparator(TRUE);
        // One frame, to match the single slot that a separator renders; ordinary rows load four.
        if (!image.IsEmpty())
            row->SetImage(image, 1);
    }
    SetMenuPoint();
    return -1;
}

void MenuWnd::SetMenuPoint() {
    std::vector<MControl*>* controls = m_pm.GetControls();
    if (controls->empty())
        return;
    // The rows change their rectangles and ask for repaints: walk a snapshot, no list lock held.
    const std::vector<MControl*> rows = m_pm.GetControlsSnapshot();
    // With the default margins of 6 and rows of 25, a row, a separator and a row take 6 to 31, 32
    // to 33 and 35 to 60, and the window becomes 66 high. A margin of 0 counts as 2.
    int y = m_nTopMargin ? m_nTopMargin : 2;
    for (MControl* p : rows) {
        if (MenuItem* row = AsRow(p)) {
            row->SetFrameWidth(m_nItemFrameWidth);
            // A hidden row keeps this empty rectangle, so no point lies inside it and the mouse
            // cannot hit it.
            CRect rc(0, 0, 0, 0);
            if (!row->IsVisible()) {
                // a hidden row takes no height
            } else if (row->IsSeparator()) {
                rc = CRect(m_nTextIndent + 1, y + 1, m_nMenuWidth - 1, y + 2);
                y += 4;
            } else {
                rc = CRect(2, y, m_nMenuWidth - 2, y + m_nRowHeight);
                y += m_nRowHeight;
                row->SetTextIndent(m_nTextIndent);
                row->SetHoverLook(m_pHoverImage, m_nHoverImageWidth, m_nHoverImageHeight, m_crHover);
            }
            row->SetRect(rc);
        } else if (p->GetControlID() == 0xFFFFFFFF) {
            p->SetRect(CRect(m_nTextIndent + 4, y + 1, m_nMenuWidth - 9, y + 2));
            y += 4;
        }
    }
    // Rows are laid out even before the window exists; only the resizing needs a live handle.
    // SWP_NOMOVE keeps the menu where it was opened.
    if (IsLiveWindow(m_hWnd))
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, m_nMenuWidth, y + (m_nBottomMargin ? m_nBottomMargin : 2),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// ---- item-state records ----

void MenuWnd::AddState(const MenuItemState& state) {
    // The record is kept even when no row matches yet. Records are replayed in the order they were
    // added, so a later check overrides an earlier one.
    m_itemStates.push_back(state);
    if (ApplyState(state))
        SetMenuPoint();
}

void MenuWnd::SetItemTitle(CString name, CString title) {
    // An empty title, TRUE for visible and enable, and -1 for check are the neutral values, which
    // ApplyState passes over; each setter fills in only its own field.
    AddState(MenuItemState{0, name, title, TRUE, TRUE, -1});
}

void MenuWnd::SetItemVisible(CString name, BOOL bVisible) {
    AddState(MenuItemState{0, name, CString(), bVisible, TRUE, -1});
}

void MenuWnd::SetItemEnable(CString name, BOOL bEnable) {
    AddState(MenuItemState{0, name, CString(), TRUE, bEnable, -1});
}

void MenuWnd::SetItemCheck(CString name, int check) {
    AddState(MenuItemState{0, name, CString(), TRUE, FALSE, check});
}

namespace {

// The row of the manager's controls whose title is name, exactly; null when there is none.
MenuItem* FindRow(PaintManager& pm, const CString& name) {
    // With equal titles the first row in the manager's order is taken, so titles have to be unique
    // for requests to reach the intended row.
    for (MControl* p : pm.GetControlsSnapshot()) {
        if (MenuItem* row = AsRow(p)) {
            if (row->GetTitle() == name)
                return row;
        }
    }
    return nullptr;
}

} // namespace

BOOL MenuWnd::ApplyState(const MenuItemState& state) {
    MenuItem* row = FindRow(m_pm, state.name);
    if (!row)
        return FALSE;
    // From here on the row answers to its new title only, because FindRow compares the current
    // one.
    if (!state.title.IsEmpty())
        row->ApplyTitle(state.title);
    if (!state.visible && row->IsVisible()) {
        row->SetVisible(FALSE, TRUE);
    }
    // Only SetItemEnable(FALSE) stores enable 0 without a check: that record disables the row.
    if (!state.enable && state.check == -1 && row->IsEnabled())
        row->SetEnabled(FALSE);
    // The check reaches only an enabled, checkable row. As in SetCheck, the values are compared as
    // true or false, and a repaint is requested only when that differs.
    if (state.check != -1 && row->IsEnabled() && row->m_bCheckable) {
        const BOOL changed = !state.check != !row->m_bCheck;
        row->m_bCheck = state.check;
        row->m_state = state.check ? 2 : 0;
        if (changed)
            row->UpdateControl(FALSE, FALSE);
    }
    return TRUE;
}

void MenuWnd::ApplyStates(MenuItem* pRow) {
    const CString title = pRow->GetTitle();
    for (const MenuItemState& state : m_itemStates) {
        if (state.name == title)
            ApplyState(state);
    }
}

// ---- pass-through operations ----

MControl* MenuWnd::CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                              int nFlag2) {
    // The window passes itself as the parent, not the manager.
    return m_pm.CreateArea(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MenuWnd::CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                                 int nFlag2) {
    return m_pm.CreateControl(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MenuWnd::GetControl(UINT id) {
    return m_pm.GetControl(id);
}

BOOL MenuWnd::LoadBKImage(CString file) {
    return m_pm.LoadBKImage(file);
}

BOOL MenuWnd::LoadBKImage(UINT resID, CString type) {
    return m_pm.LoadBKImage(resID, type);
}

void MenuWnd::SetBackMode(enumBackMode mode, int nCorner) {
    m_pm.SetBackMode(mode, nCorner);
}

void MenuWnd::SetScrollResID(UINT vertical, UINT horizontal) {
    m_pm.SetScrollResID(vertical, horizontal);
}

void MenuWnd::SetLayeredWindow(BOOL bLayered) {
    m_pm.SetLayeredWindow(bLayered);
}

void MenuWnd::SetupBackTranslucent() {
    // Unless they are changed, the members hold the constructor's values: alpha 255 and key colour
    // 0xFFFFFF.
    ApplyBackTranslucency(m_hWnd, m_nAlpha, m_clrTransKey);
}

void MenuWnd::SetupRegion(int nRadius) {
    SetRoundRegion(m_hWnd, nRadius);
}

} // namespace DUI
