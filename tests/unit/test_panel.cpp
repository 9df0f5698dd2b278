// MPanel: content extent and bars, point translation, the wheel, repaint requests, notifications.
#include <atomic>
#include <thread>

#include "MArea.h"
#include "MCodes.h"
#include "MPanel.h"
#include "TestSupport.h"
#include "test_panel_support.h"

using DUI::MControl;
using DUI::MPanel;
using DUI::MScroll;
using panel_test::HostWindow;
using panel_test::Probe;
using panel_test::RawListener;
using panel_test::Recorder;

namespace {

MScroll* VBar(MPanel* panel) {
    return static_cast<MScroll*>(panel->GetScrollVertical());
}

MScroll* HBar(MPanel* panel) {
    return static_cast<MScroll*>(panel->GetScrollHorizontal());
}

// A child appended to the panel's list as a subclass or an application would, followed by a new layout.
Probe* AddChild(MPanel* panel, UINT id, CRect rc) {
    Probe* child = new Probe(panel, id, rc);
    panel->GetControls()->push_back(child);
    if (panel->GetManager())
        child->SetManager(panel->GetManager());
    panel->SetRect(panel->GetRect());
    return child;
}

// A panel at (20, 10) of 200 x 100 as the only control of a window.
class Panel_InWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(host.hwnd(), nullptr);
        panel = host.Adopt(new MPanel(&parent, 50, CRect(20, 10, 220, 110)));
    }

    HostWindow host;
    Recorder parent;
    MPanel* panel = nullptr;
};

} // namespace

TEST(Panel_Extent, BarsAppearForContentBeyondThePanelAndHideWhenItFits) {
    Recorder parent;
    MPanel panel(&parent, 50, CRect(20, 10, 220, 110));
    EXPECT_FALSE(VBar(&panel)->IsVisible());
    EXPECT_FALSE(HBar(&panel)->IsVisible());
    EXPECT_EQ(VBar(&panel)->GetRect(), CRect(215, 10, 220, 110));
    EXPECT_EQ(HBar(&panel)->GetRect(), CRect(20, 105, 220, 110));
    EXPECT_EQ(panel.GetControl(DUI::MID_VSCROLL), panel.GetScrollVertical());
    EXPECT_EQ(panel.GetControl(DUI::MID_HSCROLL), panel.GetScrollHorizontal());

    Probe* child = AddChild(&panel, 60, CRect(20, 10, 120, 260));
    EXPECT_TRUE(VBar(&panel)->IsVisible());
    EXPECT_FALSE(HBar(&panel)->IsVisible());
    EXPECT_EQ(panel.GetVirtualHeight(), 250);
    EXPECT_EQ(VBar(&panel)->GetScrollMaxRange(), 250);

    child->SetRect(CRect(20, 10, 420, 60)); // now wide and short
    panel.SetRect(panel.GetRect());
    EXPECT_FALSE(VBar(&panel)->IsVisible());
    EXPECT_TRUE(HBar(&panel)->IsVisible());
    EXPECT_EQ(HBar(&panel)->GetScrollMaxRange(), 400);

    // Moving the panel lays its bars out again.
    panel.SetRect(CRect(0, 0, 300, 200));
    EXPECT_EQ(VBar(&panel)->GetRect(), CRect(295, 0, 300, 200));
    EXPECT_EQ(HBar(&panel)->GetRect(), CRect(0, 195, 300, 200));
}

TEST(Panel_Offset, IsComputedIn64BitsForLargeContent) {
    Recorder parent;
    MPanel panel(&parent, 50, CRect(0, 0, 200, 100));
    AddChild(&panel, 60, CRect(0, 0, 100, 100000));
    ASSERT_EQ(VBar(&panel)->GetScrollMaxRange(), 100000);
    VBar(&panel)->SetScrollCurrentPos(99000);
    ASSERT_EQ(VBar(&panel)->GetScrollCurrentPos(), 99000);

    // (100000 - 100) x 99000 / 100000: the product does not fit in 32 bits.
    EXPECT_EQ(panel.GetVerticalContentOffset(), 98901);
    CPoint pt(10, 10);
    EXPECT_TRUE(panel.OnMousePointChange(pt));
    EXPECT_EQ(pt, CPoint(10, 10 + 98901));

    VBar(&panel)->SetScrollCurrentPos(100000);
    EXPECT_EQ(panel.GetVerticalContentOffset(), 100000 - 100);
}

TEST(Panel_Offset, FittingContentIsNeverShiftedWhereverTheBarWasLeft) {
    Recorder parent;
    MPanel panel(&parent, 50, CRect(0, 0, 200, 100));
    Probe* child = AddChild(&panel, 60, CRect(0, 0, 100, 50));
    // Content that fits leaves the position where it was: it is not pushed to the range.
    EXPECT_EQ(VBar(&panel)->GetScrollCurrentPos(), 0);

    child->SetRect(CRect(0, 0, 100, 250));
    panel.SetRect(panel.GetRect());
    EXPECT_EQ(panel.GetVerticalContentOffset(), 0);
    VBar(&panel)->SetScrollCurrentPos(200);
    EXPECT_EQ(panel.GetVerticalContentOffset(), 120);

    child->SetRect(CRect(0, 0, 100, 50));
    panel.SetRect(panel.GetRect());
    EXPECT_FALSE(VBar(&panel)->IsVisible());
    EXPECT_LE(VBar(&panel)->GetScrollCurrentPos(), VBar(&panel)->GetScrollMaxRange());
    EXPECT_EQ(panel.GetVerticalContentOffset(), 0);
    CPoint pt(10, 10);
    EXPECT_FALSE(panel.OnMousePointChange(pt));
    EXPECT_EQ(pt, CPoint(10, 10));

    panel.SetEnableScroll(FALSE);
    child->SetRect(CRect(0, 0, 100, 250));
    panel.SetRect(panel.GetRect());
    EXPECT_FALSE(panel.OnMousePointChange(pt));
    EXPECT_EQ(pt, CPoint(10, 10));
}

// Bar at 125 of 250 in a panel 100 high: the content is shifted by 75. A press reaches the child at the
// translated point; the bar gets the point as it came (a press above its thumb moves it up).
TEST_F(Panel_InWindow, PressReachesTheChildAtTheContentPointAndTheBarUntranslated) {
    Probe* child = AddChild(panel, 60, CRect(20, 10, 200, 260));
    VBar(panel)->SetScrollCurrentPos(125);
    ASSERT_EQ(panel->GetVerticalContentOffset(), 75);

    host.Click(50, 20);
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(child->lastPress, CPoint(50, 20 + 75));

    const CRect thumb = VBar(panel)->GetThumbRect();
    ASSERT_GT(thumb.top, 20);
    host.Click(217, 20); // on the bar, above its thumb; shifted it would be below
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(parent.Values(DUI::MNC_POSCHANGED), (std::vector<UINT>{0}));
    ASSERT_FALSE(parent.notifications.empty());
    EXPECT_EQ(parent.notifications.back().id, DUI::MID_VSCROLL);
}

// Ten notches move the position by the line step each and ask for repaints; at the range a notch is still
// taken but changes nothing. The wheel sends no position notification.
TEST_F(Panel_InWindow, WheelStepsByTheLineAndClampsAtTheRange) {
    AddChild(panel, 60, CRect(20, 10, 200, 260)); // range 250
    const int x = 210, y = 50;                    // beside the child, left of the bar
    host.Move(x, y);
    for (int notch = 1; notch <= 10; ++notch) {
        const int updates = parent.updates;
        host.Wheel(x, y, true);
        EXPECT_EQ(VBar(panel)->GetScrollCurrentPos(), 10 * notch);
        EXPECT_GT(parent.updates, updates);
    }
    for (int notch = 0; notch < 15; ++notch)
        host.Wheel(x, y, true);
    EXPECT_EQ(VBar(panel)->GetScrollCurrentPos(), 250);

    const int updates = parent.updates;
    POINT screen = {x, y};
    ClientToScreen(host.hwnd(), &screen);
    EXPECT_EQ(
        SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y)),
        1);
    EXPECT_EQ(VBar(panel)->GetScrollCurrentPos(), 250);
    EXPECT_EQ(parent.updates, updates);

    host.Wheel(x, y, false);
    EXPECT_EQ(VBar(panel)->GetScrollCurrentPos(), 240);
    EXPECT_TRUE(parent.Values(DUI::MNC_POSCHANGED).empty());
}

TEST_F(Panel_InWindow, WheelIsNotTakenWhenTheContentFits) {
    AddChild(panel, 60, CRect(20, 10, 200, 110)); // exactly as high as the panel
    host.Move(210, 50);
    POINT screen = {210, 50};
    ClientToScreen(host.hwnd(), &screen);
    EXPECT_EQ(
        SendMessageW(host.hwnd(), WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y)),
        0);
    EXPECT_EQ(VBar(panel)->GetScrollCurrentPos(), 0);
}

// A child's repaint request invalidates the panel's whole rectangle, re-renders the later children that
// overlap the request, and is not passed to the panel's parent.
TEST_F(Panel_InWindow, ChildRepaintInvalidatesTheWholePanel) {
    Probe* a = AddChild(panel, 61, CRect(30, 20, 60, 40));
    Probe* b = AddChild(panel, 62, CRect(40, 30, 80, 50));
    Probe* c = AddChild(panel, 63, CRect(100, 60, 120, 80));
    for (MControl* child : {static_cast<MControl*>(a), static_cast<MControl*>(b), static_cast<MControl*>(c)})
        child->SetUpdate(TRUE, 0);
    UpdateWindow(host.hwnd());
    ValidateRect(host.hwnd(), nullptr);
    const int parentUpdates = parent.updates;

    a->UpdateControl(TRUE, FALSE);
    EXPECT_FALSE(a->GetUpdate());
    EXPECT_FALSE(b->GetUpdate());
    EXPECT_TRUE(c->GetUpdate());
    RECT dirty = {};
    ASSERT_TRUE(GetUpdateRect(host.hwnd(), &dirty, FALSE));
    EXPECT_EQ(CRect(dirty), CRect(20, 10, 220, 110));
    EXPECT_EQ(parent.updates, parentUpdates);
}

// Ticks ask for repaints from the multimedia-timer thread while the window's thread changes the child list.
TEST_F(Panel_InWindow, RepaintRequestsFromAnotherThreadWhileChildrenComeAndGo) {
    Probe* ticking = AddChild(panel, 60, CRect(30, 20, 60, 40));
    std::atomic<bool> stop{false};
    std::thread timerLike([&] {
        while (!stop)
            ticking->UpdateControl(TRUE, FALSE);
    });
    for (int i = 0; i < 300; ++i) {
        MControl* extra = panel->CreateControl(L"CArea", 100 + i, CRect(30, 20, 70, 60));
        ASSERT_NE(extra, nullptr);
        if (i % 2)
            panel->RemoveControl(extra);
    }
    stop = true;
    timerLike.join();
    EXPECT_EQ(panel->GetControls()->size(), 3u + 150u);
}

TEST(Panel_Messages, NotificationsClimbUnchangedThroughNestedPanels) {
    Recorder parent;
    MPanel outer(&parent, 50, CRect(0, 0, 300, 300));
    MPanel* inner = new MPanel(&outer, 51, CRect(0, 0, 200, 100));
    outer.GetControls()->push_back(inner);
    Probe* child = AddChild(inner, 70, CRect(0, 0, 100, 400));

    child->SendMessageW(DUI::MNC_CLICKED, 3, 4);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].id, 70u);
    EXPECT_EQ(parent.notifications[0].code, DUI::MNC_CLICKED);
    EXPECT_EQ(parent.notifications[0].wParam, 3u);
    EXPECT_EQ(parent.notifications[0].lParam, 4);

    // The inner panel's own bar reports its moves the same way.
    ASSERT_NE(VBar(inner)->MoveRange(20), 0);
    ASSERT_EQ(parent.notifications.size(), 2u);
    EXPECT_EQ(parent.notifications[1].id, DUI::MID_VSCROLL);
    EXPECT_EQ(parent.notifications[1].code, DUI::MNC_POSCHANGED);
    EXPECT_EQ(parent.notifications[1].wParam, static_cast<UINT>(VBar(inner)->GetScrollCurrentPos()));
}

TEST(Panel_Enable, DisablingReachesEveryChildAndReRendersTheVisibleOnes) {
    Recorder parent;
    MPanel panel(&parent, 50, CRect(0, 0, 200, 100));
    Probe* shown = AddChild(&panel, 60, CRect(0, 0, 50, 50));
    Probe* hidden = AddChild(&panel, 61, CRect(60, 0, 100, 50));
    hidden->SetVisible(FALSE, FALSE);
    shown->SetUpdate(TRUE, 0);
    hidden->SetUpdate(TRUE, 0);

    panel.SetEnabled(FALSE);
    EXPECT_FALSE(shown->IsEnabled());
    EXPECT_FALSE(hidden->IsEnabled());
    EXPECT_FALSE(panel.GetScrollVertical()->IsEnabled());
    EXPECT_FALSE(shown->GetUpdate());
    EXPECT_TRUE(hidden->GetUpdate());
}

// A hidden panel's children are not shown: raw window messages (a right click's context menu, typed keys)
// pass them by, or a rich edit on a hidden page would answer a click on the page shown over it.
TEST_F(Panel_InWindow, RawWindowMessagesPassAHiddenPanelBy) {
    auto* child = new RawListener(panel, 60, CRect(30, 20, 120, 80));
    panel->AddControl(child);
    const LPARAM screenPoint = MAKELPARAM(50, 40);
    ::SendMessageW(host.hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.hwnd()), screenPoint);
    EXPECT_EQ(child->raw, std::vector<UINT>{WM_CONTEXTMENU});

    panel->SetVisible(FALSE);
    ::SendMessageW(host.hwnd(), WM_CONTEXTMENU, reinterpret_cast<WPARAM>(host.hwnd()), screenPoint);
    ::SendMessageW(host.hwnd(), WM_CHAR, L'v', 1);
    EXPECT_EQ(child->raw, std::vector<UINT>{WM_CONTEXTMENU});
}
