// Scroll bars: thumb geometry, range and position rules, mouse handling through a real window, drawing.
#include <memory>
#include <string>

#include "MCodes.h"
#include "MScroll.h"
#include "Manager.h"
#include "TestSupport.h"
#include "test_panel_support.h"

using DUI::CScrollHorizontal;
using DUI::CScrollVertical;
using DUI::MScroll;
using panel_test::HostWindow;
using panel_test::Recorder;

namespace {

// A bar of the given length along its axis, 10 pixels across, at (x0, y0).
std::unique_ptr<MScroll> MakeBar(bool vertical, Recorder* parent, int length, int x0 = 0, int y0 = 0) {
    if (vertical)
        return std::make_unique<CScrollVertical>(parent, 1, CRect(x0, y0, x0 + 10, y0 + length));
    return std::make_unique<CScrollHorizontal>(parent, 2, CRect(x0, y0, x0 + length, y0 + 10));
}

int ThumbStart(const MScroll& bar, bool vertical) {
    return vertical ? bar.GetThumbRect().top : bar.GetThumbRect().left;
}

int ThumbEnd(const MScroll& bar, bool vertical) {
    return vertical ? bar.GetThumbRect().bottom : bar.GetThumbRect().right;
}

class ScrollAxis : public ::testing::TestWithParam<bool> {
protected:
    bool vertical() const { return GetParam(); }
    Recorder parent;
};

std::string AxisName(const ::testing::TestParamInfo<bool>& info) {
    return info.param ? "Vertical" : "Horizontal";
}

} // namespace

// ---- geometry ----

TEST_P(ScrollAxis, ThumbGeometryFollowsLengthRangeAndPage) {
    struct Case {
        const char* what;
        int length;
        int range;
        int page; // 0: computed from the length
        int expectedPage;
        int expectedThumb;
    };
    const Case cases[] = {
        {"300 px, range 1000: 90 raised to the 100 px minimum", 300, 1000, 0, 300, 100},
        {"range above ten lengths: page is range / 10", 300, 4000, 0, 400, 100},
        {"120 px: the minimum gives way to length - 50", 120, 1000, 0, 120, 70},
        {"a set page: 500 / 1000 of 600 px", 600, 1000, 500, 500, 300},
        {"shorter than the minimum thumb: no negative length", 30, 1000, 0, 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto bar = MakeBar(vertical(), &parent, c.length);
        if (c.page)
            bar->SetScrollSize(c.page, 0);
        bar->SetScrollMaxRange(c.range);
        EXPECT_EQ(bar->GetScrollPageSize(), c.expectedPage);
        EXPECT_TRUE(bar->IsActive());
        EXPECT_EQ(ThumbStart(*bar, vertical()), 0);
        EXPECT_EQ(ThumbEnd(*bar, vertical()) - ThumbStart(*bar, vertical()), c.expectedThumb);
    }
}

TEST_P(ScrollAxis, EmptyRangeShowsNoThumbAndKeepsPositionZero) {
    auto bar = MakeBar(vertical(), &parent, 100);
    bar->SetScrollMaxRange(0);
    EXPECT_FALSE(bar->IsActive());
    EXPECT_TRUE(bar->GetThumbRect().IsRectEmpty());
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);

    bar->SetScrollCurrentPos(50);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    EXPECT_FALSE(bar->ScrollRow(1));
    bar->SetScrollFinalPos();
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    EXPECT_EQ(bar->MoveRange(20), 0);
    EXPECT_TRUE(parent.notifications.empty());
}

TEST_P(ScrollAxis, PositionAboveTheRangeComesBackToTheRange) {
    auto bar = MakeBar(vertical(), &parent, 300);
    bar->SetScrollMaxRange(1000);
    bar->SetScrollCurrentPos(5000);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
    EXPECT_EQ(ThumbEnd(*bar, vertical()), 300);
    EXPECT_EQ(ThumbStart(*bar, vertical()), 200);
}

TEST_P(ScrollAxis, PageBeyondTheRangeDoesNotPushThePosition) {
    auto bar = MakeBar(vertical(), &parent, 300);
    bar->SetScrollMaxRange(200); // the automatic page (300) exceeds the range
    EXPECT_FALSE(bar->IsActive());
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    bar->SetScrollCurrentPos(150);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 150);
    bar->SetScrollCurrentPos(900);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 200);

    // The bar becomes active again when the range grows, from where it was.
    bar->SetScrollCurrentPos(0);
    bar->SetScrollMaxRange(1000);
    EXPECT_TRUE(bar->IsActive());
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
}

TEST_P(ScrollAxis, AutomaticPageFollowsTheRangeAndASetPageStays) {
    auto bar = MakeBar(vertical(), &parent, 300);
    EXPECT_EQ(bar->GetScrollPageSize(), 300);
    EXPECT_TRUE(bar->IsAutoPage());
    bar->SetScrollMaxRange(4000);
    EXPECT_EQ(bar->GetScrollPageSize(), 400);

    bar->SetScrollSize(250, 7);
    EXPECT_FALSE(bar->IsAutoPage());
    bar->SetScrollMaxRange(8000);
    EXPECT_EQ(bar->GetScrollPageSize(), 250);
    EXPECT_EQ(bar->GetScrollLineSize(), 7);
    bar->SetScrollSize(250, 0); // a zero line step keeps the old one
    EXPECT_EQ(bar->GetScrollLineSize(), 7);
}

TEST_P(ScrollAxis, ScrollRowStepsByLinesAndClamps) {
    auto bar = MakeBar(vertical(), &parent, 300);
    bar->SetScrollCurrentPos(20);
    EXPECT_TRUE(bar->ScrollRow(-3));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 0);
    EXPECT_TRUE(bar->ScrollRow(2));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 20);
    bar->SetScrollCurrentPos(1000);
    EXPECT_FALSE(bar->ScrollRow(1));
    EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
    EXPECT_TRUE(parent.notifications.empty()); // rows move without notifying
}

TEST_P(ScrollAxis, FinalPositionPutsTheThumbAtTheEndWithoutMovingIt) {
    auto bar = MakeBar(vertical(), &parent, 300);
    const CRect before = bar->GetThumbRect();
    bar->SetScrollFinalPos();
    EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
    EXPECT_EQ(bar->GetThumbRect(), before);
    bar->SetRange();
    EXPECT_EQ(ThumbEnd(*bar, vertical()), 300);
}

TEST_P(ScrollAxis, MoveRangeStopsAtTheEndsAndNotifiesTheNewPosition) {
    auto bar = MakeBar(vertical(), &parent, 300);
    EXPECT_EQ(bar->MoveRange(-10), 0); // already at the start
    EXPECT_EQ(bar->MoveRange(1000), 200);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
    EXPECT_EQ(bar->MoveRange(5), 0);
    EXPECT_EQ(bar->MoveRange(-50), -50);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 750);
    ASSERT_EQ(parent.notifications.size(), 2u);
    EXPECT_EQ(parent.notifications[0].id, vertical() ? 1u : 2u);
    EXPECT_EQ(parent.notifications[0].code, DUI::MNC_POSCHANGED);
    EXPECT_EQ(parent.notifications[0].wParam, 1000u);
    EXPECT_EQ(parent.notifications[0].lParam, 0);
    EXPECT_EQ(parent.notifications[1].wParam, 750u);
    EXPECT_EQ(parent.updates, 2); // a re-render of the bar for each move
}

// ---- mouse, through a window ----

// Drags the thumb with sent mouse messages: one rising notification per move that moves it, ending at the
// range; moves past the end change nothing.
TEST_P(ScrollAxis, ThumbDragNotifiesEveryMoveAndEndsAtTheRange) {
    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    MScroll* bar = host.Adopt(MakeBar(vertical(), &parent, 300, 20, 20).release());
    ASSERT_TRUE(bar->IsActive());
    auto at = [&](int along) { return vertical() ? POINT{25, 20 + along} : POINT{20 + along, 25}; };

    POINT p = at(50);
    host.Move(p.x, p.y);
    host.Press(p.x, p.y);
    EXPECT_EQ(bar->GetThumbState(), 2);
    for (int k = 1; k <= 12; ++k) {
        p = at(50 + 20 * k);
        host.Move(p.x, p.y, MK_LBUTTON);
    }
    host.Release(p.x, p.y);

    std::vector<UINT> expected;
    for (UINT k = 1; k <= 10; ++k)
        expected.push_back(100 * k);
    EXPECT_EQ(parent.Values(DUI::MNC_POSCHANGED), expected);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 1000);
    EXPECT_NE(bar->GetThumbState(), 2);
}

// A press on the track beside the thumb moves it by (length x page / range) pixels, never past the end.
TEST_P(ScrollAxis, TrackPressMovesByAPageAndClamps) {
    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    MScroll* bar = host.Adopt(MakeBar(vertical(), &parent, 300, 20, 20).release());
    auto click = [&](int along) {
        if (vertical())
            host.Click(25, 20 + along);
        else
            host.Click(20 + along, 25);
    };

    click(250); // below the thumb: 300 x 300 / 1000 = 90 px
    EXPECT_EQ(ThumbStart(*bar, vertical()), 20 + 90);
    click(250);
    click(295); // 20 px left before the end
    EXPECT_EQ(ThumbEnd(*bar, vertical()), 20 + 300);
    click(10); // above the thumb
    EXPECT_EQ(parent.Values(DUI::MNC_POSCHANGED), (std::vector<UINT>{450, 900, 1000, 550}));
}

// A release ends a drag even when the bar became inactive while the thumb was held: a later plain move
// does not scroll.
TEST_P(ScrollAxis, ReleaseOnABarThatBecameInactiveEndsTheDrag) {
    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    MScroll* bar = host.Adopt(MakeBar(vertical(), &parent, 300, 20, 20).release());
    auto at = [&](int along) { return vertical() ? POINT{25, 20 + along} : POINT{20 + along, 25}; };

    POINT p = at(50);
    host.Move(p.x, p.y);
    host.Press(p.x, p.y);
    ASSERT_EQ(bar->GetThumbState(), 2);
    bar->SetScrollMaxRange(0); // the content shrinks: nothing to scroll
    ASSERT_FALSE(bar->IsActive());
    host.Release(p.x, p.y);
    EXPECT_NE(bar->GetThumbState(), 2);

    bar->SetScrollMaxRange(1000); // and grows back
    bar->SetScrollCurrentPos(100);
    ASSERT_TRUE(bar->IsActive());
    parent.notifications.clear();
    p = at(290);
    host.Move(p.x, p.y);
    EXPECT_NE(bar->GetThumbState(), 2);
    EXPECT_EQ(bar->GetScrollCurrentPos(), 100);
    EXPECT_TRUE(parent.Values(DUI::MNC_POSCHANGED).empty());
}

INSTANTIATE_TEST_SUITE_P(Scroll_Bar, ScrollAxis, ::testing::Bool(), AxisName);

// ---- drawing ----

TEST(Scroll_Draw, VerticalBarDrawsItsColumnAndTheAccentThumb) {
    Recorder parent;
    CScrollVertical bar(&parent, 1, CRect(0, 0, 10, 300), TRUE);
    VexilTest::TestDib dib(10, 300);
    ASSERT_TRUE(dib.IsValid());
    dib.Fill(0xFFFFFFFF);
    HDC dc = dib.Dc();
    bar.Draw(dc, CRect(0, 0, 10, 300));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(5, 50), DUI::Manager::m_select_color.GetValue(), 2));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(5, 200), 0x141414, 2));

    // An inactive bar leaves what lies under it.
    bar.SetScrollMaxRange(100);
    bar.SetUpdate(FALSE, 0);
    dib.Fill(0xFFFFFFFF);
    bar.Draw(dc, CRect(0, 0, 10, 300));
    EXPECT_EQ(dib.CountPixels([](uint32_t p) { return !VexilTest::NearColor(p, 0xFFFFFF, 0); }), 0);
}

// The horizontal bar draws a line and its thumb from the embedded skin: the row follows the thumb state.
TEST(Scroll_Draw, HorizontalBarThumbRowFollowsTheState) {
    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    Recorder parent;
    CScrollHorizontal* bar = host.Adopt(new CScrollHorizontal(&parent, 2, CRect(0, 0, 300, 10), TRUE));
    ASSERT_NE(bar->GetImage(), nullptr);
    EXPECT_EQ(bar->GetImageSize().cx, 22);
    EXPECT_EQ(bar->GetImageSize().cy, 5);

    VexilTest::TestDib dib(300, 10);
    ASSERT_TRUE(dib.IsValid());
    HDC dc = dib.Dc();
    auto draw = [&] {
        dib.Fill(0xFFFFFFFF);
        bar->Draw(dc, CRect(0, 0, 300, 10));
    };

    draw();
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 5), 0x5C5C5C, 12)) << std::hex << dib.Pixel(50, 5);
    // The line: 0xC8141414 over white.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(200, 5), 0x474747, 12)) << std::hex << dib.Pixel(200, 5);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(200, 2), 0xFFFFFF, 0));

    host.Move(50, 5);
    EXPECT_EQ(bar->GetThumbState(), 1);
    draw();
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 5), 0x868686, 12)) << std::hex << dib.Pixel(50, 5);

    host.Press(50, 5);
    EXPECT_EQ(bar->GetThumbState(), 2);
    draw();
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 5), 0xFF5019, 12)) << std::hex << dib.Pixel(50, 5);
    host.Release(50, 5);
}

// ---- skins ----

// With the manager's scroll-bar ids at 0 the bars take "img_scroll_v.png" and "img_scroll_h.png" from the
// skin folder (frames: a third of the width; the horizontal rows a quarter of the height).
TEST(Scroll_Skin, BarsFallBackToSkinFilesWhenTheResourceIdsAreZero) {
    ASSERT_FALSE(
        VexilTest::WriteSkinStrip(L"img_scroll_v.png", 4, 72, {0xFF5C5C5C, 0xFF868686, 0xFFFF5019}).empty());
    ASSERT_FALSE(
        VexilTest::WriteSkinStrip(L"img_scroll_h.png", 22, 20, {0xFF5C5C5C, 0xFF868686, 0xFFFF5019}).empty());
    Recorder parent;
    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    host.pm.SetScrollResID(0, 0);

    CScrollVertical* vertical = host.Adopt(new CScrollVertical(&parent, 1, CRect(0, 0, 10, 300)));
    ASSERT_NE(vertical->GetImage(), nullptr);
    EXPECT_EQ(vertical->GetImageSize().cx, 4);
    EXPECT_EQ(vertical->GetImageSize().cy, 72);
    EXPECT_EQ(vertical->GetImageCount(), 1);

    CScrollHorizontal* horizontal = host.Adopt(new CScrollHorizontal(&parent, 2, CRect(0, 0, 300, 10)));
    ASSERT_NE(horizontal->GetImage(), nullptr);
    EXPECT_EQ(horizontal->GetImageSize().cx, 22);
    EXPECT_EQ(horizontal->GetImageSize().cy, 5);
}

TEST(Scroll_Skin, WithoutAManagerOrAnImageTheBarKeepsNone) {
    Recorder parent;
    CScrollHorizontal bar(&parent, 2, CRect(0, 0, 300, 10));
    EXPECT_FALSE(bar.SetImage(L"img_scroll_h.png", 1));
    EXPECT_EQ(bar.GetImage(), nullptr);

    HostWindow host;
    ASSERT_NE(host.hwnd(), nullptr);
    CScrollHorizontal* adopted = host.Adopt(new CScrollHorizontal(&parent, 2, CRect(0, 0, 300, 10)));
    ASSERT_NE(adopted->GetImage(), nullptr); // the embedded skin
    EXPECT_FALSE(adopted->SetImage(L"no_such_scroll_skin.png", 1));
    EXPECT_EQ(adopted->GetImage(), nullptr);

    // A bar without a skin still draws its line, and nothing of its thumb.
    VexilTest::TestDib dib(300, 10);
    ASSERT_TRUE(dib.IsValid());
    dib.Fill(0xFFFFFFFF);
    HDC dc = dib.Dc();
    adopted->Draw(dc, CRect(0, 0, 300, 10));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 2), 0xFFFFFF, 0));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(200, 5), 0x474747, 12));
}
