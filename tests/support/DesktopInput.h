#pragma once

// Real input for the desktop tests, through the system's input queue (SendInput): the cursor, the mouse
// buttons and typed characters. Each call but TypeText only queues the input; the caller pumps messages.
#include <windows.h>

#include "TestSupport.h"

namespace VexilTest {

// Moves the real cursor to a screen point.
inline void MoveCursor(int x, int y) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = ::MulDiv(x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    ::SendInput(1, &input, sizeof(input));
}

// Moves the real cursor to a point of hWnd's client area.
inline void MoveCursorToClient(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    MoveCursor(pt.x, pt.y);
}

// A press and a release where the cursor is (down and up: MOUSEEVENTF_LEFTDOWN and _LEFTUP, say).
inline void PressAndRelease(DWORD down, DWORD up) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = down;
    inputs[1].mi.dwFlags = up;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// One button event where the cursor is (MOUSEEVENTF_LEFTDOWN, say): a drag presses, moves and releases.
inline void SendMouseButton(DWORD flag) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flag;
    ::SendInput(1, &input, sizeof(input));
}

// One typed character: its key going down and up.
inline void TypeCharacter(wchar_t ch) {
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
    inputs[0].ki.wScan = inputs[1].ki.wScan = ch;
    inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
    inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    ::SendInput(2, inputs, sizeof(INPUT));
}

// Types text one character at a time, pumping messages after each (20 ms) so that each reaches its window.
inline void TypeText(const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) {
        TypeCharacter(*p);
        PumpMessages(20);
    }
}

} // namespace VexilTest
