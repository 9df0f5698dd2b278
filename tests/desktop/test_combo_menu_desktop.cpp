// Combo boxes with their drop-down window, and a shown menu, with real input: where the drop-down opens and
// how high, the wheel, a pick, closing by deactivation, the click that closes it, combos or items that go
// while it is open; a menu row clicked and a menu left by a click elsewhere.
#include <gtest/gtest.h>

#include "HandleCounter.h"
#include "MButton.h"
#include "MComboBox.h"
#include "LoadingWnd.h"
#include "MenuWnd.h"
#include "TestSupport.h"
#include "../unit/test_dialog_support.h"

using namespace dialog_test;
using VexilTest::PumpMessages;
using VexilTest::PumpUntil;

namespace {

// Drives combo boxes, a menu and a loading window with system-wide mouse input and checks the
// windows that open and the notifications that come back. Clicks go to fixed screen points, so
// window positions, row heights and margins are tied together by arithmetic in the tests.
// ComboDesktop creates and activates the dialog, Open clicks the combo and waits for a painted
// list, and PickRow clicks a row and waits for the window to go. Results are read from the notes
// the dialog records or from globals filled by window procedures. Messages must be pumped between
// input and check, or nothing is delivered.
void SendMouse(DWORD flags, DWORD data = 0) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    input.mi.mouseData = data;
    ::SendInput(1, &input, sizeof(INPUT));
}

void ClickAt(int x, int y) {
    ::SetCursorPos(x, y);
    // The button events carry no coordinates and act wherever the cursor is, so the move is
    // handled first.
    PumpMessages(30);
    SendMouse(MOUSEEVENTF_LEFTDOWN);
    SendMouse(MOUSEEVENTF_LEFTUP);
}

void Activate(HWND hWnd) {
    ::SetForegroundWindow(hWnd);
    ::SetActiveWindow(hWnd);
    PumpMessages(50);
}

// Searches the top-level windows by class and title, so it would also find a drop-down left by an
// earlier test. Returns null when there is none.
HWND FindDropDown() {
    return ::FindWindowW(L"MWindow", L"ComboWnd");
}

DUI::CComboBoxList* ListOf(HWND hDrop) {
    // The cast from the user data is unchecked: hDrop must be a window that stores its MWindow
    // there. The dynamic casts after it turn a different kind of window, or one without a list,
    // into null.
    auto* window = reinterpret_cast<DUI::MWindow*>(::GetWindowLongPtrW(hDrop, GWLP_USERDATA));
    auto* popup = dynamic_cast<DUI::MPopupWnd*>(window);
    return popup ? dynamic_cast<DUI::CComboBoxList*>(popup->GetControl(DUI::MID_DROPLIST)) : nullptr;
}

CRect WindowRect(HWND hWnd) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return CRect(rc);
}

// The dialog at (200, 150) holds a combo at client (20, 30, 220, 60): on screen (220, 180, 420, 210).
class ComboDialog : public RecordingDialog {
public:
    void InitUI(CRect rc) override {
        RecordingDialog::InitUI(rc);
        // Read while the dialog is being created, so the flag has to be set before CreatePopup.
        if (s_layered)
            SetLayeredWindow(TRUE);
        combo = dynamic_cast<DUI::MComboBox*>(CreateControl(L"MComboBox", 7, CRect(20, 30, 220, 60)));
    }
    static bool s_layered; // the next dialog paints as a layered window, as the gallery does
    LONG OnMessage(UINT id, UINT code, UINT wParam, LONG lParam) override {
        RecordingDialog::OnMessage(id, code, wParam, lParam);
        // The base class has already recorded the notification, so the note survives the combo.
        // The combo is removed while its own notification is still being delivered, and the
        // pointer is cleared so that nothing uses it afterwards.
        if (deleteOnPick && id == 7 && code == DUI::MNC_CLICKED && combo) {
            GetPaintManager().RemoveControl(combo);
            combo = nullptr;
        }
        return 0;
    }
    // Text and data both follow from the index: item 5 is "Item 5" with data 105, which the pick
    // tests rely on.
    void Fill(int n) {
        for (int i = 0; i < n; ++i)
            combo->AddItem(CString(L"Item ") + CString(std::to_wstring(i).c_str()), 100 + i);
    }

    DUI::MComboBox* combo = nullptr;
    bool deleteOnPick = false;
};

bool ComboDialog::s_layered = false;

class ComboDesktop : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.CreatePopup(200, 150, 300, 200));
        Activate(dialog.GetSafeHwnd());
        ASSERT_NE(dialog.combo, nullptr);
    }
    void TearDown() override {
        // A test that stops early can leave its drop-down open, and FindDropDown would then hand
        // it to the next test.
        if (HWND drop = FindDropDown())
            ::DestroyWindow(drop);
    }
    // Clicks the combo and waits for a painted drop-down.
    HWND Open() {
        // The centre of the combo on screen: (220 + 420) / 2 = 320 and (180 + 210) / 2 = 195.
        ClickAt(320, 195);
        HWND drop = nullptr;
        PumpUntil([&] { return (drop = FindDropDown()) != nullptr; }, 10000);
        if (drop) {
            Activate(drop);
            DUI::CComboBoxList* list = ListOf(drop);
            PumpUntil(
                [&] {
                    // A row's rectangle is empty until the list has been laid out, and a click
                    // before that could miss the row. An empty list has no row to wait for.
                    return list && (list->GetItemCount() == 0 || !list->GetItem(0).rowRect.IsRectEmpty());
                },
                10000);
        }
        return drop;
    }
    // Clicks a row of the open drop-down (rows of 30 pixels, 6 below its top) and waits for it to go.
    bool PickRow(HWND drop, int row) {
        // Aims at the middle of the row: row 5 gives 212 + 6 + 150 + 15 = 383. There is no
        // scrolling here, so row must be one of the eight visible ones, 0 to 7.
        ClickAt(300, 212 + 6 + row * 30 + 15);
        const bool gone = PumpUntil([&] { return !::IsWindow(drop); }, 10000);
        // Gives a late or doubled notification time to arrive before the caller counts the notes.
        PumpMessages(100);
        return gone;
    }

    ComboDialog dialog;
};

// The expected height is 30 pixels a row for at most eight rows, plus 12 for the margins: 3 rows
// give 102, 12 rows give 8 * 30 + 12 = 252, and an empty list keeps the bare 12.
struct HeightCase {
    const char* name;
    int items;
    int height;
    bool bar;
};

class ComboDropHeight : public ComboDesktop, public testing::WithParamInterface<HeightCase> {};

TEST_P(ComboDropHeight, OpensBelowTheComboAsHighAsItsRows) {
    const HeightCase& c = GetParam();
    dialog.Fill(c.items);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    // The combo ends at 210 on screen and the drop-down starts 2 pixels lower, with the same left
    // and right edges.
    EXPECT_EQ(WindowRect(drop), CRect(220, 212, 420, 212 + c.height));
    DUI::CComboBoxList* list = ListOf(drop);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetItemCount(), c.items);
    EXPECT_EQ(list->GetRect().Height(), std::min(c.items, 8) * 30);
    EXPECT_EQ(list->GetScrollVertical()->IsVisible() != FALSE, c.bar);
    EXPECT_NE(::GetWindowLongW(drop, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    EXPECT_TRUE(dialog.notes.empty());
}

INSTANTIATE_TEST_SUITE_P(, ComboDropHeight,
                         testing::Values(HeightCase{"None", 0, 12, false}, HeightCase{"Three", 3, 102, false},
                                         HeightCase{"Twelve", 12, 252, true}),
                         [](const testing::TestParamInfo<HeightCase>& info) { return info.param.name; });

TEST_F(ComboDesktop, AWheelNotchMovesSixLineSteps) {
    dialog.Fill(12);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    DUI::CComboBoxList* list = ListOf(drop);
    auto* bar = static_cast<DUI::MScroll*>(list->GetScrollVertical());
    ::SetCursorPos(300, 300);
    PumpMessages(30);
    // A negative delta turns the wheel towards the user, which scrolls down. The field is
    // unsigned, hence the cast.
    SendMouse(MOUSEEVENTF_WHEEL, static_cast<DWORD>(-WHEEL_DELTA));
    EXPECT_TRUE(PumpUntil([&] { return bar->GetScrollCurrentPos() != 0; }, 10000));
    // Compared as soon as the position leaves zero, so the whole notch has to arrive as a single
    // move.
    EXPECT_EQ(bar->GetScrollCurrentPos(), 6 * bar->GetScrollLineSize());
}

TEST_F(ComboDesktop, APickNotifiesOnceSelectsAndCloses) {
    dialog.Fill(12);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(PickRow(drop, 5));
    ASSERT_EQ(dialog.notes.size(), 1u);
    // The third value is the picked row's index, not its item data, which is read through
    // GetCurData.
    EXPECT_EQ(dialog.notes[0], (Notification{7, DUI::MNC_CLICKED, 5, 0}));
    EXPECT_EQ(dialog.combo->GetCurSel(), 5);
    EXPECT_EQ(dialog.combo->GetTitle(), CString(L"Item 5"));
    EXPECT_EQ(dialog.combo->GetCurData(), 105);
}

TEST_F(ComboDesktop, DeactivationClosesWithoutANotification) {
    dialog.Fill(3);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    // Covers (700, 600) to (900, 700), well clear of the dialog and the drop-down, so the click at
    // its centre can only take the activation away.
    VexilTest::TestWindow other(700, 600, 200, 100);
    PumpMessages(50);
    ClickAt(800, 650);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(drop); }, 10000));
    PumpMessages(50);
    EXPECT_TRUE(dialog.notes.empty());
    EXPECT_EQ(dialog.combo->GetCurSel(), -1);
}

TEST_F(ComboDesktop, TheClickThatClosesItDoesNotReopenButTheNextOneDoes) {
    dialog.Fill(3);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    // The same point that opened it. This one click both takes the activation from the drop-down
    // and lands on the combo, which must not treat it as a request to open.
    ClickAt(320, 195);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(drop); }, 10000));
    // A wrong reopening would come after the close, so the test waits before looking for a new
    // window.
    PumpMessages(300);
    EXPECT_EQ(FindDropDown(), nullptr);
    Activate(dialog.GetSafeHwnd());
    EXPECT_NE(Open(), nullptr);
    EXPECT_TRUE(dialog.notes.empty());
}

TEST_F(ComboDesktop, APickOutOfRangeAfterItemsWentSendsNothingAndCloses) {
    dialog.Fill(8);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    // Two of the eight items remain. Row 5 can still be clicked in the open list, but index 5 no
    // longer exists in the combo.
    for (int i = 0; i < 6; ++i)
        dialog.combo->DeleteItem(0); // the open list keeps its copies
    EXPECT_TRUE(PickRow(drop, 5));
    EXPECT_TRUE(dialog.notes.empty());
    EXPECT_EQ(dialog.combo->GetCurSel(), -1);
    EXPECT_TRUE(dialog.combo->GetTitle().IsEmpty());
}

TEST_F(ComboDesktop, AHandlerMayDeleteTheComboOnItsPick) {
    dialog.Fill(4);
    // Taken before the drop-down exists, so a window that outlives the pick shows up as a
    // difference.
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    dialog.deleteOnPick = true;
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    EXPECT_TRUE(PickRow(drop, 2));
    ASSERT_EQ(dialog.notes.size(), 1u);
    EXPECT_EQ(dialog.notes[0], (Notification{7, DUI::MNC_CLICKED, 2, 0}));
    EXPECT_EQ(dialog.combo, nullptr);
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

TEST_F(ComboDesktop, AComboDeletedWhileOpenTakesItsDropDownWithIt) {
    dialog.Fill(4);
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    dialog.GetPaintManager().RemoveControl(dialog.combo);
    dialog.combo = nullptr;
    // Checked without pumping in between: the drop-down must be destroyed during RemoveControl
    // itself, not by a later message.
    EXPECT_FALSE(::IsWindow(drop));
    PumpMessages(100);
    EXPECT_TRUE(dialog.notes.empty());
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

TEST_F(ComboDesktop, OpeningAndPickingAgainAndAgainLeavesNoHandlesBehind) {
    dialog.Fill(12);
    auto cycle = [&](int row) {
        const HWND drop = Open();
        // Inside the lambda a failed assertion leaves only this cycle; the loop would go on with
        // the next one.
        ASSERT_NE(drop, nullptr);
        EXPECT_TRUE(PickRow(drop, row));
    };
    cycle(0); // the first opening fills the caches that stay
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    for (int i = 0; i < 8; ++i)
        cycle(i % 8);
    const VexilTest::HandleCounts after = VexilTest::CountHandles();
    // One note from the warm-up cycle and eight from the loop.
    EXPECT_EQ(dialog.notes.size(), 9u);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
    // Window counts must match exactly, while GDI objects get a small allowance. A leak of one
    // object per opening would add eight and still fail.
    EXPECT_LE(after.gdiObjects, before.gdiObjects + 3) << VexilTest::DescribeChange(before, after);
}

class LayeredComboDesktop : public ComboDesktop {
protected:
    void SetUp() override {
        ComboDialog::s_layered = true;
        ComboDesktop::SetUp();
        // The flag is static and would carry over to later dialogs. A failed assertion in the base
        // SetUp returns only from that function, so this line is still reached.
        ComboDialog::s_layered = false;
    }
};

TEST_F(LayeredComboDesktop, ALayeredHostOpensAndPicksTheSameWay) {
    dialog.Fill(5);
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    // Five rows: 5 * 30 + 12 = 162, the same as for a host that is not layered.
    EXPECT_EQ(WindowRect(drop), CRect(220, 212, 420, 212 + 162));
    EXPECT_TRUE(PickRow(drop, 4));
    ASSERT_EQ(dialog.notes.size(), 1u);
    EXPECT_EQ(dialog.notes[0], (Notification{7, DUI::MNC_CLICKED, 4, 0}));
    EXPECT_EQ(dialog.combo->GetTitle(), CString(L"Item 4"));
}

TEST_F(ComboDesktop, WithoutABackImageTheDropDownShowsItsBackColour) {
    dialog.Fill(3);
    dialog.combo->SetBackImage(L"");
    const HWND drop = Open();
    ASSERT_NE(drop, nullptr);
    PumpMessages(100);
    // Layered windows are not composited under Wine: the screen holds the raw premultiplied surface.
    HDC screen = ::GetDC(nullptr);
    // Three pixels down is inside the 6-pixel margin above the first row, so the sample is
    // background and not row or text.
    const COLORREF top = ::GetPixel(screen, 320, 212 + 3);
    ::ReleaseDC(nullptr, screen);
    // A COLORREF keeps red in its lowest byte; the channels are reordered to alpha, red, green,
    // blue to match the expected value.
    EXPECT_TRUE(VexilTest::NearColor(
        0xFF000000 | (GetRValue(top) << 16) | (GetGValue(top) << 8) | GetBValue(top), 0xFFD1D1D1, 6))
        << std::hex << top;
}

} // namespace

// ---- the pop-up menu, shown ----

namespace {

constexpr UINT kMenuMsg = WM_APP + 7;
// A plain window procedure has no object to write to, so the posts are collected in a global that
// the test clears first.
std::vector<LPARAM> g_menuPosts;

LRESULT CALLBACK MenuOwnerProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == kMenuMsg)
        g_menuPosts.push_back(lParam);
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

TEST(MenuDesktop, AClickOnAShownMenuPostsItsIdAndAClickElsewhereNothing) {
    g_menuPosts.clear();
    VexilTest::TestWindow owner(100, 100, 200, 200, &MenuOwnerProc);
    // The first pass picks a row and the second clicks away. The posts are not cleared in between,
    // so a total of one proves that the second pass added nothing.
    for (int pass = 0; pass < 2; ++pass) {
        DUI::MenuWnd menu;
        ASSERT_TRUE(menu.Create(owner, CPoint(400, 300), kMenuMsg, 240));
        menu.AddMenu(CString(L"Open"), 31, -1);
        menu.AddMenu(CString(L"Save"), 32, -1);
        const HWND hMenu = menu.GetSafeHwnd();
        menu.ShowWindow(SW_SHOW);
        Activate(hMenu);
        // Rows are 25 pixels high below a margin of 6, so the second one spans 331 to 356 and the
        // click lands at 343.
        if (pass == 0)
            ClickAt(500, 300 + 6 + 25 + 12); // the second row
        else
            ClickAt(150, 150); // the owner: the menu loses the activation
        EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hMenu); }, 10000)) << pass;
        // The menu may be gone before its posted message is handled; this lets the owner receive
        // it.
        PumpMessages(50);
        if (::IsWindow(hMenu))
            ::DestroyWindow(hMenu);
    }
    ASSERT_EQ(g_menuPosts.size(), 1u);
    EXPECT_EQ(g_menuPosts[0], 32);
}

// ---- the group combo box, clicked ----

namespace {

// The dialog holds a panel with two MComboBox2 and an MButton2 of one group and an MButton2 of another.
class GroupDialog : public RecordingDialog {
public:
    void InitUI(CRect rc) override {
        RecordingDialog::InitUI(rc);
        panel = new DUI::MPanel(this, 50, CRect(0, 0, 300, 200));
        AddControl(panel);
        first = static_cast<DUI::MComboBox2*>(
            panel->AddControl(new DUI::MComboBox2(panel, 1, CRect(20, 30, 220, 60))));
        second = static_cast<DUI::MComboBox2*>(
            panel->AddControl(new DUI::MComboBox2(panel, 2, CRect(20, 70, 220, 100))));
        button = static_cast<DUI::MButton2*>(
            panel->AddControl(new DUI::MButton2(panel, 3, CRect(230, 30, 290, 60))));
        other = static_cast<DUI::MButton2*>(
            panel->AddControl(new DUI::MButton2(panel, 4, CRect(230, 70, 290, 100))));
        // Takes this button out of the group the other three controls share, so its check must
        // survive the click.
        other->SetGroupName(L"Other");
        second->AddItem(L"one");
        second->AddItem(L"two");
    }
    DUI::MPanel* panel = nullptr;
    DUI::MComboBox2* first = nullptr;
    DUI::MComboBox2* second = nullptr;
    DUI::MButton2* button = nullptr;
    DUI::MButton2* other = nullptr;
};

} // namespace

TEST(Combo2Desktop, AClickChecksItUnchecksItsGroupAndOpens) {
    GroupDialog dialog;
    ASSERT_TRUE(dialog.CreatePopup(200, 150, 300, 200));
    Activate(dialog.GetSafeHwnd());
    dialog.first->SetControlCheck(TRUE);
    dialog.button->SetControlCheck(TRUE);
    dialog.other->SetControlCheck(TRUE);
    // The centre of the second combo, (320, 235) on screen.
    ClickAt(200 + 120, 150 + 85);
    HWND drop = nullptr;
    EXPECT_TRUE(PumpUntil([&] { return (drop = FindDropDown()) != nullptr; }, 10000));
    EXPECT_TRUE(dialog.second->GetCheck());
    EXPECT_FALSE(dialog.first->GetCheck());
    EXPECT_FALSE(dialog.button->GetCheck());
    EXPECT_TRUE(dialog.other->GetCheck());
    if (drop) {
        // The combo ends at 150 + 100 = 250, plus the 2-pixel gap; two rows make 2 * 30 + 12 = 72.
        EXPECT_EQ(WindowRect(drop), CRect(220, 252, 420, 252 + 72));
        ::DestroyWindow(drop);
    }
    EXPECT_TRUE(dialog.notes.empty()); // no notification reports the check
}

// ---- the loading window, created as an application creates it ----

namespace {

int g_loadingCloses = 0;

LRESULT CALLBACK LoadingParentProc(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    // Counts the message only when both parameters are zero, so a post with other values makes the
    // test fail by never being counted.
    if (msg == DUI::MWM_LOADINGCLOSE && wParam == 0 && lParam == 0)
        ++g_loadingCloses;
    return ::DefWindowProcW(hWnd, msg, wParam, lParam);
}

} // namespace

TEST(LoadingDesktop, CreateDlgOpensAVisibleLayeredWindowWhoseCloseBoxPostsToTheParent) {
    // The close box's image has to be in place before the window is created.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"img_sys_close.png", 16, 16,
                                           {0xFFC00000, 0xFF00C000, 0xFF0000C0, 0xFFC0C000})
                     .empty());
    g_loadingCloses = 0;
    VexilTest::TestWindow parent(20, 20, 50, 50, &LoadingParentProc);
    DUI::LoadingWnd window;
    const HWND hWnd = window.CreateDlg(parent, CRect(300, 200, 700, 500));
    ASSERT_NE(hWnd, nullptr);
    EXPECT_TRUE(::IsWindowVisible(hWnd));
    // WS_CAPTION is made of two style bits, so comparing with zero demands that neither is set.
    EXPECT_EQ(static_cast<DWORD>(::GetWindowLongW(hWnd, GWL_STYLE)) & WS_CAPTION, 0u);
    EXPECT_NE(::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
    // In client coordinates: the window is 400 wide, so the 16-pixel box sits 10 from the top and
    // 23 from the right edge.
    EXPECT_EQ(window.GetCloseRect(), CRect(361, 10, 377, 26));
    // The timer runs: frames advance by themselves, and the window becomes layered at the first one.
    EXPECT_TRUE(PumpUntil([&] { return window.GetFrame() >= 2; }, 3000));
    EXPECT_NE(::GetWindowLongW(hWnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);

    ClickAt(300 + 100, 200 + 100); // outside the close box
    PumpMessages(100);
    EXPECT_EQ(g_loadingCloses, 0);
    // The point (368, 17) lies inside the close box, near its centre.
    ClickAt(300 + 368, 200 + 17);
    EXPECT_TRUE(PumpUntil([&] { return g_loadingCloses == 1; }, 10000));
    // Waits on after the first post, so that a second one from the same click would be counted.
    PumpMessages(100);
    EXPECT_EQ(g_loadingCloses, 1);
    EXPECT_TRUE(::IsWindow(hWnd)); // the parent decides
    ::DestroyWindow(hWnd);
    EXPECT_FALSE(window.IsRunning());
}
