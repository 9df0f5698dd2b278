/*
 * Runs a window whose content is drawn and tracked by the paint manager member m_pm. A message is
 * offered first to the host handler, then to m_pm, and last to the window procedure that was there
 * before. OnInitDialog ties m_pm to the window handle and reads the client rectangle, which OnSize
 * then keeps current for layout and caption. Calls about controls, background, shadow and tooltip
 * are passed on to m_pm, while closing is done by posting a message to the window.
 */
#include "MDialog.h"

#include <windowsx.h>

#include "HostMessages.h"
#include "MCodes.h"
#include "WindowHandles.h"

namespace DUI {

namespace {

// Caption and sizing frame off; clip siblings and children on. The system draws no frame for the window:
// the paint manager draws the whole of it.
constexpr LONG kStyleKeep = static_cast<LONG>(0xFF3BFFFF);
// Applied in OnCreate as (style & keep) | add. A style of 0x00CF0000, for instance, is cut to
// 0x000B0000 and ends as 0x060B0008.
constexpr LONG kStyleAdd = 0x06000008;

} // namespace

// Alpha 255 and colour 0xFFFFFF both mean "off" to SetupBackTranslucent, so a new dialog is not
// made layered. White can therefore not serve as the transparent colour.
MDialog::MDialog() : m_clrTransKey(0xFFFFFF), m_nAlpha(255), m_nTooltipCtrlID(0), m_rcClient(0, 0, 0, 0) {}

MDialog::~MDialog() = default;

// ---- dispatch ----

LRESULT MDialog::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    LRESULT answer = 0;
    // The bool tells whether the message was handled and the result comes back in answer, so a
    // handled message may well answer 0.
    if (CallHostHandler(*this, msg, wParam, lParam, answer))
        return answer;
    // Here the result itself is the signal: a 0 from m_pm counts as not handled and lets the
    // message go on to the old window procedure.
    if (LRESULT handled = m_pm.OnWindowMessage(msg, wParam, lParam))
        return handled;
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

BOOL MDialog::PreTranslateMessage(MSG* pMsg) {
    return m_pm.PreTranslateMessage(pMsg) ? TRUE : FALSE;
}

// m_pm gets the window before InitUI runs, so controls created from there already find a manager
// that knows its window. If the handle is not live, InitUI receives the rectangle as it last
// stood, which is empty after construction.
BOOL MDialog::OnInitDialog() {
    m_pm.Init(m_hWnd, this);
    if (IsLiveWindow(m_hWnd))
        ::GetClientRect(m_hWnd, &m_rcClient);
    InitUI(m_rcClient);
    return TRUE;
}

void MDialog::OnDestroyMessage(HWND hWnd) {
    // The manager's data is dropped only for the window it paints. This has to come before
    // PostNcDestroy, since m_pm is part of this object and goes with it.
    if (hWnd == m_pm.GetPaintWnd())
        m_pm.DestroyData();
    PostNcDestroy(); // may delete this object: nothing follows
}

// Gives the screen point under a control where a bubble can be anchored: the bottom edge, at the
// middle for type 1, the right for type 2 and the left for other types. A control from x 10 to 110
// with its bottom at 40 gives (60, 40) for type 1, before the conversion to screen coordinates. A
// null control gives (0, 0), which SetAirBladderMsg refuses.
POINT MDialog::GetAirBladderPoint(MControl* pControl, UINT type) {
    POINT pt = {0, 0};
    if (!pControl)
        return pt;
    const CRect rc = pControl->GetRect();
    pt.y = rc.bottom;
    if (type == 1)
        pt.x = rc.left + rc.Width() / 2;
    else if (type == 2)
        pt.x = rc.right;
    else
        pt.x = rc.left;
    if (IsLiveWindow(m_hWnd))
        ::ClientToScreen(m_hWnd, &pt);
    return pt;
}

void MDialog::OnMinimize() {
    ShowWindow(SW_MINIMIZE);
}

// Works as a toggle: a window that is already maximized is restored instead.
void MDialog::OnMaximize() {
    if (IsLiveWindow(m_hWnd) && ::IsZoomed(m_hWnd))
        ShowWindow(SW_RESTORE);
    else
        ShowWindow(SW_MAXIMIZE);
}

void MDialog::InitUI(CRect) {}

// Does nothing here. OnSize calls it with the new client rectangle, but not while either side is 1
// pixel or less.
void MDialog::UISize(CRect) {}

LONG MDialog::OnMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

// WM_CLOSE is posted, not sent, so the current handler returns before the window begins to close.
// Both parameters travel with it unchanged, and the answer is 1 even when there is no handle.
LONG MDialog::OnUserCloseWindow(UINT wParam, LONG lParam) {
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, wParam, lParam);
    return 1;
}

BOOL MDialog::OnCreate(CREATESTRUCTW*) {
    if (!IsHandleSet(m_hWnd))
        return 0;
    const LONG style = ::GetWindowLongW(m_hWnd, GWL_STYLE);
    ::SetWindowLongW(m_hWnd, GWL_STYLE, (style & kStyleKeep) | kStyleAdd);
    return 0;
}

// The steps build on each other: the client rectangle is read again first, then layout and caption
// use it, and the repaint request comes last so that it shows the new layout.
BOOL MDialog::OnSize(UINT, int, int) {
    const bool live = IsLiveWindow(m_hWnd);
    // A minimized window keeps its present layered settings; they are applied again at the next
    // size message that finds it not minimized.
    if (!(live && ::IsIconic(m_hWnd)))
        SetupBackTranslucent();
    if (live)
        ::GetClientRect(m_hWnd, &m_rcClient);
    // Minimizing can leave an empty client area. Laying out controls in it would squeeze them to
    // nothing, so layout and caption keep their last useful values.
    if (m_rcClient.Width() > 1 && m_rcClient.Height() > 1) {
        UISize(m_rcClient);
        m_pm.SetCaptionRect(m_rcClient);
    }
    // FALSE leaves out the background erase, which would only flicker before the manager paints
    // over it.
    if (live)
        ::InvalidateRect(m_hWnd, &m_rcClient, FALSE);
    return 0;
}

BOOL MDialog::OnMouseMove(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnMouseLeave(UINT, LONG) {
    return 0;
}
BOOL MDialog::OnMouseHover(UINT, LONG) {
    return 0;
}
BOOL MDialog::OnMouseWheel(UINT, short, CPoint) {
    return 0;
}
BOOL MDialog::OnLButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnLButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnLButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnRButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnRButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnRButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MDialog::OnKeyDown(UINT, UINT, UINT) {
    return 0;
}
BOOL MDialog::OnNcHitTest(CPoint) {
    return 0;
}
BOOL MDialog::OnGetMinMaxInfo(MINMAXINFO*) {
    return 0;
}
BOOL MDialog::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    return 0;
}
BOOL MDialog::OnNcActivate(BOOL) {
    return 0;
}
BOOL MDialog::OnWindowPosChanging(WINDOWPOS*) {
    return 1;
}
BOOL MDialog::OnWindowPosChanged(WINDOWPOS*) {
    return 1;
}
BOOL MDialog::OnPaint() {
    return 0;
}
void MDialog::OnTimer(UINT) {}
BOOL MDialog::OnNcPaint() {
    return 0;
}
BOOL MDialog::OnClose() {
    return 1;
}
BOOL MDialog::OnDestroy() {
    return 0;
}
BOOL MDialog::PostNcDestroy() {
    return 0;
}

// ---- the message face ----

const wchar_t* MDialog::GetClassNameW() const {
    return L"MDialog";
}

// Entry point for notifications that climb from below: a panel whose parent is this dialog calls
// it from MPanel::OnMessage. The arguments go on to OnMessage unchanged.
LONG MDialog::OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return OnMessage(id, code, wParam, lParam);
}

LONG MDialog::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    return m_pm.OnControlUpdate(rc, bRerender, pSender);
}

// ---- controls ----

MControl* MDialog::CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                              int nFlag2) {
    // The dialog passes itself as the parent object, the one to which a control's notifications
    // climb.
    return m_pm.CreateArea(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MDialog::CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                                 int nFlag2) {
    return m_pm.CreateControl(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MDialog::AddControl(MControl* p) {
    return m_pm.AddControl(p);
}

MControl* MDialog::AddArea(MControl* p) {
    return m_pm.AddArea(p);
}

MControl* MDialog::GetControl(UINT id) {
    return m_pm.GetControl(id);
}

std::vector<MControl*>* MDialog::GetControls() {
    return m_pm.GetControls();
}

void MDialog::SetFocusControl(MControl* p) {
    m_pm.SetFocusControl(p);
}

// ---- background and window look ----

BOOL MDialog::LoadBKImage(CString file) {
    return m_pm.LoadBKImage(file);
}

BOOL MDialog::LoadBKImage(UINT resID, CString type) {
    return m_pm.LoadBKImage(resID, type);
}

void MDialog::SetBackMode(enumBackMode mode, int nCorner) {
    m_pm.SetBackMode(mode, nCorner);
}

void MDialog::SetScrollResID(UINT vertical, UINT horizontal) {
    m_pm.SetScrollResID(vertical, horizontal);
}

void MDialog::SetLayeredWindow(BOOL bLayered) {
    m_pm.SetLayeredWindow(bLayered);
}

void MDialog::EnableWndDrag(BOOL bEnable) {
    m_pm.EnableWndDrag(bEnable);
}

void MDialog::SetCaptionRect(CRect rc) {
    m_pm.SetCaptionRect(rc);
}

// The two effects exclude each other, and alpha wins over the colour key. WS_EX_LAYERED must be
// set first, because SetLayeredWindowAttributes fails on a window without it.
void MDialog::SetupBackTranslucent() {
    if (!IsLiveWindow(m_hWnd))
        return;
    // Only the low byte is handed on as the opacity, so 128 gives a window about half opaque.
    if (m_nAlpha != 255) {
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, 0, static_cast<BYTE>(m_nAlpha & 0xFF), LWA_ALPHA);
    } else if (m_clrTransKey != 0xFFFFFF) {
        ::SetWindowLongW(m_hWnd, GWL_EXSTYLE, ::GetWindowLongW(m_hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(m_hWnd, m_clrTransKey, 255, LWA_COLORKEY);
    }
}

void MDialog::SetWindowMaxSize(int cx, int cy) {
    m_pm.SetWindowMaxSize(cx, cy);
}

void MDialog::SetWindowMinSize(int cx, int cy) {
    m_pm.SetWindowMixSize(cx, cy);
}

// ---- drop shadow ----

void MDialog::CreateShadow(int bShow, bool bForce) {
    m_pm.CreateShadow(bShow, bForce);
}

BOOL MDialog::SetSize(int nSize) {
    return m_pm.SetSize(nSize);
}

BOOL MDialog::SetSharpness(UINT nSharpness) {
    return m_pm.SetSharpness(nSharpness);
}

BOOL MDialog::SetDarkness(UINT nDarkness) {
    return m_pm.SetDarkness(nDarkness);
}

BOOL MDialog::SetPosition(int x, int y) {
    return m_pm.SetPosition(x, y);
}

BOOL MDialog::SetShadowColor(DWORD clr) {
    return m_pm.SetShadowColor(clr);
}

void MDialog::SetShadowImage(const wchar_t* path, CRect rcCorner) {
    m_pm.SetShadowImage(path, rcCorner);
}

void MDialog::SetShadowImage(UINT uResID, CRect rcCorner) {
    m_pm.SetShadowImage(uResID, rcCorner);
}

void MDialog::SetShadowShow(BOOL bShow) {
    m_pm.SetShadowShow(bShow);
}

// ---- loading message, tooltip, bubble, timers ----

void MDialog::SetMessage(CString text, CRect rc, int nFontSize) {
    m_pm.SetMessage(text, rc, nFontSize);
}

void MDialog::SetProgress(int nProgress, CString text, CRect rc) {
    m_pm.SetProgress(nProgress, text, rc);
}

void MDialog::SetTooltip(CString text, CRect rc) {
    m_pm.SetTooltip(text, rc);
}

void MDialog::ClearTooltip() {
    m_pm.ClearTooltip();
}

// A point with either coordinate 0 counts as "no position" and is refused, so (0, 300) shows
// nothing. The text and place are set before the bubble is shown.
BOOL MDialog::SetAirBladderMsg(const wchar_t* text, POINT pt, AIRBLADDER_TYPE type) {
    if (pt.x == 0 || pt.y == 0)
        return FALSE;
    m_pm.SetAirBladderMsg(text, pt, type, AIRBLADDER_MODE_BELOW);
    m_pm.ShowAirBladder(TRUE, 0);
    return TRUE;
}

void MDialog::SetMTimer(UINT uPeriod) {
    m_pm.SetMTimer(uPeriod);
}

void MDialog::KillMTimer(UINT id) {
    m_pm.KillMTimer(id);
}

// ---- closing with an end code ----

void MDialog::PostEndCode(UINT code) {
    // Posting lets the button handler that called DoOK or one of its siblings finish before the
    // close is processed. The end code travels in wParam; without a window handle it is dropped.
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, MWM_USERCLOSE, code, 0);
}

void MDialog::DoOK() {
    PostEndCode(MEC_OK);
}

void MDialog::DoCancel() {
    PostEndCode(MEC_CANCEL);
}

void MDialog::DoClose() {
    PostEndCode(MEC_CLOSE);
}

void MDialog::DoYes() {
    PostEndCode(MEC_YES);
}

void MDialog::DoNo() {
    PostEndCode(MEC_NO);
}

void MDialog::SetupRegion(int) {}

} // namespace DUI
