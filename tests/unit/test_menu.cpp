// The pop-up menu driven with window messages: row layout and window size, the posted click, closing,
// item-state records, check and disabled frames, and sub-menus the application deleted.
#include <gtest/gtest.h>

#include <vector>

#include "MenuWnd.h"
#include "test_lists_support.h"

using namespace PaintTest;
using ListsTest::Brightest;
using VexilTest::PumpMessages;
using VexilTest::PumpUntil;

static void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace {

// The application picks this number and hands it to Create; the menu posts it back to the owner
// for a chosen row.
constexpr UINT kMenuMsg = WM_APP + 21;

struct Posted {
    WPARAM wParam;
    LPARAM lParam;
};
// Filled by OwnerProc in order of arrival and cleared by SetUp. It grows only while messages are
// pumped, so tests pump before they read it, also when they expect it to be empty.
std::vector<Posted> g_posted;

LRESULT CALLBACK OwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMenuMsg)
        g_posted.push_back({wParam, lParam});
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

// Screen coordinates, unlike the row rectangles, which are relative to the menu's client area.
CRect WindowRect(HWND hWnd) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return CRect(rc);
}

LPARAM At(CPoint pt) {
    return MAKELPARAM(pt.x, pt.y);
}

// A menu that destroys its window with itself, as a test needs when an assertion ends it early.
class TestMenu : public DUI::MenuWnd {
public:
    // The window goes while the MenuWnd part is still alive to handle its last messages. IsWindow
    // skips menus that have already closed themselves.
    ~TestMenu() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // Null when the id is unknown or belongs to a control that is not a MenuItem. Separators are
    // MenuItems too, so they can be looked up the same way.
    DUI::MenuItem* Row(UINT id) { return dynamic_cast<DUI::MenuItem*>(GetControl(id)); }
};

class MenuFixture : public testing::Test {
protected:
    void SetUp() override { g_posted.clear(); }

    // Three rows with a separator after the first, at (100, 100).
    void Build(TestMenu& menu) {
        // A failure here ends only Build, not the calling test, although the test is marked as
        // failed.
        ASSERT_TRUE(menu.Create(owner, CPoint(100, 100), kMenuMsg, 300));
        menu.AddMenu(CString(L"Open"), 11, -1);
        menu.AddSeparator(12, CString());
        menu.AddMenu(CString(L"Save"), 13, -1);
        menu.AddMenu(CString(L"Quit"), 14, -1);
    }

    // A move, press and release at pt, as the system delivers them.
    void Click(HWND hWnd, CPoint pt) {
        ::SendMessageW(hWnd, WM_MOUSEMOVE, 0, At(pt));
        ::SendMessageW(hWnd, WM_LBUTTONDOWN, MK_LBUTTON, At(pt));
        ::SendMessageW(hWnd, WM_LBUTTONUP, 0, At(pt));
    }

    void PaintRow(DUI::MControl* control) { ListsTest::PaintOnBlack(dib, control); }

    // Declared in the fixture, so it outlives the menus that are locals of a test and can still
    // receive their posted messages.
    VexilTest::TestWindow owner{20, 20, 60, 60, &OwnerProc};
    FrameDib dib{320, 120};
};

} // namespace

TEST_F(MenuFixture, RowsAndASeparatorSizeTheWindow) {
    TestMenu menu;
    Build(menu);
    EXPECT_EQ(WindowRect(menu.GetSafeHwnd()), CRect(100, 100, 400, 191)); // 6 + 25 + 4 + 25 + 25 + 6
    // Rows span the width less 2 px on each side. The first runs from 6 to 31; the separator takes
    // the 4 px from 31 to 35 but its own rectangle is a single line at 32, so the next row starts
    // at 35.
    EXPECT_EQ(menu.Row(11)->GetRect(), CRect(2, 6, 298, 31));
    EXPECT_EQ(menu.Row(12)->GetRect(), CRect(6, 32, 299, 33));
    EXPECT_EQ(menu.Row(13)->GetRect(), CRect(2, 35, 298, 60));
    EXPECT_EQ(menu.Row(14)->GetRect(), CRect(2, 60, 298, 85));
    EXPECT_TRUE(menu.Row(12)->IsSeparator());
    EXPECT_STREQ(menu.Row(11)->GetClassNameW(), L"MenuItem");
    EXPECT_FALSE(::IsWindowVisible(menu.GetSafeHwnd())); // shown by the application
}

TEST_F(MenuFixture, AHiddenRowTakesNoHeight) {
    TestMenu menu;
    Build(menu);
    menu.SetItemVisible(CString(L"Save"), FALSE);
    // Lays the rows out again after the change. The last row moves up by 25 px, from 60 to 35, and
    // the window shrinks from 91 to 66.
    menu.SetMenuPoint();
    EXPECT_TRUE(menu.Row(13)->GetRect().IsRectEmpty());
    EXPECT_EQ(menu.Row(14)->GetRect(), CRect(2, 35, 298, 60));
    EXPECT_EQ(WindowRect(menu.GetSafeHwnd()).Height(), 66);
}

TEST_F(MenuFixture, TheShortCreateUsesTheDefaultWidth) {
    TestMenu menu;
    ASSERT_TRUE(menu.Create(owner, CPoint(50, 60), kMenuMsg));
    EXPECT_EQ(WindowRect(menu.GetSafeHwnd()), CRect(50, 60, 350, 360)); // square until rows arrive
    menu.AddMenu(CString(L"One"), 1, CString());
    // One row gives 6 + 25 + 6 = 37, so the bottom moves from 360 to 60 + 37 = 97. Each added row
    // resizes the window; there is no separate layout call.
    EXPECT_EQ(WindowRect(menu.GetSafeHwnd()), CRect(50, 60, 350, 97));
    EXPECT_EQ(menu.GetMenuWidth(), 300);
}

TEST_F(MenuFixture, AClickPostsTheIdOnceAndClosesTheWindowButNotTheObject) {
    TestMenu menu;
    Build(menu);
    // Kept in a local because the window is gone by the time it is checked.
    const HWND hMenu = menu.GetSafeHwnd();
    // y = 47 lies in the row from 35 to 60, whose id is 13. The separator is not counted as a row
    // here.
    Click(hMenu, CPoint(150, 47)); // the second row
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu); }, 2000));
    // The window is already closed; this extra time would let a second, unwanted post arrive
    // before the count is checked.
    PumpMessages(20);
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].wParam, 0u);
    EXPECT_EQ(g_posted[0].lParam, 13);
    EXPECT_TRUE(DUI::MenuWnd::IsLiveMenu(&menu));
    EXPECT_EQ(menu.GetNotifyMessage(), kMenuMsg);
}

TEST_F(MenuFixture, DeactivationClosesWithoutPosting) {
    TestMenu menu;
    Build(menu);
    const HWND hMenu = menu.GetSafeHwnd();
    ::SendMessageW(hMenu, WM_NCACTIVATE, FALSE, 0);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu); }, 2000));
    EXPECT_TRUE(g_posted.empty());
}

TEST_F(MenuFixture, UserCloseAndAClickBelowTheRows) {
    TestMenu menu;
    Build(menu);
    const HWND hMenu = menu.GetSafeHwnd();
    // The last row ends at 85 and the window at 91, so y = 88 hits the bottom margin: no row is
    // chosen and the menu stays open.
    Click(hMenu, CPoint(150, 88)); // below the rows
    PumpMessages(30);
    EXPECT_TRUE(::IsWindow(hMenu));
    // The answer 1 comes back at once, while the window itself closes only when messages are
    // pumped.
    EXPECT_EQ(::SendMessageW(hMenu, DUI::MWM_USERCLOSE, 2, 0), 1);
    ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu); }, 2000));
    EXPECT_TRUE(g_posted.empty());
}

TEST_F(MenuFixture, DisabledRowShowsGreyTextAndNoClick) {
    TestMenu menu;
    Build(menu);
    menu.SetItemEnable(CString(L"Save"), FALSE); // rows exist: the record acts at once
    DUI::MenuItem* save = menu.Row(13);
    EXPECT_FALSE(save->IsEnabled());
    // State 3 is the disabled look. Enabling the row below brings back state 0.
    EXPECT_EQ(save->GetState(), 3);
    Click(menu.GetSafeHwnd(), CPoint(150, 47));
    PumpMessages(30);
    EXPECT_TRUE(g_posted.empty());
    EXPECT_TRUE(::IsWindow(menu.GetSafeHwnd()));
    // Painting and measuring use the same rectangle, placed well inside the DIB. The brightest
    // value in it shows the text colour without knowing where the letters fall.
    save->SetRect(CRect(2, 10, 298, 35));
    PaintRow(save);
    const int grey = Brightest(dib, CRect(2, 10, 298, 35));
    EXPECT_GT(grey, 0x60);
    EXPECT_LT(grey, 0x90);
    save->SetEnabled(TRUE);
    EXPECT_EQ(save->GetState(), 0);
    PaintRow(save);
    EXPECT_GT(Brightest(dib, CRect(2, 10, 298, 35)), 0xE0);

    menu.SetItemEnable(CString(L"Quit"), TRUE); // only FALSE acts
    EXPECT_TRUE(menu.Row(14)->IsEnabled());
    // A record holds visibility, check and enable together, so one made for a check carries an
    // enable value nobody asked for. Taking that 0 at face value would disable the row.
    menu.SetItemCheck(CString(L"Quit"), 1); // stores enable 0 with a check: not a disabling record
    EXPECT_TRUE(menu.Row(14)->IsEnabled());
    EXPECT_FALSE(menu.Row(14)->GetCheck()); // rows made by AddMenu are not checkable
}

TEST_F(MenuFixture, SetCheckAnswersZeroAndSetControlCheckShowsTheCheckFrame) {
    TestMenu menu;
    Build(menu);
    DUI::MenuItem* open = menu.Row(11);
    EXPECT_EQ(open->SetCheck(TRUE), 0);
    EXPECT_FALSE(open->GetCheck());
    // Unlike SetCheck, this one ignores that the row is not checkable and puts it in state 2.
    open->SetControlCheck(TRUE);
    EXPECT_TRUE(open->GetCheck());
    EXPECT_EQ(open->GetState(), 2);
    open->SetRect(CRect(2, 10, 298, 35));
    PaintRow(open);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(10, 14), 0xFF3D5350)); // the hover fill, away from the text
    // Hover ends the check look.
    open->OnMouseMove(0, CPoint(10, 14));
    // y = 100 is outside the row's 10 to 35, so this counts as the pointer leaving it and the
    // state falls back to 0.
    open->OnMouseMove(0, CPoint(10, 100));
    EXPECT_EQ(open->GetState(), 0);
}

TEST_F(MenuFixture, RecordsSetBeforeCreateApplyToRowsAddedLater) {
    TestMenu menu;
    menu.SetItemTitle(CString(L"Open"), CString(L"Ouvrir"));
    menu.SetItemVisible(CString(L"Quit"), FALSE);
    menu.SetItemTitle(CString(L"Nothing"), CString(L"x")); // no such row: skipped
    // Records are matched by the title given to AddMenu, so they must exist before the rows are
    // added for this test to cover that path.
    Build(menu);
    EXPECT_EQ(menu.Row(11)->GetTitle(), CString(L"Ouvrir"));
    EXPECT_FALSE(menu.Row(14)->IsVisible());
    // The hidden row is left out of the height from the start: 91 - 25 = 66.
    EXPECT_EQ(WindowRect(menu.GetSafeHwnd()).Height(), 66);
    // The record that matches no row is kept as well, next to the two that were applied.
    EXPECT_EQ(menu.GetItemStates().size(), 3u);
}

TEST_F(MenuFixture, ARowWhoseSubMenuWasDeletedIsDestroyedSafely) {
    // The objects are on the heap because the test is about the order in which they are deleted.
    auto* menu = new TestMenu;
    Build(*menu);
    auto* sub = new TestMenu;
    ASSERT_TRUE(sub->Create(owner, CPoint(400, 100), kMenuMsg, 200));
    menu->Row(11)->SetPopupMenu(sub);
    delete sub; // the application deletes the sub-menu first
    // The object is gone, so the pointer serves only as a value to look up, and the row still
    // holds that same value. This lookup is how a stale sub-menu can be told from a live one.
    EXPECT_FALSE(DUI::MenuWnd::IsLiveMenu(sub));

    auto* live = new TestMenu;
    ASSERT_TRUE(live->Create(owner, CPoint(400, 200), kMenuMsg, 200));
    const HWND hLive = live->GetSafeHwnd();
    menu->Row(13)->SetPopupMenu(live);

    ::DestroyWindow(menu->GetSafeHwnd());
    delete menu; // the rows go with the menu's manager: one sub-menu is gone, the other is closed
    // Destroying the row closes the live sub-menu's window but does not delete its object, which
    // still belongs to the test and is deleted afterwards.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hLive); }, 2000));
    delete live;
}

TEST_F(MenuFixture, BackImageFormAndFactoryNames) {
    TestMenu menu;
    // A missing back image does not make Create fail; the menu opens with the given width of 180.
    ASSERT_TRUE(
        menu.Create(owner, CPoint(10, 10), kMenuMsg, CString(L"no_menu_back.png"), 4, 180, BACK_MODE_FRAME));
    EXPECT_EQ(menu.GetMenuWidth(), 180);
    DUI::MControl* fromManager =
        menu.CreateControl(L"MenuItem", 5, CRect(0, 0, 10, 10), L"made", TRUE, FALSE);
    ASSERT_NE(dynamic_cast<DUI::MenuItem*>(fromManager), nullptr);
    EXPECT_TRUE(fromManager->IsEnabled()); // the manager's factory passes 1 as the second flag
    EXPECT_EQ(dynamic_cast<DUI::MenuItem*>(fromManager)->GetTitle(), CString(L"made"));
    EXPECT_EQ(menu.GetParent(), nullptr);
    // Called directly, the notification posts its last argument, 5, as the id. Unlike a click on a
    // row it does not close the window.
    EXPECT_EQ(menu.SendMessageToParent(0, DUI::MNC_PRESSED, 4, 5), 1); // posted, the menu stays open
    PumpMessages(20);
    ASSERT_EQ(g_posted.size(), 1u);
    EXPECT_EQ(g_posted[0].lParam, 5);
    EXPECT_TRUE(::IsWindow(menu.GetSafeHwnd()));
}
