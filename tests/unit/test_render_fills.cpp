// Fills, gradients, alpha transitions and arc-cornered rectangles, checked on real 32-bit GDI surfaces.

#include <windows.h>
#include <gdiplus.h>

#include <gtest/gtest.h>

#include <set>

#include "MRender.h"
#include "test_render_support.h"

using DUI::MRender;
using render_test::ColourNear;
using render_test::Near;
using render_test::Surface;

namespace {

// The reference taken by LoadLibraryW is kept, so msimg32.dll stays loaded and the returned
// pointer remains valid after the function returns.
MRender::GradientFillProc SystemGradientFill() {
    HMODULE module = ::LoadLibraryW(L"msimg32.dll");
    // The step through void (*)() is the generic function type that GCC's -Wcast-function-type
    // accepts, so turning a FARPROC into the typed pointer draws no warning.
    return reinterpret_cast<MRender::GradientFillProc>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, "GradientFill")));
}

// Gives the translucent tests the real AlphaBlend to pass into DrawGradientWith, next to rows that
// pass null and expect the same pixels.
MRender::AlphaBlendProc SystemAlphaBlend() {
    HMODULE module = ::LoadLibraryW(L"msimg32.dll");
    return reinterpret_cast<MRender::AlphaBlendProc>(
        reinterpret_cast<void (*)()>(::GetProcAddress(module, "AlphaBlend")));
}

} // namespace

// ---- solid fills ----

TEST(Render_Fills, FillSolidRectFillsOnlyTheRectangleAndKeepsTheBackgroundColour) {
    Surface s(20, 20);
    s.Fill(255, 255, 255);
    HDC dc = s.dc();
    // The numbers are x, y, width and height, not right and bottom: 5 + 10 = 15 and 5 + 8 = 13, so
    // columns 5 to 14 and rows 5 to 12 are painted. The pixels read below sit on both sides of
    // those limits.
    MRender::FillSolidRect(dc, 5, 5, 10, 8, RGB(200, 10, 20));
    EXPECT_TRUE(ColourNear(s.Pixel(5, 5), 200, 10, 20, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(14, 12), 200, 10, 20, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(15, 12), 255, 255, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(14, 13), 255, 255, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(4, 5), 255, 255, 255, 0));
    // The fill colour stays in the DC as its background colour after the call. A caller that needs
    // its former background colour has to save it first.
    EXPECT_EQ(RGB(200, 10, 20), ::GetBkColor(dc));

    const RECT rc = {0, 0, 3, 3};
    // The overload that takes a RECT pointer treats right and bottom as exclusive: pixel (2, 2) is
    // the last one painted and (3, 3) is still white.
    MRender::FillSolidRect(dc, &rc, RGB(0, 0, 255));
    EXPECT_TRUE(ColourNear(s.Pixel(2, 2), 0, 0, 255, 0));
    EXPECT_TRUE(ColourNear(s.Pixel(3, 3), 255, 255, 255, 0));
}

TEST(Render_Fills, DrawColorBlendsTheArgbColourAndSkipsAlphaZero) {
    struct Case {
        // The value is read as 0xAARRGGBB, not as a COLORREF: 0xFF0000FF must come out blue, where
        // RGB order would make it red.
        DWORD colour;
        int r, g, b;
    } cases[] = {
        {0xFF0000FF, 0, 0, 255},     // opaque blue
        {0x00FF0000, 255, 255, 255}, // alpha 0: nothing drawn
        {0x80000000, 127, 127, 127}, // half black over white
    };
    for (const Case& c : cases) {
        Surface s(16, 16);
        s.Fill(255, 255, 255);
        const RECT rc = {2, 2, 10, 10};
        // For 0x80000000 the opacity is 128 of 255, so white drops to 255 - 128 = 127. The
        // tolerance of 2 used below leaves room for rounding in the blend.
        MRender::DrawColor(s.dc(), rc, c.colour);
        EXPECT_TRUE(ColourNear(s.Pixel(5, 5), c.r, c.g, c.b, 2)) << std::hex << c.colour;
        EXPECT_TRUE(ColourNear(s.Pixel(12, 12), 255, 255, 255, 0)) << std::hex << c.colour;
    }
}

// The function changes its argument in place. It looks at the low 24 bits alone and keeps the
// alpha: 0x80000000 becomes 0x80000001, while 0xFF000100 already has a colour bit set and is left
// as it is.
TEST(Render_Colour, CheckAlphaColorLiftsBlackOnly) {
    struct Case {
        DWORD in, out;
    } cases[] = {
        {0xFF000000, 0xFF000001}, {0x00000000, 0x00000001}, {0x80000000, 0x80000001},
        {0xFF000100, 0xFF000100}, {0x00010000, 0x00010000}, {0xFFFFFFFF, 0xFFFFFFFF},
    };
    for (const Case& c : cases) {
        DWORD colour = c.in;
        MRender::CheckAlphaColor(colour);
        EXPECT_EQ(c.out, colour) << std::hex << c.in;
    }
}

// ---- gradients ----

namespace {

// Selects how a gradient is drawn: by DrawGradient, which is given no function pointers, by
// DrawGradientWith with the system GradientFill, or by DrawGradientWith with a null fill pointer,
// which makes it paint bands.
enum class Painter { System, Lookup, Bands };

// Runs one set of arguments through the chosen route, so a test can hold the three routes to the
// same expectations. The blend argument has no effect for Lookup, because DrawGradient takes no
// such pointer.
void PaintGradient(Painter painter, HDC dc, const RECT& rc, DWORD first, DWORD second, bool vertical,
                   int steps, MRender::AlphaBlendProc blend) {
    switch (painter) {
    case Painter::Lookup:
        MRender::DrawGradient(dc, rc, first, second, vertical, steps);
        break;
    case Painter::System:
        MRender::DrawGradientWith(dc, rc, first, second, vertical, steps, blend, SystemGradientFill());
        break;
    case Painter::Bands:
        MRender::DrawGradientWith(dc, rc, first, second, vertical, steps, blend, nullptr);
        break;
    }
}

} // namespace

TEST(Render_Gradient, OpaqueGradientRunsFromFirstToSecondColour) {
    const DWORD first = 0xFFFF0000;  // red at the top (left)
    const DWORD second = 0xFF0000FF; // blue at the bottom (right)
    struct Case {
        Painter painter;
        bool vertical;
        // Bands may differ by 8 at the ends. With 64 bands the first line is already 1/64 of the
        // way to the other colour, about 255 / 64 = 4 per channel.
        int tolerance;
    } cases[] = {
        {Painter::Lookup, true, 12},  {Painter::Lookup, false, 12}, {Painter::System, true, 12},
        {Painter::System, false, 12}, {Painter::Bands, true, 8},    {Painter::Bands, false, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "painter " << static_cast<int>(c.painter) << " vertical " << c.vertical);
        Surface s(80, 80);
        // Green occurs in neither end colour, so a pixel that was missed inside the rectangle or
        // painted outside it stands out.
        s.Fill(0, 255, 0);
        const RECT rc = {8, 8, 72, 72}; // 64 x 64
        // 64 steps over 64 lines give the band painter one line per band. Both colours have alpha
        // 0xFF, and the null blend pointer checks that opaque gradients work without a blend
        // function.
        PaintGradient(c.painter, s.dc(), rc, first, second, c.vertical, 64, nullptr);
        // The right and bottom edge 72 is exclusive, so the last painted line is 71. The middle is
        // 8 + 64 / 2 = 40.
        const int firstLine = 8, lastLine = 71, middle = 40;
        // The coordinate that follows the gradient is y for a vertical one and x for a horizontal
        // one; the other coordinate stays at the middle.
        const render_test::Rgba start = c.vertical ? s.Pixel(middle, firstLine) : s.Pixel(firstLine, middle);
        const render_test::Rgba end = c.vertical ? s.Pixel(middle, lastLine) : s.Pixel(lastLine, middle);
        EXPECT_TRUE(ColourNear(start, 255, 0, 0, c.tolerance));
        EXPECT_TRUE(ColourNear(end, 0, 0, 255, c.tolerance));
        // Half way the two colours are mixed about evenly.
        const render_test::Rgba half = s.Pixel(middle, middle);
        EXPECT_TRUE(Near(half.r, 128, 16) && Near(half.b, 128, 16)) << half.r << " " << half.b;
        // The gradient runs only across the other axis.
        if (c.vertical)
            EXPECT_TRUE(
                ColourNear(s.Pixel(10, 20), s.Pixel(70, 20).r, s.Pixel(70, 20).g, s.Pixel(70, 20).b, 0));
        else
            EXPECT_TRUE(
                ColourNear(s.Pixel(20, 10), s.Pixel(20, 70).r, s.Pixel(20, 70).g, s.Pixel(20, 70).b, 0));
        // Nothing outside rc.
        EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 80, 8}, 0, 255, 0));
        // Together with the strip above the rectangle, these strips form the whole 8-pixel border.
        // They overlap in the corners, which does no harm as the expected count is 0.
        EXPECT_EQ(0, s.CountDifferent(RECT{0, 72, 80, 80}, 0, 255, 0));
        EXPECT_EQ(0, s.CountDifferent(RECT{0, 0, 8, 80}, 0, 255, 0));
        EXPECT_EQ(0, s.CountDifferent(RECT{72, 0, 80, 80}, 0, 255, 0));
    }
}

TEST(Render_Gradient, FallbackBandCountFollowsSteps) {
    struct Case {
        // The band count is the largest power of two not above steps, held between 2 and 64: 10
        // gives 8, 40 gives 32, 1 is raised to 2 and 100 is cut to 64.
        int steps, bands;
    } cases[] = {{1, 2}, {3, 2}, {4, 4}, {10, 8}, {16, 16}, {40, 32}, {64, 64}, {100, 64}};
    for (const Case& c : cases) {
        // 128 rows divide evenly by the band counts in the table, so the bands are equally high: 2
        // rows at 64 bands, 64 rows at 2 bands.
        Surface s(4, 128);
        s.Fill(0, 0, 0);
        const RECT rc = {0, 0, 4, 128};
        // Both function pointers are null, so the bands are painted without system help. Red runs
        // from 0 to 0xFC = 252, which at 64 bands is almost 4 per band, enough for neighbouring
        // bands to differ in red after rounding.
        MRender::DrawGradientWith(s.dc(), rc, 0xFF000000, 0xFFFC00FC, true, c.steps, nullptr, nullptr);
        // The set keeps one entry per distinct red value, so its size is the number of bands. One
        // column is enough because the bands of a vertical gradient run across the full width.
        std::set<int> colours;
        for (int y = 0; y < 128; ++y)
            colours.insert(s.Pixel(1, y).r);
        EXPECT_EQ(static_cast<size_t>(c.bands), colours.size()) << "steps " << c.steps;
        // Band 0 lies at the bottom in the second colour exactly.
        EXPECT_TRUE(ColourNear(s.Pixel(1, 127), 0xFC, 0, 0xFC, 0)) << "steps " << c.steps;
        // The top band nearly reaches the first colour: 0xFC / bands.
        EXPECT_TRUE(ColourNear(s.Pixel(1, 0), 0xFC / c.bands, 0, 0xFC / c.bands, 1)) << "steps " << c.steps;
    }
}

TEST(Render_Gradient, TranslucentGradientBlendsWithTheMeanAlpha) {
    // Alphas 0x60 and 0xA0 give opacity 0x80 over a white background.
    const DWORD first = 0x60FF0000, second = 0xA0FF0000;
    // Both colours are pure red, so the gradient itself is flat and red stays 255 over white.
    // Green and blue fall with the opacity alone: 255 - 128 = 127.
    const int expectedGreen = 255 - 0x80 * 255 / 255; // about 127
    struct Case {
        Painter painter;
        // With a null pointer the translucent result has to come from the software blend. The rows
        // with and without the system function share one expected colour, so the two blends must
        // agree within the tolerance.
        MRender::AlphaBlendProc blend;
        const char* name;
    } cases[] = {
        {Painter::Lookup, nullptr, "looked-up functions"},
        {Painter::System, SystemAlphaBlend(), "system blend"},
        {Painter::System, nullptr, "software blend"},
        {Painter::Bands, SystemAlphaBlend(), "bands with system blend"},
        {Painter::Bands, nullptr, "bands with software blend"},
    };
    for (const Case& c : cases) {
        Surface s(40, 40);
        s.Fill(255, 255, 255);
        const RECT rc = {4, 4, 36, 36};
        PaintGradient(c.painter, s.dc(), rc, first, second, true, 8, c.blend);
        // The first, a middle and the last row of the rectangle must show the same opacity. This
        // proves that the mean alpha is used throughout and that alpha does not ramp from 0x60 to
        // 0xA0.
        for (int y : {4, 20, 35}) {
            const render_test::Rgba p = s.Pixel(20, y);
            EXPECT_TRUE(ColourNear(p, 255, expectedGreen, expectedGreen, 4)) << c.name << " row " << y;
        }
        // One pixel before and one after the rectangle show that the blend does not spill over its
        // edges.
        EXPECT_TRUE(ColourNear(s.Pixel(2, 2), 255, 255, 255, 0)) << c.name;
        EXPECT_TRUE(ColourNear(s.Pixel(37, 37), 255, 255, 255, 0)) << c.name;
    }
}

TEST(Render_Gradient, NothingDrawnForZeroAlphaOrEmptyRectangle) {
    Surface s(20, 20);
    s.Fill(10, 20, 30);
    const RECT rc = {0, 0, 20, 20};
    MRender::DrawGradient(s.dc(), rc, 0x00FF0000, 0x000000FF, true, 8);
    // The mean is taken in whole numbers: (1 + 0) / 2 = 0. One faintly visible end colour is
    // therefore not enough to draw anything.
    MRender::DrawGradient(s.dc(), rc, 0x01FF0000, 0x000000FF, false, 8); // mean alpha 0
    // Left equals right, so the width is 0 although the height is 10.
    const RECT empty = {5, 5, 5, 15};
    MRender::DrawGradient(s.dc(), empty, 0xFFFF0000, 0xFF0000FF, true, 8);
    // The same empty rectangle goes to the band painter too, as its route does not pass through
    // the system GradientFill.
    MRender::DrawGradientWith(s.dc(), empty, 0xFFFF0000, 0xFF0000FF, true, 8, nullptr, nullptr);
    // The area counted is the whole surface, so a single pixel changed by one of the four calls
    // fails the test.
    EXPECT_EQ(0, s.CountDifferent(rc, 10, 20, 30));
}

// ---- software blend ----

TEST(Render_SoftwareBlend, MixesByPixelAlphaTimesConstantAlpha) {
    Surface dst(8, 4), src(8, 4);
    dst.Fill(255, 255, 255);
    // Column x carries source alpha: 255 for x < 4, 0 for x >= 4; colour black.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            src.Set(x, y, 0, 0, 0, x < 4 ? 255 : 0);
    // The third field is the constant alpha, and AC_SRC_ALPHA adds the alpha of the source pixel.
    // For the left half they multiply to 255 * 128 / 255 = 128, which takes white down to 127.
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 128, AC_SRC_ALPHA};
    // An assertion rather than an expectation: if the blend is refused, the pixels read afterwards
    // say nothing.
    ASSERT_TRUE(MRender::SoftwareAlphaBlend(dst.dc(), 0, 0, 8, 4, src.dc(), 0, 0, 8, 4, blend));
    const render_test::Rgba mixed = dst.Pixel(1, 1);
    EXPECT_TRUE(ColourNear(mixed, 127, 127, 127, 1));
    EXPECT_EQ(0, mixed.a);                                      // the blend leaves alpha 0
    EXPECT_TRUE(ColourNear(dst.Pixel(6, 1), 255, 255, 255, 0)); // source alpha 0: unchanged
}

TEST(Render_SoftwareBlend, BlendsIntoAnOffsetRectangleOnly) {
    Surface dst(10, 10), src(4, 4);
    dst.Fill(0, 0, 0);
    // Source alpha 255 with constant alpha 255 amounts to a plain copy, which is why the colours
    // are compared with tolerance 0.
    src.Fill(200, 100, 50, 255);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A 4 x 4 block placed at (3, 3) covers columns and rows 3 to 6. The checks take its first and
    // last pixel and the neighbours at column 2 and at (7, 7).
    ASSERT_TRUE(MRender::SoftwareAlphaBlend(dst.dc(), 3, 3, 4, 4, src.dc(), 0, 0, 4, 4, blend));
    EXPECT_TRUE(ColourNear(dst.Pixel(3, 3), 200, 100, 50, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(6, 6), 200, 100, 50, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(2, 3), 0, 0, 0, 0));
    EXPECT_TRUE(ColourNear(dst.Pixel(7, 7), 0, 0, 0, 0));
}

TEST(Render_SoftwareBlend, RefusesAnEmptyDestination) {
    Surface dst(4, 4), src(4, 4);
    const BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    // A width of 0 and a height of -1 both give false, even though the source rectangle is valid.
    EXPECT_FALSE(MRender::SoftwareAlphaBlend(dst.dc(), 0, 0, 0, 4, src.dc(), 0, 0, 4, 4, blend));
    EXPECT_FALSE(MRender::SoftwareAlphaBlend(dst.dc(), 0, 0, 4, -1, src.dc(), 0, 0, 4, 4, blend));
}

// ---- alpha transitions ----

namespace {

// White destination, black source: the opacity of a blended pixel is 255 minus its green channel.
int OpacityAt(const Surface& s, int x, int y) {
    // Blending black over white leaves 255 - opacity in each colour channel, so the subtraction
    // gives the opacity back. An untouched pixel reads as 0.
    return 255 - s.Pixel(x, y).g;
}

} // namespace

TEST(Render_Transition, VerticalRampFromStartToEnd) {
    Surface dst(10, 100), src(10, 100);
    dst.Fill(255, 255, 255);
    src.Fill(0, 0, 0);
    const CRect rc(0, 0, 10, 100);
    // The last two arguments are percentages of transparency, so 0 means opaque and 100 invisible.
    // The result is the opacity of the last row drawn: row 99 of 100 is 99 % transparent, 255 -
    // 255 * 99 / 100 is about 2.5, and 2 is returned. The end value itself is not reached.
    const int last = MRender::DrawVerticalTransition(dst.dcRef(), src.dcRef(), rc, rc, 0, 100);
    EXPECT_EQ(2, last);
    EXPECT_TRUE(Near(OpacityAt(dst, 5, 0), 255, 1));
    EXPECT_TRUE(Near(OpacityAt(dst, 5, 50), 127, 2));
    EXPECT_TRUE(Near(OpacityAt(dst, 5, 99), 2, 2));
    // Monotonic ramp, every row uniform across.
    for (int y = 1; y < 100; ++y) {
        // Equal neighbours are allowed, since rounding may give two rows the same opacity; a rise
        // is not.
        EXPECT_LE(OpacityAt(dst, 5, y), OpacityAt(dst, 5, y - 1)) << y;
        EXPECT_EQ(OpacityAt(dst, 0, y), OpacityAt(dst, 9, y)) << y;
    }
}

TEST(Render_Transition, ReversedAndConstantRamps) {
    struct Case {
        // Start and end are transparency percentages, whereas the other four numbers are opacities
        // from 0 to 255. For 20 to 60, row 0 has 255 * 80 / 100 = 204, row 50 is 40 % transparent
        // and gives 153, and row 99 is 59.6 % transparent and gives 103.
        int start, end;
        int first, middle, lastRow, result;
    } cases[] = {
        {100, 0, 0, 127, 252, 252}, // the first row at 0 %, rising
        {80, 80, 51, 51, 51, 51},   // constant veil of 20 %
        {20, 60, 204, 153, 103, 103},
    };
    for (const Case& c : cases) {
        Surface dst(4, 100), src(4, 100);
        dst.Fill(255, 255, 255);
        src.Fill(0, 0, 0);
        const CRect rc(0, 0, 4, 100);
        const int last = MRender::DrawVerticalTransition(dst.dcRef(), src.dcRef(), rc, rc, c.start, c.end);
        // The returned opacity must agree with the one measured in the last row, so result and
        // lastRow hold the same number in each case.
        EXPECT_TRUE(Near(last, c.result, 1)) << c.start << "->" << c.end << ": " << last;
        EXPECT_TRUE(Near(OpacityAt(dst, 1, 0), c.first, 2)) << c.start << "->" << c.end;
        EXPECT_TRUE(Near(OpacityAt(dst, 1, 50), c.middle, 3)) << c.start << "->" << c.end;
        EXPECT_TRUE(Near(OpacityAt(dst, 1, 99), c.lastRow, 3)) << c.start << "->" << c.end;
    }
}

TEST(Render_Transition, HorizontalRampRunsByColumn) {
    Surface dst(100, 6), src(100, 6);
    dst.Fill(255, 255, 255);
    src.Fill(0, 0, 0);
    const CRect rc(0, 0, 100, 6);
    // The ramp divides the width here: 100 columns take one percent each, and the last column
    // again ends at opacity 2.
    EXPECT_EQ(2, MRender::DrawHorizontalTransition(dst.dcRef(), src.dcRef(), rc, rc, 0, 100));
    EXPECT_TRUE(Near(OpacityAt(dst, 0, 3), 255, 1));
    EXPECT_TRUE(Near(OpacityAt(dst, 50, 3), 127, 2));
    EXPECT_TRUE(Near(OpacityAt(dst, 99, 3), 2, 2));
    // The top and bottom pixel of one column must match, because the opacity depends on x alone.
    EXPECT_EQ(OpacityAt(dst, 50, 0), OpacityAt(dst, 50, 5));
}

TEST(Render_Transition, OffsetRectanglesAndEmptyDestination) {
    Surface dst(40, 40), src(40, 40);
    dst.Fill(255, 255, 255);
    // Source and destination start out white, and the 10 x 10 square at (20, 20) is the one black
    // area. Black in the destination can therefore come from nowhere else.
    src.Fill(255, 255, 255);
    for (int y = 20; y < 30; ++y)
        for (int x = 20; x < 30; ++x)
            src.Set(x, y, 0, 0, 0);
    // Source rows from (20, 20) go to the destination at (5, 5).
    const int last = MRender::DrawVerticalTransition(dst.dcRef(), src.dcRef(), CRect(5, 5, 15, 15),
                                                     CRect(20, 20, 30, 30), 0, 0);
    // From 0 to 0 the veil is fully opaque in each row, so the returned opacity is 255 and the
    // copy is exact to within 1.
    EXPECT_EQ(255, last);
    EXPECT_TRUE(ColourNear(dst.Pixel(5, 5), 0, 0, 0, 1));
    EXPECT_TRUE(ColourNear(dst.Pixel(14, 14), 0, 0, 0, 1));
    EXPECT_TRUE(ColourNear(dst.Pixel(15, 15), 255, 255, 255, 0));
    // This pixel lies at the source position. It stays white, which shows that source coordinates
    // are not used for the destination.
    EXPECT_TRUE(ColourNear(dst.Pixel(25, 25), 255, 255, 255, 0));

    Surface untouched(10, 10), src2(10, 10);
    untouched.Fill(255, 255, 255);
    src2.Fill(0, 0, 0);
    // The rectangle is 6 wide and 0 high. The result is 255 although the ramp would end at 2, so a
    // caller cannot tell from the returned value alone that nothing was drawn.
    EXPECT_EQ(255, MRender::DrawVerticalTransition(untouched.dcRef(), src2.dcRef(), CRect(2, 2, 8, 2),
                                                   CRect(0, 0, 6, 0), 0, 100));
    EXPECT_EQ(255, MRender::DrawHorizontalTransition(untouched.dcRef(), src2.dcRef(), CRect(2, 2, 2, 8),
                                                     CRect(0, 0, 0, 6), 0, 100));
    EXPECT_EQ(0, untouched.CountDifferent(RECT{0, 0, 10, 10}, 255, 255, 255));
}

TEST(Render_Transition, RightBottomCornerFadesRadiallyFromTheDcOrigin) {
    Surface dst(220, 160), src(220, 160);
    dst.Fill(255, 255, 255);
    src.Fill(0, 0, 0);
    // Only rc's size counts: the square is (90..99, 40..49), not inside rc.
    MRender::DrawRightBottomTransition(dst.dcRef(), src.dcRef(), CRect(100, 100, 200, 150), 10, 0);
    // The square's corner comes from rc's width and height and the size 10: 100 - 10 = 90 and 50 -
    // 10 = 40. That corner is the centre of the fade, with full opacity at distance 0.
    EXPECT_TRUE(Near(OpacityAt(dst, 90, 40), 255, 1));
    EXPECT_TRUE(Near(OpacityAt(dst, 95, 40), 127, 2)); // distance 5 of 10
    // Pixel (99, 49) is 9 away on both axes, about 12.7 in a straight line, so it lies past the
    // radius although it is inside the square.
    EXPECT_TRUE(Near(OpacityAt(dst, 99, 49), 0, 1));   // beyond distance 10
    // The four counts cover the surface above, below, left and right of the square.
    EXPECT_EQ(0, dst.CountDifferent(RECT{0, 0, 220, 40}, 255, 255, 255));
    EXPECT_EQ(0, dst.CountDifferent(RECT{0, 50, 220, 160}, 255, 255, 255));
    EXPECT_EQ(0, dst.CountDifferent(RECT{0, 0, 90, 160}, 255, 255, 255));
    EXPECT_EQ(0, dst.CountDifferent(RECT{100, 0, 220, 160}, 255, 255, 255));

    Surface none(30, 30);
    none.Fill(255, 255, 255);
    // Sizes of 0 and -3 leave no square to fade, and both calls must return without drawing.
    MRender::DrawRightBottomTransition(none.dcRef(), src.dcRef(), CRect(0, 0, 20, 20), 0, 0);
    MRender::DrawRightBottomTransition(none.dcRef(), src.dcRef(), CRect(0, 0, 20, 20), -3, 0);
    HDC dc = none.dc();
    // The count that follows covers this call as well: the surface has to be still white after it.
    MRender::DrawRectangle(dc, CRect(0, 0, 30, 30), 1, 2, 3);
    EXPECT_EQ(0, none.CountDifferent(RECT{0, 0, 30, 30}, 255, 255, 255));
}

// ---- arc-cornered rectangles ----

namespace {

// The limits leave room for the slight mixing that smoothing causes near an edge, but a
// half-covered pixel fails both this test and IsWhite.
bool IsRed(const render_test::Rgba& p) {
    return p.r > 200 && p.g < 60 && p.b < 60;
}
bool IsWhite(const render_test::Rgba& p) {
    return p.r > 240 && p.g > 240 && p.b > 240;
}

} // namespace

TEST(Render_RoundRect, FilledShapeHasRoundCorners) {
    Surface s(100, 60);
    s.Fill(255, 255, 255);
    {
        // The inner block destroys the Graphics object before the pixels are read. GDI+ may hold
        // back drawing until then, and a direct look at the surface could miss it.
        Gdiplus::Graphics g(s.dc());
        // The shape spans x 10 to 90 and y 10 to 50 with corner radius 12. Pixel (11, 11) is about
        // 15 away from the arc's centre at (22, 22), so it is cut off.
        MRender::DrawRoundRectange(g, 10.0f, 10.0f, 80.0f, 40.0f, 12.0f, Gdiplus::Color(0xFFFF0000));
    }
    EXPECT_TRUE(IsRed(s.Pixel(50, 30)));   // centre
    EXPECT_TRUE(IsRed(s.Pixel(50, 11)));   // middle of the top edge
    EXPECT_TRUE(IsRed(s.Pixel(11, 30)));   // middle of the left edge
    EXPECT_TRUE(IsRed(s.Pixel(88, 30)));   // middle of the right edge
    EXPECT_TRUE(IsWhite(s.Pixel(11, 11))); // cut off by the corner arcs
    EXPECT_TRUE(IsWhite(s.Pixel(88, 11)));
    EXPECT_TRUE(IsWhite(s.Pixel(11, 48)));
    EXPECT_TRUE(IsWhite(s.Pixel(88, 48)));
    EXPECT_TRUE(IsWhite(s.Pixel(5, 5)));
    EXPECT_TRUE(IsWhite(s.Pixel(95, 55)));
}

TEST(Render_RoundRect, OutlinedShapeFillsThenDrawsThePen) {
    Surface s(100, 60);
    s.Fill(255, 255, 255);
    {
        Gdiplus::Graphics g(s.dc());
        // The first colour belongs to the line, 3 wide, and the last one to the fill. The line is
        // centred on the edge, so half of it lies inside the shape, and a fill drawn after it
        // would cover that half.
        MRender::DrawRoundRectange(g, 10.0f, 10.0f, 80.0f, 40.0f, 8.0f, Gdiplus::Color(0xFF0000FF), 3.0f,
                                   Gdiplus::Color(0xFFFF0000));
    }
    const render_test::Rgba edge = s.Pixel(10, 30);
    EXPECT_TRUE(edge.b > 200 && edge.r < 60) << edge.r << " " << edge.b;
    const render_test::Rgba top = s.Pixel(50, 10);
    EXPECT_TRUE(top.b > 200 && top.r < 60);
    EXPECT_TRUE(IsRed(s.Pixel(50, 30)));
    EXPECT_TRUE(IsWhite(s.Pixel(50, 3)));
}

TEST(Render_RoundRect, DivisorFormChoosesRadii) {
    // w 120, h 20, divisor 4: rx 15 and ry 2.5 differ by more than 10, so both are 2.5 and the pixel two
    // to the right of the top-left corner is filled. w 100: rx 12.5 stays, and that pixel is cut off.
    struct Case {
        float w;
        bool cornerPixelFilled;
    } cases[] = {{120.0f, true}, {100.0f, false}};
    for (const Case& c : cases) {
        Surface s(140, 40);
        s.Fill(255, 255, 255);
        {
            Gdiplus::Graphics g(s.dc());
            // Here the fifth number is a divisor, not a radius: a radius is the side divided by
            // twice the divisor. 120 / 8 = 15 and 20 / 8 = 2.5 differ by 12.5; 100 / 8 = 12.5
            // differs from 2.5 by exactly 10, which is not more than 10.
            MRender::DrawRoundRectange(g, 10.0f, 10.0f, c.w, 20.0f, 4.0f, Gdiplus::Color(0xFFFF0000), 1.0f,
                                       true, Gdiplus::Color(0xFFFF0000));
        }
        EXPECT_EQ(c.cornerPixelFilled, IsRed(s.Pixel(12, 10))) << "w " << c.w;
        // The centre moves with the width, to x = 70 or x = 60. It confirms that a shape was drawn
        // at all, which the case expecting a cut-off corner could not show alone.
        EXPECT_TRUE(IsRed(s.Pixel(10 + static_cast<int>(c.w) / 2, 20))) << "w " << c.w;
    }
}

TEST(Render_RoundRect, OutlineOnlyAndZeroDivisor) {
    Surface s(100, 60);
    s.Fill(255, 255, 255);
    {
        Gdiplus::Graphics g(s.dc());
        // With the flag false the green fill colour must be ignored. The centre is tested for
        // white, so green there would fail.
        MRender::DrawRoundRectange(g, 10.0f, 10.0f, 80.0f, 40.0f, 4.0f, Gdiplus::Color(0xFFFF0000), 2.0f,
                                   false, Gdiplus::Color(0xFF00FF00));
    }
    EXPECT_TRUE(IsWhite(s.Pixel(50, 30))); // not filled
    EXPECT_TRUE(IsRed(s.Pixel(10, 30)));   // outlined

    Surface square(60, 60);
    square.Fill(255, 255, 255);
    {
        Gdiplus::Graphics g(square.dc());
        // A divisor of 0 must give square corners instead of entering a division; the corner pixel
        // (10, 10) is then painted.
        MRender::DrawRoundRectange(g, 10.0f, 10.0f, 40.0f, 40.0f, 0.0f, Gdiplus::Color(0xFFFF0000), 1.0f,
                                   true, Gdiplus::Color(0xFFFF0000));
    }
    EXPECT_TRUE(IsRed(square.Pixel(10, 10))); // square corner
    EXPECT_TRUE(IsRed(square.Pixel(30, 30)));
}
