// The plain areas CArea and CRoundArea drawn over a coloured 32-bit surface.

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <vector>

#include "MArea.h"
#include "test_render_support.h"

using DUI::CArea;
using DUI::CRoundArea;
using render_test::ColourNear;
using render_test::Near;
using render_test::Surface;

namespace {

// Records the repaint requests of its children.
class RecordingParent : public DUI::MObject {
public:
    // The rectangle is kept by value, so it outlives the call; the sender is kept as a bare
    // pointer, which the tests compare with the control's address.
    struct Request {
        CRect rc;
        BOOL rerender;
        DUI::MControl* sender;
    };
    // Requests are appended in order of arrival and nothing is painted in answer, so a test can
    // check how many a setter sent before it calls Paint itself.
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        requests.push_back(Request{rc, bRerender, pSender});
        return 0;
    }
    std::vector<Request> requests;
};

// Gives the tests the fade direction, which nothing in the library changes.
class DirectedArea : public CArea {
public:
    // The base constructor runs first, so this assignment replaces whatever direction it set, and
    // does so before the first Draw.
    DirectedArea(DUI::MObject* parent, CRect rc, int direction) : CArea(parent, 7, rc) {
        m_direction = direction;
    }
};

// GdiFlush completes GDI calls still waiting in the thread's batch, so pixels read afterwards
// include the whole drawing.
void Paint(DUI::MControl& control, Surface& s) {
    HDC dc = s.dc();
    control.Draw(dc, CRect(0, 0, s.width(), s.height()));
    ::GdiFlush();
}

// a over b with opacity/255.
int Mix(int a, int b, int opacity) {
    // Integer division drops the fraction: 0x2B over 255 at 0xC8 is (43 * 200 + 255 * 55) / 255 =
    // 88, not 88.7. The checks that use it therefore allow a few steps of tolerance.
    return (a * opacity + b * (255 - opacity)) / 255;
}

} // namespace

TEST(Render_Area, DefaultAreaIsAWhiteVeilOfOpacity51) {
    RecordingParent parent;
    CArea area(&parent, 3, CRect(10, 10, 50, 40));
    Surface s(60, 50);
    s.Fill(0, 0, 255);
    Paint(area, s);
    // White over blue changes just red and green: (255 * 51 + 0 * 204) / 255 = 51. Blue is 255 in
    // both colours and stays so.
    const int veiled = Mix(255, 0, 51);
    EXPECT_TRUE(ColourNear(s.Pixel(10, 10), veiled, veiled, 255, 3));
    EXPECT_TRUE(ColourNear(s.Pixel(30, 25), veiled, veiled, 255, 3));
    // Right and bottom are exclusive: for CRect(10, 10, 50, 40) the last covered pixel is (49,
    // 39), while x = 50 and y = 40 must keep the exact background.
    EXPECT_TRUE(ColourNear(s.Pixel(49, 39), veiled, veiled, 255, 3));
    // Outside the area the surface is untouched.
    EXPECT_TRUE(ColourNear(s.Pixel(9, 25), 0, 0, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(50, 25), 0, 0, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(30, 40), 0, 0, 255, 0));
    EXPECT_TRUE(parent.requests.empty());
}

TEST(Render_Area, OpaqueFillWithFrame) {
    RecordingParent parent;
    CArea area(&parent, 3, CRect(5, 5, 25, 20));
    // Zero at both ends gives a fill without a fade, opaque but for the alpha of 0xFE noted below.
    area.SetTransparent(0, 0, RGB(255, 0, 0));
    area.SetFrame(TRUE, Gdiplus::Color(0xFF0000FF), 3);
    // One request is expected from each of the two setters. ASSERT ends the test on another count,
    // before the loop looks at the entries.
    ASSERT_EQ(2u, parent.requests.size());
    for (const RecordingParent::Request& r : parent.requests) {
        EXPECT_EQ(CRect(5, 5, 25, 20), r.rc);
        EXPECT_TRUE(r.rerender);
        EXPECT_EQ(&area, r.sender);
    }
    Surface s(30, 30);
    s.Fill(0, 255, 0);
    Paint(area, s);
    // The last argument of SetFrame is 3, yet the frame is expected to be one pixel wide: (5, 5)
    // is blue and (6, 6) already shows the fill.
    EXPECT_TRUE(ColourNear(s.Pixel(5, 5), 0, 0, 255, 2));
    EXPECT_TRUE(ColourNear(s.Pixel(24, 19), 0, 0, 255, 2));
    EXPECT_TRUE(ColourNear(s.Pixel(15, 5), 0, 0, 255, 2));
    EXPECT_TRUE(ColourNear(s.Pixel(6, 6), 255, 0, 0, 2)); // alpha 0xFE: red, a trace of green at most
    EXPECT_TRUE(ColourNear(s.Pixel(23, 18), 255, 0, 0, 2));
    EXPECT_TRUE(ColourNear(s.Pixel(4, 5), 0, 255, 0, 0));

    // Without the frame the fill covers the whole rectangle.
    area.SetFrame(FALSE, Gdiplus::Color(0xFF0000FF), 0);
    // Refilling removes the blue frame of the first paint, so red at (5, 5) can come just from the
    // second one.
    s.Fill(0, 255, 0);
    Paint(area, s);
    EXPECT_TRUE(ColourNear(s.Pixel(5, 5), 255, 0, 0, 2));
}

TEST(Render_Area, FadesRowByRowOrColumnByColumn) {
    RecordingParent parent;
    struct Case {
        int direction;
        bool byRow;
    } cases[] = {{1, true}, {0, false}};
    for (const Case& c : cases) {
        DirectedArea area(&parent, CRect(0, 0, 100, 100), c.direction);
        area.SetTransparent(0, 100, RGB(0, 0, 0)); // opaque black fading to clear
        Surface s(100, 100);
        s.Fill(255, 255, 255);
        Paint(area, s);
        // Black at opacity a over white leaves 255 - a in each channel, so green alone gives the
        // opacity back: a green of 128 means 127.
        auto opacity = [&](int along) {
            const render_test::Rgba p = c.byRow ? s.Pixel(50, along) : s.Pixel(along, 50);
            return 255 - p.g;
        };
        // The fade is linear over 100 pixels, 255 * (100 - i) / 100: 255 at 0, 127.5 at 50 and
        // 2.55 at 99.
        EXPECT_TRUE(Near(opacity(0), 255, 3)) << c.direction;
        EXPECT_TRUE(Near(opacity(50), 127, 4)) << c.direction;
        EXPECT_TRUE(Near(opacity(99), 2, 3)) << c.direction;
        // Uniform across the other axis.
        const render_test::Rgba a = c.byRow ? s.Pixel(0, 30) : s.Pixel(30, 0);
        const render_test::Rgba b = c.byRow ? s.Pixel(99, 30) : s.Pixel(30, 99);
        EXPECT_TRUE(ColourNear(a, b.r, b.g, b.b, 0)) << c.direction;
    }
}

TEST(Render_Area, OtherDirectionsDrawNoFade) {
    RecordingParent parent;
    // Direction 2 is neither of the two that fade, so every pixel must keep the fill colour.
    DirectedArea area(&parent, CRect(0, 0, 20, 20), 2);
    Surface s(20, 20);
    s.Fill(10, 200, 30);
    Paint(area, s);
    EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 20, 20}, 10, 200, 30));
}

TEST(Render_Area, NewColoursShowOnTheNextPaint) {
    RecordingParent parent;
    CArea area(&parent, 3, CRect(0, 0, 10, 10));
    area.SetTransparent(0, 0, RGB(255, 0, 0));
    Surface s(10, 10);
    Paint(area, s);
    EXPECT_TRUE(ColourNear(s.Pixel(5, 5), 255, 0, 0, 2));
    // The same object is painted twice, so a picture kept from the first paint would still show
    // red. The surface needs no refill: at alpha 0xFE the old red adds at most 1, within the
    // tolerance of 2.
    area.SetTransparent(0, 0, RGB(0, 0, 255));
    Paint(area, s);
    EXPECT_TRUE(ColourNear(s.Pixel(5, 5), 0, 0, 255, 2));
}

TEST(Render_Area, HiddenAreaAsksForNothingAndEmptyAreaDrawsNothing) {
    RecordingParent parent;
    CArea hidden(&parent, 3, CRect(0, 0, 10, 10), FALSE);
    hidden.SetTransparent(0, 0, RGB(255, 0, 0));
    CRoundArea hiddenRound(&parent, 4, CRect(0, 0, 10, 10), FALSE);
    hiddenRound.SetColor(Gdiplus::Color(0xFFFF0000));
    EXPECT_TRUE(parent.requests.empty());

    // Left equals right, so the width is zero although the height is 5. The hidden area is drawn
    // on the same surface, and the one count at the end covers both.
    CArea empty(&parent, 5, CRect(4, 4, 4, 9));
    empty.SetTransparent(0, 0, RGB(255, 0, 0));
    Surface s(10, 10);
    s.Fill(1, 2, 3);
    HDC dc = s.dc();
    empty.Draw(dc, CRect(0, 0, 10, 10));
    hidden.Draw(dc, CRect(0, 0, 10, 10));
    EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 10, 10}, 1, 2, 3));
}

TEST(Render_RoundArea, FillsTheWholeRectangleWithSquareCorners) {
    RecordingParent parent;
    CRoundArea area(&parent, 9, CRect(10, 10, 40, 30));
    Surface s(50, 40);
    s.Fill(255, 255, 255);
    Paint(area, s);
    // 0xC82B2B2B over white.
    const int grey = Mix(0x2B, 255, 0xC8);
    EXPECT_TRUE(ColourNear(s.Pixel(25, 20), grey, grey, grey, 3));
    EXPECT_TRUE(ColourNear(s.Pixel(10, 10), grey, grey, grey, 3));
    // The first and last pixels of the rectangle must have the same grey as its middle; a rounded
    // corner would leave them white.
    EXPECT_TRUE(ColourNear(s.Pixel(39, 29), grey, grey, grey, 3));
    EXPECT_TRUE(ColourNear(s.Pixel(9, 10), 255, 255, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(40, 29), 255, 255, 255, 0));

    area.SetColor(Gdiplus::Color(0xFF00FF00));
    // The count is taken after construction, one paint and SetColor, so a request from either of
    // the first two would also fail here.
    ASSERT_EQ(1u, parent.requests.size());
    EXPECT_TRUE(parent.requests[0].rerender);
    Paint(area, s);
    // The new colour has full alpha and replaces the earlier grey exactly, hence no refill and no
    // tolerance.
    EXPECT_TRUE(ColourNear(s.Pixel(10, 10), 0, 255, 0, 0));
}
