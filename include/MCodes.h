#pragma once

#include <windows.h>

// Notification codes, fixed child ids, library window messages and timer ids shared by every control.
namespace DUI {

// Notification codes passed as `code` to MObject::OnBaseMessage.
enum : UINT {
    MNC_PRESSED = 1,
    MNC_CLICKED = 2,
    MNC_DBLCLICKED = 3,
    MNC_RCLICKED = 5,
    MNC_KEYCHECKED = 7,
    MNC_POSCHANGED = 8,
    MNC_PARTCLICKED = 9,
    MNC_KEYDOWN = 14,
    MNC_FROM_DROPLIST = 19, // lParam tag of a pick forwarded from a combo drop-down list
    MNC_DROPCLOSED = 22,    // owner channel only: the drop-down closed
    MNC_TEXTCHANGED = 26,
    MNC_COLORCHANGED = 27,
    MNC_SPINCHANGED = 28,
    MNC_EDITCLOSED = 29,
    MNC_EDITOPENED = 30,
    MNC_ICONCLICKED = 31,
    MNC_REPEAT = 32,
};

// Child ids with a fixed meaning.
enum : UINT {
    MID_VSCROLL = 1,
    MID_HSCROLL = 2,
    MID_DROPDOWN = 9,
    MID_DROPLIST = 88,
};

// Library window messages.
enum : UINT {
    MWM_USERCLOSE = WM_USER + 66,     // 0x442: close request carrying an end code
    MWM_LOADINGCLOSE = WM_USER + 500, // 0x5F4: the loading window's close box was clicked
    OCM_BASE = 0x2000,                // reflected child notifications arrive at message + OCM_BASE
};

// End codes carried by MWM_USERCLOSE and returned by MWindow::ShowModal.
enum : UINT {
    MEC_OK = 1,
    MEC_CANCEL = 2,
    MEC_CLOSE = 2,
    MEC_YES = 6,
    MEC_NO = 7,
};

// Timer ids used on library windows.
enum : UINT {
    TID_CARET_BLINK = 6553,
    TID_PROGRESS_STEP = 99,
    TID_PROGRESS_FADE = 88,
    TID_PROGRESS_END = 66,
    TID_TIP_HIDE = 10,
    TID_LOADING_FRAME = 100,
    TID_PAINT_AFTER_TIMERS = 6554, // a paint put off for the window's due timers
};

// Key modifier codes delivered with keys: the OR of these for the keys held.
enum : UINT {
    MKM_SHIFT = 0x10,
    MKM_CTRL = 0x11,
    MKM_ALT = 0x12,
};

} // namespace DUI
