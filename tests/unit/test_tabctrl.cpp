// MTabCtrl and MTabLayout: fitting, layout, selection and pages, pointer handling, drawing, the slide and
// bad input.
#include "HandleCounter.h"
#include "MCodes.h"
#include "MRender.h"
#include "MTabCtrl.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_listbox_support.h"
#include "test_panel_support.h"

using DUI::MControl;
using DUI::MTabCtrl;
using DUI::MTabLayout;
using DUI::TabItemInfo;
using lists_test::DrawInto;
using lists_test::Rgb;
using lists_test::Swatch;
using panel_test::HostWindow;
using panel_test::Probe;
using panel_test::RawListener;
using panel_test::Recorder;
using VexilTest::TestDib;

namespace {

constexpr uint32_t kRed = 0xFFFF0000;
constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kBlue = 0xFF0000FF;

// A 90 x 20 icon strip of three frames: red, green, blue.
const wchar_t* IconStrip() {
    // The static makes the first call write the file and later calls reuse the result. Callers get
    // the bare file name, or null if writing failed, which SetUp turns into a fatal failure.
    static const std::wstring path =
        VexilTest::WriteSkinStrip(L"tabs_icon3.png", 30, 20, {kRed, kGreen, kBlue});
    return path.empty() ? nullptr : L"tabs_icon3.png";
}

// A tab control that has tab buttons: the strip is given the way a derived class would.
class ButtonTabs : public MTabCtrl {
public:
    using MTabCtrl::MTabCtrl;
    // Width and height are those of a single frame, not of the whole strip: three 10 x 10 frames
    // are passed as 10 and 10. The file must already be in the skin folder.
    void GiveButtons(const wchar_t* file, int width, int height) {
        m_pButtonImage = DUI::MRender::LoadImageFromFile(DUI::GetSkinFolder() + file);
        m_nButtonWidth = width;
        m_nButtonHeight = height;
    }
};

class Tabs_InWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.hwnd(), nullptr);
        ASSERT_NE(IconStrip(), nullptr);
        tabs = host.Adopt(new MTabCtrl(&parent, 70, CRect(0, 0, 500, 300)));
    }
    // TearDown also runs after a fatal assertion, so a timer started by a test that returned early
    // is stopped before the fixture's members are destroyed.
    void TearDown() override { host.pm.KillMTimer(); }

    // n tabs with the icon strip and a page each (a page holds a swatch of its own colour).
    void AddPagedTabs(int n) {
        static const COLORREF colors[] = {RGB(200, 0, 0), RGB(0, 0, 200), RGB(0, 160, 0), RGB(160, 160, 0)};
        for (int i = 0; i < n; ++i) {
            // A page gets its rectangle once, from the control's rectangle at this moment minus 40
            // px at the top. Tests therefore set the control's size before calling this, and use a
            // strip height of 40 to match.
            CRect rc = tabs->GetRect();
            rc.top += 40;
            MControl* page = tabs->CreatePanel(L"MTabLayout", 100 + i, rc);
            // A failure here returns from the helper only, so the calling test would go on with
            // fewer tabs.
            ASSERT_NE(page, nullptr);
            page->AddControl(new Swatch(page, 200 + i, rc, colors[i % 4]));
            tabs->InsertItem(10 + i, L"tab", IconStrip(), page);
        }
    }
    // Gives one entry per tab in index order. Each tab must have a page, because the page pointer
    // is followed without a test for null.
    std::vector<bool> PagesShown() {
        std::vector<bool> shown;
        for (int i = 0; i < tabs->GetItemCount(); ++i)
            shown.push_back(tabs->GetItemInfo(i)->pPage->IsVisible() != FALSE);
        return shown;
    }

    HostWindow host{600, 400};
    lists_test::Parent parent;
    // The fixture does not delete this, since the control was handed to the host. A test that
    // removes the control sets the pointer to null.
    MTabCtrl* tabs = nullptr;
};

} // namespace

TEST_F(Tabs_InWindow, InsertionTakesFramesAndWidthsFromTheIcon) {
    // The -1 leaves the frame count to the control, which splits the 90 px strip into 3 frames of
    // 30 px. A width of 0 lets the tab follow the frame width.
    tabs->InsertItem(1, L"first", IconStrip(), nullptr, -1, 0);
    const TabItemInfo* first = tabs->GetItemInfo(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->nFrameCount, 3);
    EXPECT_EQ(first->nFrameWidth, 30);
    EXPECT_EQ(first->nFrameHeight, 20);
    EXPECT_EQ(first->rcItem.Width(), 30);

    // Every tab of a horizontal strip takes the fitted width, whatever its own width argument.
    tabs->InsertItem(2, L"second", IconStrip(), nullptr, -1, 50);
    // The requested 50 is not used: the second tab is 30 px wide and starts where the first one
    // ends.
    EXPECT_EQ(tabs->GetItemInfo(1)->rcItem, CRect(30, 0, 60, 20));
    EXPECT_EQ(tabs->GetItemInfo(0)->rcItem, CRect(0, 0, 30, 20));
}

TEST_F(Tabs_InWindow, SetItemWidthSharesTheStripBetweenTheBounds) {
    struct Case {
        int tabs, maxWidth, minWidth, expected;
    } cases[] = {
        {5, 120, 60, 100}, {10, 120, 60, 60}, {3, 120, 60, 120}, {7, 120, 0, 120}, {10, 120, 0, 120}};
    // The strip is 500 px wide. Five tabs get 500 / 5 = 100 each; ten would get 50 and are raised
    // to the minimum 60; three would get 166 and are cut to 120. With a minimum of 0 nothing is
    // shared out: seven and ten tabs keep the full 120.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tabs << " tabs, " << c.maxWidth << "/" << c.minWidth);
        // Deleting from the front keeps index 0 valid until the strip is empty, so every case
        // starts without tabs in the same control.
        while (tabs->GetItemCount() > 0)
            tabs->DeleteItem(0);
        for (int i = 0; i < c.tabs; ++i)
            tabs->InsertItem(i, L"t", nullptr, nullptr, -1, 40);
        tabs->SetItemWidth(c.maxWidth, c.minWidth, TRUE);
        for (int i = 0; i < c.tabs; ++i)
            EXPECT_EQ(tabs->GetItemInfo(i)->rcItem.Width(), c.expected);
        // The tabs touch one another, and they may run past the control: ten tabs of 120 px put
        // the last one at 1080 in a 500 px strip.
        EXPECT_EQ(tabs->GetItemInfo(c.tabs - 1)->rcItem.left, c.expected * (c.tabs - 1));
    }
}

TEST_F(Tabs_InWindow, APressSelectsOnceShowsOnlyItsPageAndIsNotConsumed) {
    tabs->SetTabCtrlHeight(40);
    AddPagedTabs(3);
    tabs->SetSelectItem(0);
    // Whatever the setup selection sent is dropped, so the lists below hold presses only.
    parent.notifications.clear();

    const TabItemInfo* third = tabs->GetItemInfo(2);
    const CPoint pt = third->rcItem.CenterPoint();
    host.Move(pt.x, pt.y);
    // The press is handed straight to the control to see its return value: FALSE although the
    // press did select the tab.
    EXPECT_EQ(tabs->OnLButtonDown(MK_LBUTTON, pt), FALSE);
    EXPECT_EQ(parent.Values(DUI::MNC_PRESSED), std::vector<UINT>{2});
    EXPECT_EQ(tabs->GetSelectItem(), 2);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, false, true}));

    // Through the window: the same tab again sends nothing.
    host.Move(pt.x + 1, pt.y);
    host.Press(pt.x + 1, pt.y);
    host.Release(pt.x + 1, pt.y);
    EXPECT_EQ(parent.Values(DUI::MNC_PRESSED), std::vector<UINT>{2});

    // And another tab through the window sends its index once.
    const CPoint second = tabs->GetItemInfo(1)->rcItem.CenterPoint();
    host.Move(second.x, second.y);
    host.Press(second.x, second.y);
    host.Release(second.x, second.y);
    // The list was not cleared in between, so it shows the whole sequence: 2 from the direct
    // press, nothing for the repeated one, then 1.
    EXPECT_EQ(parent.Values(DUI::MNC_PRESSED), (std::vector<UINT>{2, 1}));
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true, false}));
}

TEST_F(Tabs_InWindow, OnlyTabsTakeTheMouseInsideTheStrip) {
    tabs->SetTabCtrlHeight(40);
    AddPagedTabs(2);
    EXPECT_TRUE(tabs->OnCheckMouseResponse(0, CPoint(10, 10)));   // on tab 0
    // Two tabs of 30 px end at x = 60, so x = 300 is in the strip but on no tab.
    EXPECT_FALSE(tabs->OnCheckMouseResponse(0, CPoint(300, 10))); // empty strip
    EXPECT_TRUE(tabs->OnCheckMouseResponse(0, CPoint(300, 100))); // below the strip

    // A page lets the mouse through where it has no child.
    MTabLayout* page =
        static_cast<MTabLayout*>(tabs->CreatePanel(L"MTabLayout", 300, CRect(0, 40, 500, 300)));
    page->AddControl(new Swatch(page, 301, CRect(10, 50, 60, 100), RGB(1, 2, 3)));
    EXPECT_TRUE(page->OnCheckMouseResponse(0, CPoint(20, 60)));
    EXPECT_FALSE(page->OnCheckMouseResponse(0, CPoint(200, 200)));
}

TEST_F(Tabs_InWindow, HidingATabClosesTheGapAndDeletingTheSelectedLastReselectsSilently) {
    tabs->SetTabCtrlHeight(40);
    // The counter covers all living probes, so the test compares with this starting value. Each
    // page holds one probe, which makes the count show when a page is destroyed.
    const int alive = Probe::Alive();
    for (int i = 0; i < 3; ++i) {
        MControl* page = tabs->CreatePanel(L"MTabLayout", 100 + i, CRect(0, 40, 500, 300));
        page->AddControl(new Probe(page, 200 + i, CRect(0, 40, 50, 90)));
        tabs->InsertItem(10 + i, L"tab", IconStrip(), page);
    }
    EXPECT_EQ(tabs->GetItemInfo(2)->rcItem.left, 60);
    // A hidden tab keeps its index but gets an empty rectangle, and the third tab moves from 60 to
    // 30. Showing it again must restore the old positions.
    tabs->SetItemVisible(1, FALSE);
    EXPECT_TRUE(tabs->GetItemInfo(1)->rcItem.IsRectEmpty());
    EXPECT_EQ(tabs->GetItemInfo(2)->rcItem.left, 30);
    EXPECT_FALSE(tabs->GetItemVisible(1));
    tabs->SetItemVisible(1, TRUE);
    EXPECT_EQ(tabs->GetItemInfo(2)->rcItem.left, 60);

    tabs->SetSelectItem(2);
    parent.notifications.clear();
    EXPECT_EQ(Probe::Alive(), alive + 3);
    tabs->DeleteItem(2);
    EXPECT_EQ(tabs->GetItemCount(), 2);
    // The selected tab was the last one, so the selection falls back to index 1. Its page must be
    // shown as well, but the parent is not told, since no one pressed a tab.
    EXPECT_EQ(tabs->GetSelectItem(), 1);
    EXPECT_TRUE(parent.Values(DUI::MNC_PRESSED).empty());
    EXPECT_EQ(Probe::Alive(), alive + 2); // the deleted tab's page went with it
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true}));
}

TEST_F(Tabs_InWindow, SelectedTabShowsFrameOneAcrossAndFrameTwoDown) {
    tabs->SetTabCtrlHeight(40);
    for (int i = 0; i < 3; ++i)
        tabs->InsertItem(i, L"t", IconStrip(), nullptr);
    tabs->SetSelectItem(1);
    TestDib dib(600, 400);
    DrawInto(dib, tabs, 0xFF202020);
    // Icons sit 10 px below the strip's top, centred in their tab.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(15, 20), kRed));
    // Frame 1, the green one, marks the selected tab in a horizontal strip. The sample at x = 45
    // is the middle of the second tab, which covers 30 to 60.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(45, 20), kGreen));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(75, 20), kRed));
    EXPECT_EQ(Rgb(dib, 300, 20), 0x202020u); // the empty strip shows what lies behind

    MTabCtrl* down = host.Adopt(new MTabCtrl(&parent, 71, CRect(0, 0, 200, 300)));
    down->SetTabType(DUI::TAB_VERTICAL);
    down->SetTabCtrlHeight(30);
    for (int i = 0; i < 3; ++i)
        down->InsertItem(i, L"t", IconStrip(), nullptr);
    down->SetSelectItem(2);
    DrawInto(dib, down, 0xFF202020);
    const CRect third = down->GetItemInfo(2)->rcItem;
    // Two tabs of 30 px with a 1 px gap after each put the third at 2 * 31 = 62.
    EXPECT_EQ(third.top, 62); // a 1 px gap after each tab
    // A vertical strip uses frame 2, the blue one, for its selected tab; the other tabs stay on
    // frame 0.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(15, third.top + 10), kBlue));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(15, down->GetItemInfo(0)->rcItem.top + 10), kRed));
}

TEST_F(Tabs_InWindow, AnUnknownOrientationDrawsNothing) {
    tabs->SetTabCtrlHeight(40);
    tabs->InsertItem(1, L"t", IconStrip(), nullptr);
    // The cast forces a value that the control handles as neither horizontal nor vertical.
    // RefreshItems then lays the tabs out again under that type before anything is drawn.
    tabs->SetTabType(static_cast<DUI::TAB_TYPE>(2));
    tabs->RefreshItems();
    tabs->SetSelectItem(0);
    TestDib dib(600, 400);
    DrawInto(dib, tabs, 0xFF202020);
    // The mask drops the alpha byte, because GDI clears it on the pixels it touches and an
    // unchanged colour would otherwise count as different.
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0x202020; }), 0);
}

TEST_F(Tabs_InWindow, HoverHandsTheTabTextToTheManagerTooltip) {
    tabs->SetTabCtrlHeight(40);
    tabs->InsertItem(1, L"first tab", IconStrip(), nullptr);
    host.Move(10, 10);
    host.Move(12, 10);
    // The manager names the tab control's own id, 70, and not the id 1 given to the tab.
    EXPECT_EQ(host.pm.GetTooltipCtrlID(), 70);
    host.Move(300, 200); // off the strip
    EXPECT_NE(host.pm.GetTooltipCtrlID(), 70);
}

TEST_F(Tabs_InWindow, AHiddenTabsButtonIsNeitherDrawnNorPressed) {
    ASSERT_FALSE(
        VexilTest::WriteSkinStrip(L"tabs_button3.png", 10, 10, {0xFFFFFF00, 0xFF00FFFF, 0xFFFF00FF}).empty());
    ButtonTabs* strip = host.Adopt(new ButtonTabs(&parent, 72, CRect(0, 0, 500, 300)));
    strip->GiveButtons(L"tabs_button3.png", 10, 10);
    strip->SetTabCtrlHeight(40);
    for (int i = 0; i < 3; ++i)
        strip->InsertItem(i, L"t", IconStrip(), nullptr);
    // The button sits 3 px from the tab's right edge, 6 px down.
    EXPECT_EQ(strip->GetItemInfo(2)->rcButton, CRect(77, 6, 87, 16));
    TestDib dib(600, 400);
    DrawInto(dib, strip, 0xFF202020);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(81, 10), 0xFFFFFF00));

    strip->SetItemVisible(2, FALSE);
    DrawInto(dib, strip, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 81, 10), 0x202020u);
    // The hidden tab's button is tried at the place where it was last drawn. A button rectangle
    // left over from the earlier layout would still react to the move and the press.
    strip->OnMouseMove(0, CPoint(81, 10));
    EXPECT_EQ(strip->GetItemInfo(2)->nButtonState, 0);
    parent.notifications.clear();
    strip->OnLButtonDown(MK_LBUTTON, CPoint(81, 10));
    EXPECT_TRUE(parent.Values(DUI::MNC_PARTCLICKED).empty());

    // A shown tab's button takes the press.
    strip->OnLButtonDown(MK_LBUTTON, CPoint(51, 10));
    // The second tab covers 30 to 60 and its button 47 to 57, so x = 51 hits it. The notification
    // carries the tab's index, and the pressed button goes to state 2.
    EXPECT_EQ(parent.Values(DUI::MNC_PARTCLICKED), std::vector<UINT>{1});
    EXPECT_EQ(strip->GetItemInfo(1)->nButtonState, 2);
}

TEST_F(Tabs_InWindow, HandDrivenSlidePushesTheOldPageOutAndTheNewOneIn) {
    tabs->SetRect(CRect(0, 0, 200, 150));
    tabs->SetTabCtrlHeight(40);
    AddPagedTabs(2);
    tabs->EnableAnimateChangeTab(TRUE);
    // Animation is already on, but the first selection has no page to push out and must take
    // effect at once.
    tabs->SetSelectItem(0);
    EXPECT_FALSE(tabs->IsSliding()); // no previous page
    tabs->SetSelectItem(1);
    ASSERT_TRUE(tabs->IsSliding());

    TestDib dib(300, 200);
    tabs->OnTimer();
    // After 40 px of 200 the old page covers x up to 160 and the new one the rest, so x = 20 and x
    // = 170 fall on different pages.
    tabs->OnTimer(); // 2 steps of 20 px
    DrawInto(dib, tabs, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 20, 100), 0xC80000u);  // the old page, pushed left
    EXPECT_EQ(Rgb(dib, 170, 100), 0x0000C8u); // the new page entering from the right
    // Seven more steps make nine, or 180 px: the old page keeps only the first 20 px. The slide
    // must still be running, and the tenth step completes the 200 px and ends it.
    for (int i = 0; i < 7; ++i)
        tabs->OnTimer();
    DrawInto(dib, tabs, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 10, 100), 0xC80000u);
    EXPECT_EQ(Rgb(dib, 100, 100), 0x0000C8u);
    EXPECT_TRUE(tabs->IsSliding());
    tabs->OnTimer();
    EXPECT_FALSE(tabs->IsSliding());
    DrawInto(dib, tabs, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 10, 100), 0x0000C8u);
    EXPECT_EQ(PagesShown(), (std::vector<bool>{false, true}));

    // Back to the first tab: the reverse direction.
    tabs->SetSelectItem(0);
    // One step brings in 20 px of the first page from the left, so x = 5 shows it while x = 100
    // still shows the page that is leaving.
    tabs->OnTimer();
    DrawInto(dib, tabs, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 5, 100), 0xC80000u);   // the earlier page enters from the left
    EXPECT_EQ(Rgb(dib, 100, 100), 0x0000C8u); // the later one leaves to the right

    // A slide whose page went away draws nothing of the pages.
    tabs->GetItemInfo(0)->pPage = nullptr;
    DrawInto(dib, tabs, 0xFF202020);
    EXPECT_EQ(Rgb(dib, 100, 100), 0x202020u);
}

TEST_F(Tabs_InWindow, RealTicksEndTheSlideAlsoWhenTheControlIsNarrow) {
    // At 200 px a step is 20 px, a tenth of the width. A tenth of 5 is 0 in whole numbers, and a
    // slide that advanced by 0 would never end, hence the narrow case.
    for (int width : {200, 5}) {
        SCOPED_TRACE(width);
        while (tabs->GetItemCount() > 0)
            tabs->DeleteItem(0);
        tabs->SetRect(CRect(0, 0, width, 150));
        tabs->SetTabCtrlHeight(40);
        AddPagedTabs(2);
        tabs->EnableAnimateChangeTab(TRUE);
        // The control is registered for ticks and the manager's timer started before the
        // selection, so the slide is driven by the timer alone and not by direct OnTimer calls.
        tabs->SetRunTimer(TRUE);
        tabs->AddMTimer();
        host.pm.SetMTimer(10);
        tabs->SetSelectItem(0);
        tabs->SetSelectItem(1);
        ASSERT_TRUE(tabs->IsSliding());
        // Ticks arrive through the message queue, so the test has to pump messages while it waits.
        // The limit of ten seconds turns a stuck slide into a failure instead of a hang.
        EXPECT_TRUE(VexilTest::PumpUntil([&] { return !tabs->IsSliding(); }, 10000));
        host.pm.KillMTimer();
    }
}

TEST_F(Tabs_InWindow, BadInputChangesNothing) {
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    {
        tabs->SetTabCtrlHeight(40);
        tabs->InsertItem(1, nullptr, nullptr, nullptr);                // no text, no icon
        tabs->InsertItem(2, L"missing", L"no_such_icon.png", nullptr); // a file that is not there
        tabs->InsertItem(3, L"zero", IconStrip(), nullptr, 0);         // no frames: no icon
        tabs->InsertItem(4, L"minus", IconStrip(), nullptr, -5);
        // Unusable icons do not stop the insertion: all four tabs exist, each with no icon and a
        // frame width of 0.
        EXPECT_EQ(tabs->GetItemCount(), 4);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(tabs->GetItemInfo(i)->pIcon, nullptr) << i;
            EXPECT_EQ(tabs->GetItemInfo(i)->nFrameWidth, 0) << i;
        }
        EXPECT_TRUE(tabs->GetItemInfo(0)->strText.IsEmpty());

        tabs->SetSelectItem(1);
        parent.notifications.clear();
        // The valid indexes are 0 to 3, so 4 is the first one past the end. 0x7FFFFFFF is the
        // largest int, which would overflow in a check that adds one to the index.
        for (int index : {-2, 4, 1000, 0x7FFFFFFF}) {
            SCOPED_TRACE(index);
            EXPECT_EQ(tabs->GetItemInfo(index), nullptr);
            EXPECT_EQ(tabs->GetItemVisible(index), 0);
            EXPECT_EQ(tabs->GetItemID(index), 0);
            EXPECT_FALSE(tabs->SetItemText(index, L"x"));
            tabs->SetItemVisible(index, FALSE);
            tabs->DeleteItem(index);
            tabs->SetTabTooltip(index, L"x");
            // A refused selection returns the current index, 1, and leaves it in place.
            EXPECT_EQ(tabs->SetSelectItem(index), 1);
        }
        // -1 is kept out of the loop because it has a meaning of its own: GetSelectItem returns it
        // when no tab is selected, as the end of this block shows.
        EXPECT_EQ(tabs->GetItemInfo(-1), nullptr);
        EXPECT_EQ(tabs->GetItemCount(), 4);
        EXPECT_EQ(tabs->GetSelectItem(), 1);
        EXPECT_TRUE(parent.notifications.empty());

        // The names must match exactly. Null, an empty name, another class, wrong case and a
        // trailing space all give null, and the unchanged child count shows that no half-made page
        // stays behind.
        const size_t children = tabs->GetControls()->size();
        for (const wchar_t* name :
             {static_cast<const wchar_t*>(nullptr), L"", L"MTabCtrl", L"mtablayout", L"MTabLayout "})
            EXPECT_EQ(tabs->CreatePanel(name, 5, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(tabs->GetControls()->size(), children);

        TestDib dib(600, 400);
        DrawInto(dib, tabs, 0xFF202020);
        // Two of the tabs have their icon refused and one names a missing file, yet all three have
        // text, so this also shows that a tab without an icon draws no text.
        EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0x202020; }), 0);
        while (tabs->GetItemCount() > 0)
            tabs->DeleteItem(0);
        EXPECT_EQ(tabs->GetSelectItem(), -1);
    }
    // The control is removed before the handles are counted again, and the block above has already
    // ended the bitmap's life, so neither can hide or cause a difference.
    host.pm.RemoveControl(tabs);
    tabs = nullptr;
    EXPECT_EQ(VexilTest::DescribeChange(before, VexilTest::CountHandles()), "");
}

TEST(Tabs_Factory, BothFactoriesBuildTheTabClasses) {
    HostWindow host;
    Recorder parent;
    DUI::MPanel* panel = host.Adopt(new DUI::MPanel(&parent, 1, CRect(0, 0, 100, 100)));
    for (const wchar_t* name : {L"MTabCtrl", L"MTabLayout"}) {
        SCOPED_TRACE(name);
        MControl* top = host.pm.CreateControl(&parent, name, 2, CRect(0, 0, 50, 50));
        MControl* inside = panel->CreateControl(name, 3, CRect(0, 0, 50, 50));
        ASSERT_NE(top, nullptr);
        ASSERT_NE(inside, nullptr);
        const bool isTabs = std::wstring(name) == L"MTabCtrl";
        // The class is checked crosswise: each factory must build its checked class for the
        // matching name and something else for the other. The manager is checked for MTabCtrl, the
        // panel for MTabLayout.
        EXPECT_EQ(dynamic_cast<MTabCtrl*>(top) != nullptr, isTabs);
        EXPECT_EQ(dynamic_cast<MTabLayout*>(inside) != nullptr, !isTabs);
    }
}

TEST_F(Tabs_InWindow, PagesRepaintThroughTheTabControlAndADisabledVerticalStripShowsItsFirstTab) {
    tabs->SetTabCtrlHeight(40);
    AddPagedTabs(2);
    tabs->SetSelectItem(1);
    const int before = parent.updates;
    MControl* page = tabs->GetItemInfo(1)->pPage;
    page->SetRect(CRect(0, 50, 500, 300)); // the page asks its parent, the tab control
    EXPECT_GT(parent.updates, before);
    // The page shrinks from a top of 40 to 50, but the update covers the old rectangle, so the 10
    // px it no longer occupies are repainted too.
    EXPECT_EQ(parent.lastUpdate, CRect(0, 40, 500, 300));

    MTabCtrl* down = host.Adopt(new MTabCtrl(&parent, 73, CRect(0, 0, 100, 300)));
    down->SetTabType(DUI::TAB_VERTICAL);
    down->SetTabCtrlHeight(30);
    for (int i = 0; i < 3; ++i)
        down->InsertItem(i, L"t", IconStrip(), nullptr);
    down->SetEnabled(FALSE);
    // The layout is refreshed after disabling, and only then are the rectangles read: the first
    // tab keeps its 30 x 30 place and the others become empty.
    down->RefreshItemData();
    EXPECT_EQ(down->GetItemInfo(0)->rcItem, CRect(0, 0, 30, 30));
    EXPECT_TRUE(down->GetItemInfo(1)->rcItem.IsRectEmpty());
    EXPECT_TRUE(down->GetItemInfo(2)->rcItem.IsRectEmpty());
    // In an enabled strip the second tab would cover y from 31 to 61, so this point would be on
    // it.
    EXPECT_FALSE(down->OnCheckMouseResponse(0, CPoint(15, 45)));
}

TEST_F(Tabs_InWindow, RawWindowMessagesReachTheShownPageOnly) {
    tabs->SetTabCtrlHeight(40);
    RawListener* listeners[2] = {};
    for (int i = 0; i < 2; ++i) {
        MControl* page = tabs->CreatePanel(L"MTabLayout", 100 + i, CRect(0, 40, 500, 300));
        ASSERT_NE(page, nullptr);
        listeners[i] = new RawListener(page, 200 + i, CRect(10, 50, 200, 100));
        page->AddControl(listeners[i]);
        tabs->InsertItem(10 + i, L"tab", IconStrip(), page);
    }
    tabs->SetSelectItem(1);

    // Typed keys reach a rich edit on a page this way only.
    ::SendMessageW(host.hwnd(), WM_CHAR, L'v', 1);
    EXPECT_EQ(listeners[1]->raw, std::vector<UINT>{WM_CHAR});
    EXPECT_TRUE(listeners[0]->raw.empty());

    // Hiding the tab control must cut off the selected page as well, although the page itself was
    // not hidden. The list therefore still holds only the first character message.
    tabs->SetVisible(FALSE);
    ::SendMessageW(host.hwnd(), WM_CHAR, L'x', 1);
    EXPECT_EQ(listeners[1]->raw, std::vector<UINT>{WM_CHAR});
}
