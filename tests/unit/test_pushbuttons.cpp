// The stand-alone push buttons: the order of click and repaint, the help bubble's owner, the count-down of
// CTimerButton (its start moved back instead of waiting), the download bar and the upgrade badge.
#include <gtest/gtest.h>

#include <climits>

#include "MAirBladder.h"
#include "MButton.h"
#include "MPushButton.h"
#include "test_buttons_support.h"
#include "test_input_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;
using InputTest::AddTopLevel;

namespace {

// kIn is the centre of kRc: (20 + 120) / 2 = 70 and (20 + 50) / 2 = 35.
const CRect kRc(20, 20, 120, 50);
const CPoint kIn(70, 35);

// A window whose controls have the log as their parent, so that a test can read what they send.
// The log's next is set in the constructor body, when both members exist, and leads on to the
// window's own parent object.
struct PushWindow {
    LogParent log; // outlives the window, whose controls report to it until they are gone
    InputTest::Window w;
    PushWindow() { log.next = &w.parent; }
    template <class T> T* Add(UINT id, CRect rc) { return AddTopLevel<T>(w.pm(), &log, id, rc); }
    void Click(CPoint pt) {
        w.Move(pt.x, pt.y);
        w.Down(pt.x, pt.y);
        w.Up(pt.x, pt.y);
    }
};

// Returns what one press and release cause. The mouse moves onto the button first and the log is
// cleared after that, so the hover leaves nothing in the trace.
template <class T> std::string ClickTrace() {
    PushWindow pw;
    pw.Add<T>(1, kRc);
    pw.w.Move(kIn.x, kIn.y);
    pw.log.Clear();
    pw.w.Down(kIn.x, kIn.y);
    pw.w.Up(kIn.x, kIn.y);
    return pw.log.Trace();
}

// Age() moves the start of the count back, which has the same effect as waiting that long. It has
// to follow SetRun(TRUE), because each new run sets a new start and would discard the shift.
class Timer : public DUI::CTimerButton {
public:
    using CTimerButton::CTimerButton;
    void Age(DWORD ms) { m_startTick -= ms; }
    BOOL Tick() { return OnControlTimer(); }
};

} // namespace

TEST(Push_Order, TextButtonClicksBeforeItsRepaintTheOthersAfter) {
    // Digits in the trace are codes sent to the parent, 1 on the press and 2 on the click, and r
    // is a repaint request. "1r2r" thus has the click ahead of the second repaint, "1rr2" behind
    // it.
    EXPECT_EQ(ClickTrace<DUI::CTextButton>(), "1r2r");
    EXPECT_EQ(ClickTrace<DUI::CIconButton>(), "1rr2");
    EXPECT_EQ(ClickTrace<DUI::CTimerButton>(), "1rr2");
    EXPECT_EQ(ClickTrace<DUI::UpgradeButton>(), "1rr2");
    EXPECT_EQ(ClickTrace<DUI::DownloadButton>(), "1rr2");
}

TEST(Push_Help, BubbleOwnedByTheButtonHiddenWhenLeft) {
    PushWindow pw;
    auto* help = pw.Add<DUI::CHelpButton>(7, kRc);
    help->SetTitle(L"What this does");
    pw.Click(kIn);
    EXPECT_TRUE(pw.log.Codes().empty()) << "the help button sends nothing";
    DUI::MAirBladder* bubble = pw.w.pm().GetAirBladder();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(::IsWindowVisible(bubble->GetSafeHwnd()));
    EXPECT_EQ(bubble->GetText(), CString(L"What this does"));
    pw.w.Move(250, 150);
    EXPECT_FALSE(::IsWindowVisible(bubble->GetSafeHwnd()));

    // Another owner's bubble stays when a help button of another id is left; id 0 hides any bubble.
    pw.w.pm().ShowAirBladder(TRUE, 99);
    // The handler is called directly with a point outside the button. The bubble now belongs to 99
    // and this button's id is 7, so leaving it must not hide the bubble.
    help->OnMouseMove(0, CPoint(250, 150));
    EXPECT_TRUE(::IsWindowVisible(bubble->GetSafeHwnd()));
    auto* anonymous = pw.Add<DUI::CHelpButton>(0, CRect(150, 20, 200, 50));
    anonymous->SetTitle(L"x");
    anonymous->OnMouseMove(0, CPoint(250, 150));
    EXPECT_FALSE(::IsWindowVisible(bubble->GetSafeHwnd()));
}

TEST(Push_Timer, CountDownTextAndInkWidth) {
    PaintTest::Host host(300, 120);
    PaintTest::FrameDib dib(300, 120);
    auto* t = host.pm().Add(new Timer(host.face(), 1, CRect(10, 10, 150, 40), L"Retry"));
    // A plain button with the fixed title "Retry(10s)" serves as the measure, so the test needs no
    // pixel width that would depend on the font.
    auto* ref = host.pm().Add(new DUI::MButton(host.face(), 2, CRect(10, 60, 150, 90), L"Retry(10s)"));
    EXPECT_EQ(t->GetShownText(), CString(L"Retry"));
    EXPECT_TRUE(t->SetRun(TRUE));
    EXPECT_EQ(t->GetShownText(), CString(L"Retry(10s)"));
    PaintTest::Render(host, dib);
    // Width in pixels from the leftmost to the rightmost near-white pixel in the 30 rows below
    // top. Without ink, hi stays below lo and the result is 0; subtracting the start values would
    // overflow an int.
    auto inkWidth = [&](int top) {
        int lo = INT_MAX, hi = INT_MIN;
        for (int y = top; y < top + 30; ++y)
            for (int x = 10; x < 150; ++x)
                if (VexilTest::NearColor(dib.Pixel(x, y), 0xFFFFFFFF, 90)) {
                    lo = std::min(lo, x);
                    hi = std::max(hi, x);
                }
        return hi >= lo ? hi - lo + 1 : 0;
    };
    // Without this check, two buttons with no text at all would both measure 0 and pass the
    // comparison below.
    ASSERT_GT(inkWidth(60), 20);
    EXPECT_NEAR(inkWidth(10), inkWidth(60), 3) << "the title is as wide as \"Retry(10s)\"";
    // 1.5 s gone leave 8.5 s, shown as 9. The text would change at 2 s, so a slow run has half a
    // second to spare.
    t->Age(1500);
    EXPECT_EQ(t->GetShownText(), CString(L"Retry(9s)"));
    t->Age(30000);
    EXPECT_EQ(t->GetShownText(), CString(L"Retry(0s)")) << "never below 0 without a tick";
    (void)ref;
}

TEST(Push_Timer, ClicksOnceAtTheNextTickAfterTenSecondsAndStops) {
    LogParent log;
    Timer t(&log, 1, kRc, L"Retry");
    t.SetRun(TRUE);
    EXPECT_TRUE(t.Tick());
    EXPECT_TRUE(log.Codes().empty());
    t.Age(10500);
    // The first tick finds the ten seconds over and clicks. The second one shows that the stopped
    // count does not click again.
    t.Tick();
    t.Tick();
    EXPECT_EQ(log.Codes(), (std::vector<UINT>{DUI::MNC_CLICKED}));
    EXPECT_FALSE(t.IsRunning());

    // A click at 4 s: one click, none later.
    log.Clear();
    PushWindow pw;
    auto* b = pw.Add<Timer>(2, kRc);
    b->SetRun(TRUE);
    b->Age(4000);
    pw.Click(kIn);
    // 4 s and 7 s make 11 s, enough for an automatic click if the count still ran. The mouse click
    // has ended it, so the tick adds no code.
    b->Age(7000);
    b->Tick();
    EXPECT_EQ(pw.log.Codes(), (std::vector<UINT>{DUI::MNC_PRESSED, DUI::MNC_CLICKED}));
    EXPECT_FALSE(b->IsRunning());
    EXPECT_FALSE(b->SetControlFocus(TRUE) == FALSE);

    // Disabled: SetRun changes nothing.
    b->SetEnabled(FALSE);
    EXPECT_FALSE(b->SetRun(TRUE));
    EXPECT_FALSE(b->IsRunning());
}

namespace {
// Starts a new count from its click handler.
class Restarter : public DUI::MObject {
public:
    Timer* timer = nullptr;
    int clicks = 0;
    // Only the first click starts a new count. A second click would still be counted, so the test
    // would see it in clicks.
    LONG OnBaseMessage(UINT, UINT code, UINT, LONG) override {
        if (code == DUI::MNC_CLICKED && ++clicks == 1)
            timer->SetRun(TRUE);
        return 0;
    }
};
} // namespace

TEST(Push_Timer, RestartFromTheHandlerRuns) {
    Restarter parent;
    Timer t(&parent, 1, kRc, L"Retry");
    // The timer needs its parent at construction and the parent needs the timer, so this pointer
    // can be set only now, before any tick.
    parent.timer = &t;
    t.SetRun(TRUE);
    t.Age(11000);
    // The click handler runs inside this tick. A stop carried out after the handler returned would
    // switch off the count it has just started.
    t.Tick();
    EXPECT_EQ(parent.clicks, 1);
    EXPECT_TRUE(t.IsRunning()) << "the handler's SetRun(TRUE) stands";
    EXPECT_EQ(t.GetShownText(), CString(L"Retry(10s)"));
}

TEST(Push_Download, BarTextAndTitleFrames) {
    VexilTest::WriteSkinStrip(L"download.png", 40, 20, {kNormal, kHover, kPressed, kDisabled});
    PaintTest::Host host(300, 100);
    PaintTest::FrameDib dib(300, 100);
    const CRect rc(0, 10, 200, 40);
    auto* d = host.pm().Add(new DUI::DownloadButton(host.face(), 1, rc, L"Get"));
    ASSERT_TRUE(d->SetImage(L"download.png", 4));
    d->SetDownloadProcess(42);
    PaintTest::Render(host, dib);
    // 42 % of 200 px is 84 px, so x = 40 is in the bar and x = 160 beyond it. Row 12 is near the
    // top edge, away from the text in the middle.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(40, 12), kHover)) << "frame 1 left of 42 %";
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(160, 12), kNormal)) << "frame 0 right of it";
    const int ink =
        dib.Count(CRect(80, 10, 120, 40), [](uint32_t c) { return VexilTest::NearColor(c, 0xFFFFFFFF, 90); });
    EXPECT_GT(ink, 5) << "42% in the middle";
    for (int full : {150, INT_MAX}) {
        // Both values must act as 100 %. Multiplying INT_MAX by the width of 200 without a limit
        // would overflow an int, and 150 would draw 100 px past the control.
        d->SetDownloadProcess(full);
        PaintTest::Render(host, dib);
        EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(197, 12), kHover)) << full;
        EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(202, 12), 0, 16))
            << "nothing past the control " << std::hex << dib.Pixel(202, 12);
    }
    d->SetDownloadProcess(0);
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(40, 12), kNormal)) << "the title frames again";
    d->OnMouseMove(0, CPoint(40, 20));
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(40, 12), kHover));
}

namespace {
// Gives the test a switch between the two text modes, so that one control can go through both.
class GdiUpgrade : public DUI::UpgradeButton {
public:
    using UpgradeButton::UpgradeButton;
    void UseGdi(BOOL b) {
        m_bGDIText = b;
        ClearGDIFont();
    }
};
} // namespace

TEST(Push_Upgrade, BadgeInEveryStateBothTextModes) {
    PaintTest::Host host(300, 100);
    PaintTest::FrameDib dib(300, 100);
    const CRect rc(10, 10, 110, 50);
    auto* u = host.pm().Add(new GdiUpgrade(host.face(), 1, rc, L""));
    u->SetFont(L"Liberation Sans", 14, Gdiplus::FontStyleBold);
    // Renders, then counts near-white pixels in a 16 by 16 square in the top right corner, x from
    // 93 to 109 and y from 11 to 27. The button has an empty title, so the ink there is the
    // badge's.
    auto badgeInk = [&] {
        PaintTest::Render(host, dib);
        return dib.Count(CRect(rc.right - 17, rc.top + 1, rc.right - 1, rc.top + 17),
                         [](uint32_t c) { return VexilTest::NearColor(c, 0xFFFFFFFF, 90); });
    };
    EXPECT_EQ(badgeInk(), 0);
    for (BOOL gdi : {FALSE, TRUE}) {
        u->UseGdi(gdi);
        // The first pass leaves the status at 1. Going through 0 makes the next line a real change
        // in the second pass too.
        u->SetUpgradeStatus(0);
        u->SetUpgradeStatus(1);
        EXPECT_GT(badgeInk(), 3) << "normal, gdi " << gdi;
        u->OnMouseMove(0, CPoint(60, 30));
        EXPECT_GT(badgeInk(), 3) << "hover";
        u->OnLButtonDown(MK_LBUTTON, CPoint(60, 30));
        EXPECT_GT(badgeInk(), 3) << "pressed";
        // The release outside the button ends the press without a click before the button is
        // disabled.
        u->OnLButtonUp(0, CPoint(200, 90));
        u->SetEnabled(FALSE);
        EXPECT_GT(badgeInk(), 3) << "disabled";
        u->SetEnabled(TRUE);
    }
    u->SetUpgradeStatus(0);
    EXPECT_EQ(badgeInk(), 0);
}
