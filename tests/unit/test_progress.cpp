// Progress bars and the level meter: values and their limits, the three bar looks, the value text, the
// running bars (ticks called directly) and the level clicks.
#include <gtest/gtest.h>

#include <climits>

#include "MProgress.h"
#include "Manager.h"
#include "test_buttons_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;

namespace {

// Lets a test run the timer step by hand. No timer has to be set up and no time has to pass, so
// the number of ticks is exact.
class Bar : public DUI::MProgress {
public:
    using MProgress::MProgress;
    BOOL Tick() { return OnControlTimer(); }
};
class Bar2 : public DUI::MProgress2 {
public:
    using MProgress2::MProgress2;
    BOOL Tick() { return OnControlTimer(); }
};

// A host and a bitmap of the same size, 300 by 120. Is() reads the bitmap as the last Render()
// left it, so each change to a control needs a new Render() before its pixels are checked.
struct Canvas {
    PaintTest::Host host{300, 120};
    PaintTest::FrameDib dib{300, 120};
    void Render() { PaintTest::Render(host, dib); }
    bool Is(int x, int y, uint32_t c, int tol = 12) { return VexilTest::NearColor(dib.Pixel(x, y), c, tol); }
};

} // namespace

// SetProgress returns the value that stands after the call, not the one passed in. So 150 gives
// 100, and both -5 and the call on the disabled bar give 100 again because nothing changed.
TEST(Progress_Values, ClampsIgnoresNegativesAndDisabled) {
    Bar b(nullptr, 1, CRect(0, 0, 100, 20));
    EXPECT_EQ(b.SetProgress(150), 100);
    EXPECT_EQ(b.SetProgress(-5), 100);
    b.SetEnabled(FALSE);
    EXPECT_EQ(b.SetProgress(10), 100);
    EXPECT_FALSE(b.SetRun(TRUE, 0));
    b.SetEnabled(TRUE);
    EXPECT_TRUE(b.SetRun(TRUE, 5));
    EXPECT_EQ(b.GetProgress(), 5);
    b.SetRun(TRUE, 500);
    EXPECT_EQ(b.GetProgress(), 5) << "a start value outside the range leaves the value";
}

TEST(Progress_Running, LoopsOrStopsFull) {
    Bar b(nullptr, 1, CRect(0, 0, 100, 20));
    b.SetRun(TRUE, 0);
    int highest = 0;
    // The counts here are three ticks to a step, so 300 ticks are 100 steps. 99 steps lead from 0
    // to 99, and the last one goes back to 0 instead of showing 100.
    for (int i = 0; i < 3 * 100; ++i) {
        b.Tick();
        highest = std::max(highest, b.GetProgress());
    }
    EXPECT_EQ(highest, 99) << "the full bar is not shown while looping";
    EXPECT_EQ(b.GetProgress(), 0);
    EXPECT_TRUE(b.IsRunning());

    Bar2 once(nullptr, 2, CRect(0, 0, 100, 20));
    EXPECT_TRUE(once.IsRunning()) << "runs from construction";
    // 360 ticks are 120 steps, 20 more than the bar needs. The surplus shows that a bar that has
    // stopped at 100 neither wraps nor climbs on.
    for (int i = 0; i < 3 * 120; ++i)
        once.Tick();
    EXPECT_EQ(once.GetProgress(), 100);
    EXPECT_FALSE(once.IsRunning());

    // A maximum lowered under a running bar counts as reached.
    Bar2 lowered(nullptr, 3, CRect(0, 0, 100, 20));
    for (int i = 0; i < 3 * 80; ++i)
        lowered.Tick();
    // After 240 ticks, or 80 steps, the value is already past the new maximum of 50. The three
    // ticks that follow are one full step, enough for the bar to notice, fall back to 50 and stop.
    lowered.SetMaxProgress(50);
    for (int i = 0; i < 3; ++i)
        lowered.Tick();
    EXPECT_EQ(lowered.GetProgress(), 50);
    EXPECT_FALSE(lowered.IsRunning());
}

// The four bars share one canvas but lie in separate rows (0 to 20, 30 to 60, 70 to 80, 90 to
// 115). Every render draws all those added so far, and each check reads only the rows of its own
// bar.
TEST(Progress_Looks, PlainStripImageBarsAndText) {
    Canvas cv;
    const CRect plainRc(0, 0, 200, 20);
    auto* plain = cv.host.pm().Add(new Bar(cv.host.face(), 1, plainRc));
    plain->SetProgress(50);
    cv.Render();
    const uint32_t fill = DUI::Manager::m_select_color.GetValue();
    // 50 % of 200 px fills up to x = 100, so 50 is inside and 150 outside. The fill lies low in
    // the control: row 18 has its colour, row 10 does not.
    EXPECT_TRUE(cv.Is(50, 18, fill)) << std::hex << cv.dib.Pixel(50, 18);
    EXPECT_FALSE(cv.Is(150, 18, fill));
    EXPECT_FALSE(cv.Is(50, 10, fill));

    // The strip: 14 pixels high at the top, frame 1 over the filled part.
    VexilTest::WriteSkinStrip(L"bar_strip.png", 20, 14, {kNormal, kHover});
    auto* strip = cv.host.pm().Add(new Bar(cv.host.face(), 2, CRect(0, 30, 200, 60)));
    ASSERT_TRUE(strip->SetImage(L"bar_strip.png", 2));
    strip->SetProgress(25);
    cv.Render();
    // 25 % of 200 px is 50 px, so x = 20 shows frame 1 and x = 150 frame 0. Row 37 is 7 px below
    // the bar's top, row 50 is 20 px below it and so past the strip.
    EXPECT_TRUE(cv.Is(20, 37, kHover));
    EXPECT_TRUE(cv.Is(150, 37, kNormal));
    EXPECT_FALSE(cv.Is(150, 50, kNormal)) << "14 pixels high whatever the control";

    // The image bar: a fill under 12 pixels is a plain stretched slice of the foreground's left edge.
    VexilTest::WriteSkinStrip(L"bar_back.png", 30, 10, {kDisabled});
    VexilTest::WriteSkinStrip(L"bar_fore.png", 10, 10, {kPressed, kHover, kPressed}); // 30 wide: ends differ
    auto* image = cv.host.pm().Add(new Bar(cv.host.face(), 3, CRect(0, 70, 200, 80)));
    ASSERT_TRUE(image->SetBackGroundImage(CString(L"bar_back.png")));
    ASSERT_TRUE(image->SetForeGroundImage(CString(L"bar_fore.png")));
    image->SetProgress(5); // 10 pixels
    cv.Render();
    EXPECT_TRUE(cv.Is(5, 75, kPressed)) << "the slice";
    EXPECT_TRUE(cv.Is(100, 75, kDisabled)) << "the background";
    image->SetProgress(50);
    cv.Render();
    // The fill is now 100 px wide, so x = 95 falls in its last 10 px, where the image's right end
    // is kept unstretched.
    EXPECT_TRUE(cv.Is(50, 75, kHover)) << "the nine-grid's middle";
    EXPECT_TRUE(cv.Is(95, 75, kPressed)) << "its right end";

    // "42%" in the middle of the bar.
    auto* text = cv.host.pm().Add(new Bar(cv.host.face(), 4, CRect(0, 90, 200, 115)));
    text->EnableShowText(TRUE);
    text->SetTextColor(Gdiplus::Color(0xFFFFFFFF));
    text->SetProgress(42);
    cv.Render();
    const int ink = cv.dib.Count(CRect(70, 90, 130, 110),
                                 [](uint32_t c) { return VexilTest::NearColor(c, 0xFFFFFFFF, 90); });
    EXPECT_GT(ink, 10);
}

TEST(Progress_BadInput, ZeroMaximumAndMissingImages) {
    Canvas cv;
    auto* b = cv.host.pm().Add(new Bar(cv.host.face(), 1, CRect(0, 0, 200, 20)));
    // The value is set before the maximum drops to 0, so the render has to handle 50 out of 0.
    b->SetProgress(50);
    b->SetMaxProgress(0);
    cv.Render();
    EXPECT_FALSE(cv.Is(50, 18, DUI::Manager::m_select_color.GetValue())) << "no fill, no division by zero";
    EXPECT_FALSE(b->SetBackGroundImage(CString(L"no_such_bar.png")));
    EXPECT_FALSE(b->SetForeGroundImage(4242u));
    // This bar has no parent, and it gets FALSE even for a file name that the looks test uses with
    // success.
    Bar loose(nullptr, 2, CRect(0, 0, 10, 10));
    EXPECT_FALSE(loose.SetForeGroundImage(CString(L"bar_fore.png")));
}

// ---- the level meter ----

namespace {
// The log is declared first, so it is built before the meter that takes its address and destroyed
// after it.
struct LevelFixture {
    LogParent log;
    DUI::MLevelCtrl level{&log, 1, CRect(0, 0, 160, 30)};
};
} // namespace

TEST(Level_Values, ClampingAndClicks) {
    LevelFixture f;
    f.level.SetLevelValue(20);
    EXPECT_EQ(f.level.GetLevelValue(), 15);
    f.level.SetLevelValue(-1);
    EXPECT_EQ(f.level.GetLevelValue(), 0);
    // 16 segments over 160 px: s = (160 - 80) / 16 = 5, a segment every 10 px.
    for (int k : {3, 0, 15}) {
        f.log.Clear();
        // For k = 3 the click is at x = 32, inside the segment from 30 to 35. The order 3, 0, 15
        // matters: the value is 0 before the loop, and a click on the current segment sends
        // nothing, so starting with 0 would fail.
        EXPECT_TRUE(f.level.OnLButtonUp(0, CPoint(k * 10 + 2, 5)));
        ASSERT_EQ(f.log.Codes(), (std::vector<UINT>{DUI::MNC_CLICKED})) << k;
        EXPECT_EQ(f.log.log[0].wParam, static_cast<UINT>(k));
        EXPECT_EQ(f.level.GetLevelValue(), k);
    }
    f.log.Clear();
    // Segment 15 is current from the loop's last pass. x = 37 lies between segment 3, which ends
    // at 35, and segment 4, which starts at 40. All three releases still return TRUE, as only a
    // disabled meter answers FALSE.
    EXPECT_TRUE(f.level.OnLButtonUp(0, CPoint(150 + 2, 5))) << "the current segment";
    EXPECT_TRUE(f.level.OnLButtonUp(0, CPoint(37, 5))) << "a gap";
    EXPECT_TRUE(f.level.OnLButtonUp(0, CPoint(32, 20))) << "below the segments";
    EXPECT_TRUE(f.log.Codes().empty());
    f.level.SetEnabled(FALSE);
    EXPECT_FALSE(f.level.OnLButtonUp(0, CPoint(32, 5)));
}

TEST(Level_BadInput, InvertedAndHugeRangesDrawNoSegmentsAndTakeNoClicks) {
    LogParent log; // outlives the window, whose controls report to it until they are gone
    Canvas cv;
    log.next = cv.host.face();
    auto* l = cv.host.pm().Add(new DUI::MLevelCtrl(&log, 1, CRect(0, 0, 160, 30)));
    l->SetLevelValue(15);
    cv.Render();
    // The first segment must be seen lit once, or the checks in the loop that its colour is absent
    // would prove nothing.
    EXPECT_TRUE(cv.Is(2, 5, 0xFFFFE100));
    for (auto range : {std::pair<int, int>{5, 1}, std::pair<int, int>{INT_MIN, INT_MAX}}) {
        // The first range is inverted. The second holds 2^32 values, more than an int can count,
        // so a segment count computed in int would overflow.
        l->SetRangeValue(range.first, range.second);
        l->SetLevelValue(3);
        l->SetTitle(L"");
        cv.Render();
        EXPECT_FALSE(cv.Is(2, 5, 0xFFFFE100));
        EXPECT_FALSE(cv.Is(2, 5, 0xFFA0A0A0));
        log.Clear();
        EXPECT_TRUE(l->OnLButtonUp(0, CPoint(2, 5)));
        EXPECT_TRUE(log.Codes().empty());
    }
    // A valid range after the bad ones makes the meter usable again: 3 lies within 1 to 5 and is
    // taken.
    l->SetRangeValue(1, 5);
    l->SetLevelValue(3);
    EXPECT_EQ(l->GetLevelValue(), 3);
}
