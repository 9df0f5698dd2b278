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

} // namespace DUI
