// The rich edit's edit menu: a right click inside a read-only field opens the system menu with the
// editing commands in order, the ones that would change the text greyed; its commands come back as
// WM_COMMAND.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../unit/test_richedit_support.h"

using namespace RichTest;

namespace {

struct MenuItem {
    std::wstring text;
    bool grayed;
    bool separator;
};

std::vector<MenuItem> g_items;
bool g_sawMenu = false;

// Runs inside the menu's modal loop: reads the open menu, then closes it.
void CALLBACK ReadMenu(HWND, UINT, UINT_PTR id, DWORD) {
    HWND window = ::FindWindowW(L"#32768", nullptr);
    if (!window)
        return;
    ::KillTimer(nullptr, id);
    g_sawMenu = true;
    HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(window, MN_GETHMENU, 0, 0));
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        wchar_t text[64] = {};
        ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        g_items.push_back({text, (state & MF_GRAYED) != 0, (state & MF_SEPARATOR) != 0});
    }
    ::EndMenu();
}

// Closes the open menu without reading it.
void CALLBACK CloseMenu(HWND, UINT, UINT_PTR id, DWORD) {
    if (!::FindWindowW(L"#32768", nullptr))
        return;
    ::KillTimer(nullptr, id);
    g_sawMenu = true;
    ::EndMenu();
}

// A rich edit holding "some text" in a foreground host.
Edit* AddEdit(Host& host) {
    ::SetForegroundWindow(host.hwnd());
    VexilTest::PumpMessages(30);
    Edit* edit = host.Add(new Edit(&host.face, 7, CRect(10, 10, 210, 110)));
    if (edit->TextHost())
        edit->SetTitle(L"some text");
    return edit;
}

// A right click inside the edit at (50, 50); `handler` runs inside the menu's loop. Whether a menu was
// seen is in g_sawMenu.
void RightClickMenu(Host& host, TIMERPROC handler) {
    g_sawMenu = false;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 30, handler);
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, At(50, 50));
    ::SendMessageW(host.hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, At(50, 50));
    ::SendMessageW(host.hwnd(), WM_RBUTTONUP, 0, At(50, 50));
    VexilTest::PumpMessages(50);
    ::KillTimer(nullptr, timer);
}

} // namespace

TEST(RichEditMenu, ReadOnlyRightClickGreysTheChangingCommands) {
    Host host(300, 200);
    Edit* edit = AddEdit(host);
    ASSERT_NE(edit->TextHost(), nullptr);
    edit->SetReadOnly(TRUE);

    g_items.clear();
    RightClickMenu(host, &ReadMenu);
    ASSERT_TRUE(g_sawMenu) << "no \"#32768\" menu window appeared";

    const std::vector<std::wstring> texts = {L"Undo(&U)",  L"Redo(&R)",  L"",         L"Cut(&X)", L"Copy(&C)",
                                             L"Paste(&V)", L"Clear(&L)", L"",         L"SelectAll(&A)"};
    ASSERT_EQ(g_items.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(g_items[i].text, texts[i]) << i;
        EXPECT_EQ(g_items[i].separator, texts[i].empty()) << i;
    }
    EXPECT_TRUE(g_items[3].grayed) << "Cut";
    EXPECT_TRUE(g_items[5].grayed) << "Paste";
    EXPECT_TRUE(g_items[6].grayed) << "Clear";
    EXPECT_FALSE(g_items[8].grayed) << "Select all";

    // The right press gave the field the keyboard: its commands reach the services.
    ASSERT_TRUE(edit->IsFocused());
    ::SendMessageW(host.hwnd(), WM_COMMAND, 106, 0);
    LONG start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_GE(end, 9); // the whole text (with the final paragraph mark, in some services)
}

// The menu takes the mouse capture from the window: the manager must not go on believing it holds it, or
// the next left press never reaches the text services.
TEST(RichEditMenu, ALeftPressAfterTheMenuReachesTheServices) {
    Host host(300, 200);
    Edit* edit = AddEdit(host);
    ASSERT_NE(edit->TextHost(), nullptr);

    RightClickMenu(host, &CloseMenu);
    ASSERT_TRUE(g_sawMenu) << "no \"#32768\" menu window appeared";
    EXPECT_FALSE(host.pm().IsCaptured());

    edit->SetSel(0, 0);
    Click(host.hwnd(), 200, 20); // right of the text's end, on its line
    LONG start = -1, end = -1;
    edit->GetSel(start, end);
    EXPECT_GE(start, 8) << "the press did not move the caret";
}
