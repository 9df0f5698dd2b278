// The desktop environment itself: synthetic input reaches a test window at the right place, and keyboard
// input goes to the active window.
#include "TestSupport.h"

#include <gtest/gtest.h>

using namespace VexilTest;

namespace {

// Checks that synthetic mouse and keyboard input really arrives, which other desktop tests depend
// on. InputProc stores the last click point and the typed characters in globals, and the tests
// reset these, send input and pump until the globals change. The window has to be in the
// foreground first, since keys follow the focus and not the cursor.
POINT g_click = {-1, -1};
std::wstring g_typed;

LRESULT CALLBACK InputProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
        // The casts to short keep the sign, as client coordinates can be negative.
        g_click = {short(LOWORD(lParam)), short(HIWORD(lParam))};
        return 0;
    case WM_CHAR:
        g_typed += wchar_t(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Sends press and release in one call, so no other input can come between them.
void SendKey(WORD key) {
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = key;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
}

} // namespace

TEST(DesktopEnvironment, ClickArrivesAtClientPoint) {
    TestWindow window(100, 120, 200, 100, InputProc);
    SetForegroundWindow(window);
    PumpMessages(50);
    // Reset after the pumping, so an earlier click cannot satisfy the wait below; -1 is never the
    // expected x.
    g_click = {-1, -1};

    ASSERT_TRUE(SetCursorPos(100 + 50, 120 + 30));
    INPUT input[2] = {};
    input[0].type = input[1].type = INPUT_MOUSE;
    input[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
    input[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
    ASSERT_EQ(SendInput(2, input, sizeof(INPUT)), 2u);

    ASSERT_TRUE(PumpUntil([] { return g_click.x != -1; }, 10000));
    // The cursor was set to the window's corner plus (50, 30), so these values also show that the
    // client area starts at that corner.
    EXPECT_EQ(g_click.x, 50);
    EXPECT_EQ(g_click.y, 30);
}

TEST(DesktopEnvironment, TypingGoesToTheActiveWindow) {
    TestWindow window(100, 120, 200, 100, InputProc);
    SetForegroundWindow(window);
    SetFocus(window);
    PumpMessages(50);
    // Without the foreground the keys would go to some other window, so the test stops here.
    ASSERT_EQ(GetForegroundWindow(), window.hwnd());
    g_typed.clear();

    SendKey('V');
    SendKey('X');
    EXPECT_TRUE(PumpUntil([] { return g_typed.size() == 2; }, 10000));
    // No shift key is sent, so the virtual keys V and X arrive as lower-case characters.
    EXPECT_EQ(g_typed, L"vx");
}
