// The item lists' editor with the real mouse, keyboard and focus: a right click on a DListBox row opens the
// editor focused, typed keys reach the list as MNC_TEXTCHANGED, and a click on another row commits.
#include <gtest/gtest.h>

#include "MCodes.h"
#include "MListBox.h"
#include "TestSupport.h"
#include "../unit/test_listbox_support.h"
#include "../unit/test_panel_support.h"

namespace {

void MoveCursor(HWND hWnd, int x, int y) {
    POINT pt = {x, y};
    ::ClientToScreen(hWnd, &pt);
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input.mi.dx = ::MulDiv(pt.x, 65535, ::GetSystemMetrics(SM_CXSCREEN) - 1);
    input.mi.dy = ::MulDiv(pt.y, 65535, ::GetSystemMetrics(SM_CYSCREEN) - 1);
    ::SendInput(1, &input, sizeof(input));
    VexilTest::PumpMessages(40);
}

void Click(HWND hWnd, int x, int y, DWORD down, DWORD up) {
    MoveCursor(hWnd, x + 1, y);
    MoveCursor(hWnd, x, y);
    INPUT inputs[2] = {};
    inputs[0].type = inputs[1].type = INPUT_MOUSE;
    inputs[0].mi.dwFlags = down;
    inputs[1].mi.dwFlags = up;
    ::SendInput(2, inputs, sizeof(INPUT));
    VexilTest::PumpMessages(80);
}

void TypeText(const wchar_t* text) {
    for (const wchar_t* p = text; *p; ++p) {
        INPUT inputs[2] = {};
        inputs[0].type = inputs[1].type = INPUT_KEYBOARD;
        inputs[0].ki.wScan = inputs[1].ki.wScan = *p;
        inputs[0].ki.dwFlags = KEYEVENTF_UNICODE;
        inputs[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
        ::SendInput(2, inputs, sizeof(INPUT));
        VexilTest::PumpMessages(20);
    }
}

} // namespace

TEST(ListBoxDesktop, RightClickOpensTheFocusedEditorTypingNotifiesAndAnotherRowCommits) {
    panel_test::HostWindow host(400, 300);
    ASSERT_NE(host.hwnd(), nullptr);
    ::SetForegroundWindow(host.hwnd());
    lists_test::Parent parent;
    auto* list = host.Adopt(new DUI::DListBox(&parent, 61, CRect(0, 0, 300, 250)));
    for (const wchar_t* text : {L"alpha", L"beta", L"gamma"})
        list->AddString(text);
    list->EnableShowEdit(TRUE);
    ::UpdateWindow(host.hwnd()); // a paint gives the rows their rectangles
    VexilTest::PumpMessages(50);

    Click(host.hwnd(), 150, 36 + 18, MOUSEEVENTF_RIGHTDOWN, MOUSEEVENTF_RIGHTUP);
    HWND editor = list->GetEditHwnd();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(::GetFocus(), editor);
    EXPECT_TRUE(list->IsFocused());

    parent.notifications.clear();
    TypeText(L"!?");
    EXPECT_EQ(parent.Values(DUI::MNC_TEXTCHANGED).size(), 2u);
    EXPECT_EQ(list->GetTitle(), L"beta!?");

    Click(host.hwnd(), 150, 18, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP);
    EXPECT_EQ(list->GetItemText(1), L"beta!?");
    EXPECT_FALSE(::IsWindowVisible(editor));
    EXPECT_FALSE(list->IsFocused());
    int closed = 0;
    for (const auto& n : parent.notifications)
        closed += n.code == DUI::MNC_EDITCLOSED && n.lParam == 1;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(list->GetCurSel(), 0);
}
