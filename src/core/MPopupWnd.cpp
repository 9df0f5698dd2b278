#include "MPopupWnd.h"

#include <windowsx.h>

#include "HostMessages.h"
#include "MCodes.h"
#include "PopupSteps.h"
#include "WindowHandles.h"

namespace DUI {

MPopupWnd::MPopupWnd() : m_pOwner(nullptr), m_clrTransKey(0xF1F1F1), m_nAlpha(255), m_nPosChangedDepth(0) {}

MPopupWnd::~MPopupWnd() = default;

// ---- dispatch ----

LRESULT MPopupWnd::OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
    // One window per pop-up object: its controls, made by InitUI in the first life, live until the object
    // goes, and InitUI is not run again. A second Create is refused before anything is made.
    if (msg == WM_NCCREATE && m_pm.IsInitialized())
        return FALSE;
    // The controls stay until the object is deleted, but OLE's hold on the drop target must end while the
    // window exists: RevokeDragDrop does nothing once it is gone.
    if (msg == WM_DESTROY && IsLiveWindow(m_hWnd))
        ::RevokeDragDrop(m_hWnd);
    LRESULT answer = 0;
    if (CallHostHandler(*this, msg, wParam, lParam, answer))
        return answer;
    if (LRESULT handled = m_pm.OnWindowMessage(msg, wParam, lParam))
        return handled;
    return ::CallWindowProcW(m_pfnOldWndProc, m_hWnd, msg, wParam, lParam);
}

BOOL MPopupWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

BOOL MPopupWnd::OnInitDialog() {
    if (!IsLiveWindow(m_hWnd))
        return FALSE; // the creation failed or was refused: no controls without a window
    m_pm.Init(m_hWnd, this);
    m_pm.EnableWndDrag(FALSE);
    CRect rc(0, 0, 0, 0);
    if (IsLiveWindow(m_hWnd))
        ::GetClientRect(m_hWnd, &rc);
    InitUI(rc);
    return TRUE;
}

MObject* MPopupWnd::GetParent() {
    return m_pOwner;
}

void MPopupWnd::InitUI(CRect) {}

void MPopupWnd::UISize(CRect) {}

LONG MPopupWnd::OnMessage(UINT, UINT, UINT, LONG) {
    return 0;
}

LONG MPopupWnd::OnUserCloseWindow(UINT wParam, LONG lParam) {
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, wParam, lParam);
    return 1;
}

void MPopupWnd::CloseWindow() {
    if (IsHandleSet(m_hWnd))
        ::PostMessageW(m_hWnd, WM_CLOSE, 0, 0);
}

BOOL MPopupWnd::OnCreate(CREATESTRUCTW*) {
    ApplyPopupStyle(m_hWnd);
    return 0;
}

BOOL MPopupWnd::OnSize(UINT, int, int) {
    CRect rc(0, 0, 0, 0);
    const bool live = IsLiveWindow(m_hWnd);
    if (live)
        ::GetClientRect(m_hWnd, &rc);
    UISize(rc);
    if (live)
        ::InvalidateRect(m_hWnd, &rc, FALSE);
    return 0;
}

BOOL MPopupWnd::OnMouseMove(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnMouseLeave(UINT, LONG) {
    return 0;
}
BOOL MPopupWnd::OnMouseHover(UINT, LONG) {
    return 0;
}
BOOL MPopupWnd::OnMouseWheel(UINT, short, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnLButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnLButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnLButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnRButtonDown(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnRButtonUp(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnRButtonDblClk(UINT, CPoint) {
    return 0;
}
BOOL MPopupWnd::OnKeyDown(UINT, UINT, UINT) {
    return 0;
}
BOOL MPopupWnd::OnNcHitTest(CPoint) {
    return 0;
}
BOOL MPopupWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    return 0;
}
BOOL MPopupWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    return 0;
}

BOOL MPopupWnd::OnNcActivate(BOOL bActive) {
    CloseWhenDeactivated(m_hWnd, bActive);
    return 1;
}

BOOL MPopupWnd::OnWindowPosChanging(WINDOWPOS*) {
    return 0;
}

BOOL MPopupWnd::OnWindowPosChanged(WINDOWPOS* pPos) {
    // The frame refresh and the resent size below arrive here again while this call runs: those nested
    // calls carry no new position and are not handled a second time.
    if (m_nPosChangedDepth > 0 || !pPos)
        return 1;
    ++m_nPosChangedDepth;
    const WINDOWPOS pos = *pPos;
    ResendPosition(m_hWnd, pos);
    OnSize(0, pos.cx, pos.cy);
    --m_nPosChangedDepth;
    return 1;
}

BOOL MPopupWnd::OnPaint() {
    return 0;
}
void MPopupWnd::OnTimer(UINT) {}
BOOL MPopupWnd::OnNcPaint() {
    return 0;
}
BOOL MPopupWnd::OnClose() {
    return 1;
}
BOOL MPopupWnd::PostNcDestroy() {
    return 0;
}
BOOL MPopupWnd::OnDestroy() {
    return 0;
}

// ---- the message face ----

LONG MPopupWnd::OnBaseMessage(UINT id, UINT code, UINT wParam, LONG lParam) {
    return OnMessage(id, code, wParam, lParam);
}

LONG MPopupWnd::OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) {
    return m_pm.OnControlUpdate(rc, bRerender, pSender);
}

// ---- pass-through operations ----

MControl* MPopupWnd::CreateArea(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                                int nFlag2) {
    return m_pm.CreateArea(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MPopupWnd::CreateControl(const wchar_t* name, UINT id, CRect rc, const wchar_t* text, int nFlag1,
                                   int nFlag2) {
    return m_pm.CreateControl(static_cast<MObject*>(this), name, id, rc, text, nFlag1, nFlag2);
}

MControl* MPopupWnd::GetControl(UINT id) {
    return m_pm.GetControl(id);
}

BOOL MPopupWnd::LoadBKImage(CString file) {
    return m_pm.LoadBKImage(file);
}

BOOL MPopupWnd::LoadBKImage(UINT resID, CString type) {
    return m_pm.LoadBKImage(resID, type);
}

void MPopupWnd::SetBackMode(enumBackMode mode, int nCorner) {
    m_pm.SetBackMode(mode, nCorner);
}

void MPopupWnd::SetScrollResID(UINT vertical, UINT horizontal) {
    m_pm.SetScrollResID(vertical, horizontal);
}

void MPopupWnd::SetLayeredWindow(BOOL bLayered) {
    m_pm.SetLayeredWindow(bLayered);
}

void MPopupWnd::SetupBackTranslucent() {
    ApplyBackTranslucency(m_hWnd, m_nAlpha, m_clrTransKey);
}

BOOL MPopupWnd::SendMessageToParent(UINT msg, UINT wParam, LONG lParam) {
    MObject* owner = GetParent();
    if (!owner)
        return 0;
    // The owner is a control; any other object hears it on its notification channel.
    if (MControl* control = dynamic_cast<MControl*>(owner))
        return control->OnMessage(0, msg, wParam, lParam);
    return owner->OnBaseMessage(0, msg, wParam, lParam);
}

void MPopupWnd::SetupRegion(int nRadius) {
    SetRoundRegion(m_hWnd, nRadius);
}

} // namespace DUI
