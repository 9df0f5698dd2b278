#pragma once

#include <windows.h>
#include <windowsx.h>

#include "MCodes.h"
#include "MGeometry.h"
#include "WindowHandles.h"

namespace DUI {

inline CPoint PointFromLParam(LPARAM lParam) {
    return CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

// Calls the handler that a host window (dialog, pop-up, tip window) has for a message. Their handlers
// answer nothing the dispatch uses, except the two messages whose answer is returned here: then the
// result is true and `answer` holds it; otherwise the message goes on to the window's other handling.
template <class Host>
bool CallHostHandler(Host& host, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT& answer) {
    const UINT flags = static_cast<UINT>(wParam);
    switch (msg) {
    case WM_CREATE:
        host.OnCreate(reinterpret_cast<CREATESTRUCTW*>(lParam));
        break;
    case WM_DESTROY:
        host.OnDestroy();
        break;
    case WM_SIZE:
        host.OnSize(flags, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        break;
    case WM_PAINT:
        host.OnPaint();
        break;
    case WM_CLOSE:
        host.OnClose();
        break;
    case WM_ERASEBKGND:
        answer = 1; // the paint manager paints every pixel
        return true;
    case WM_WINDOWPOSCHANGING:
        host.OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_WINDOWPOSCHANGED:
        host.OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(lParam));
        break;
    case WM_NCACTIVATE:
        if (!wParam && IsActivationToOwnedWindow(host.GetSafeHwnd(), lParam)) {
            answer = 1; // the host's own pop-up takes the activation: the host stays as it is
            return true;
        }
        host.OnNcActivate(static_cast<BOOL>(wParam));
        break;
    case WM_TIMER:
        host.OnTimer(flags);
        break;
    case WM_MOUSEMOVE:
        host.OnMouseMove(flags, PointFromLParam(lParam));
        break;
    case WM_LBUTTONDOWN:
        host.OnLButtonDown(flags, PointFromLParam(lParam));
        break;
    case WM_LBUTTONUP:
        host.OnLButtonUp(flags, PointFromLParam(lParam));
        break;
    case WM_LBUTTONDBLCLK:
        host.OnLButtonDblClk(flags, PointFromLParam(lParam));
        break;
    case WM_RBUTTONDOWN:
        host.OnRButtonDown(flags, PointFromLParam(lParam));
        break;
    case WM_RBUTTONUP:
        host.OnRButtonUp(flags, PointFromLParam(lParam));
        break;
    case WM_RBUTTONDBLCLK:
        host.OnRButtonDblClk(flags, PointFromLParam(lParam));
        break;
    case WM_MOUSEHOVER:
        host.OnMouseHover(flags, static_cast<LONG>(lParam));
        break;
    case WM_MOUSELEAVE:
        host.OnMouseLeave(flags, static_cast<LONG>(lParam));
        break;
    case MWM_USERCLOSE:
        answer = host.OnUserCloseWindow(flags, static_cast<LONG>(lParam));
        return true;
    default:
        break;
    }
    return false;
}

} // namespace DUI
