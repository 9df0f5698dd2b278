// The item lists' editor with the real mouse, keyboard and focus: a right click on a DListBox row opens the
// editor focused, typed keys reach the list as MNC_TEXTCHANGED, and a click on another row commits.
#include <gtest/gtest.h>

#include "MCodes.h"
#include "MListBox.h"
#include "DesktopInput.h"
#include "TestSupport.h"
#include "../unit/test_listbox_support.h"
#include "../unit/test_panel_support.h"

namespace {

void MoveCursor(HWND hWnd, int x, int y) {
    VexilTest::MoveCursorToClient(hWnd, x, y);
    VexilTest::PumpMessages(40);
}

void Click(HWND hWnd, int x, int y, DWORD down, DWORD up) {
    MoveCursor(hWnd, x + 1, y);
    MoveCursor(hWnd, x, y);
    VexilTest::PressAndRelease(down, up);
    VexilTest::PumpMessages(80);
}

using VexilTest::TypeText;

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
