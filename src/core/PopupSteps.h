#pragma once

// Steps shared by the library's pop-up windows (MPopupWnd, MenuWnd) and its tip windows: the pop-up
// styles set at creation, closing on deactivation, the position resent after a move, the rounded region
// and the translucent back. Each does nothing on a handle that is not set (or not a window, where the
// step needs one).

#include <windows.h>

#include "WindowHandles.h"

namespace DUI {

// No caption or sizing frame, clipping of siblings and children, and the tool-window extended style.
inline void ApplyPopupStyle(HWND hWnd) {
    if (!IsHandleSet(hWnd))
        return;
    const LONG style = ::GetWindowLongW(hWnd, GWL_STYLE);
    ::SetWindowLongW(hWnd, GWL_STYLE, (style & static_cast<LONG>(0xFF3BFFFF)) | 0x06000008);
    ::SetWindowLongW(hWnd, GWL_EXSTYLE, WS_EX_TOOLWINDOW);
}

// A pop-up lives only while it is active: another window taking the activation closes it.
inline void CloseWhenDeactivated(HWND hWnd, BOOL bActive) {
    if (!bActive && IsHandleSet(hWnd))
        ::PostMessageW(hWnd, WM_CLOSE, 0, 0);
}

// Asks for a frame refresh and resends the move and the size of pos to the window itself.
inline void ResendPosition(HWND hWnd, const WINDOWPOS& pos) {
    if (!IsHandleSet(hWnd))
        return;
    constexpr UINT kFrameRefresh =
        SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_NOSENDCHANGING; // 0x433
    ::SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, kFrameRefresh);
    ::SendMessageW(hWnd, WM_MOVE, 0, MAKELPARAM(pos.x, pos.y));
    ::SendMessageW(hWnd, WM_SIZE, 0, MAKELPARAM(pos.cx, pos.cy));
}

// Gives the window a rounded-rectangle region of its own size (corner ellipses nRadius x nRadius).
inline void SetRoundRegion(HWND hWnd, int nRadius) {
    if (!IsLiveWindow(hWnd))
        return;
    RECT rc;
    ::GetWindowRect(hWnd, &rc);
    // A round-rectangle region leaves out its right and bottom edges: one more pixel each way covers the
    // whole window.
    HRGN region =
        ::CreateRoundRectRgn(0, 0, rc.right - rc.left + 1, rc.bottom - rc.top + 1, nRadius, nRadius);
    // The window owns the region from here on.
    if (region && !::SetWindowRgn(hWnd, region, TRUE))
        ::DeleteObject(region);
}

// A constant alpha other than 255, else a colour key other than 0xFFFFFF, makes the window layered with it.
inline void ApplyBackTranslucency(HWND hWnd, int nAlpha, COLORREF clrKey) {
    if (!IsLiveWindow(hWnd))
        return;
    if (nAlpha != 255) {
        ::SetWindowLongW(hWnd, GWL_EXSTYLE, ::GetWindowLongW(hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(hWnd, 0, static_cast<BYTE>(nAlpha & 0xFF), LWA_ALPHA);
    } else if (clrKey != 0xFFFFFF) {
        ::SetWindowLongW(hWnd, GWL_EXSTYLE, ::GetWindowLongW(hWnd, GWL_EXSTYLE) | WS_EX_LAYERED);
        ::SetLayeredWindowAttributes(hWnd, clrKey, 255, LWA_COLORKEY);
    }
}

} // namespace DUI
