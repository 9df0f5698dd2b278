#pragma once

#include <windows.h>

namespace DUI {

// A handle the library may pass to the system: neither null nor the -1 some callers use for "none".
inline bool IsHandleSet(HWND hWnd) {
    return hWnd != nullptr && hWnd != reinterpret_cast<HWND>(-1);
}

// A handle of a window that exists now.
inline bool IsLiveWindow(HWND hWnd) {
    return IsHandleSet(hWnd) && ::IsWindow(hWnd);
}

// Whether the window named by a deactivation message (WM_NCACTIVATE's lParam: the window that takes the
// activation) is owned by hOwner, directly or through other owned windows. Activation moving to such a
// window (an in-place editor pop-up of a layered host) is not the owner's deactivation.
inline bool IsActivationToOwnedWindow(HWND hOwner, LPARAM lParam) {
    HWND hWnd = reinterpret_cast<HWND>(lParam);
    if (!IsLiveWindow(hOwner) || !IsLiveWindow(hWnd))
        return false;
    for (HWND owner = ::GetWindow(hWnd, GW_OWNER); owner; owner = ::GetWindow(owner, GW_OWNER))
        if (owner == hOwner)
            return true;
    return false;
}

} // namespace DUI
