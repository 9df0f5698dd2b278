// The sliders with real window messages: picking values, jumps, releases, bounds, the DPI slider's fixed
// track, wide ranges, empty ranges and tracks, and their pictures.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "MSlider.h"
#include "Manager.h"
#include "test_richedit_support.h"

using namespace RichTest;
using PaintTest::FrameDib;

namespace {

// Inherits the constructors and makes two base members public, so that a test can read the thumb's
// rectangle directly while the behaviour stays that of the wrapped slider class.
template <class Base> class Open : public Base {
public:
    using Base::Base;
    using Base::m_thumbRect;
    using Base::m_value;
};

// The alpha byte is masked off, because frame pixels are compared as plain 0xRRGGBB values.
uint32_t Accent() {
    return DUI::Manager::m_select_color.GetValue() & 0xFFFFFF;
}

// Coordinates are the window's, not the slider's. SendMessage returns only after the window has
// handled the message, so what the press caused can be checked on the next line.
void Press(HWND hwnd, int x, int y) {
    ::SendMessageW(hwnd, WM_MOUSEMOVE, 0, At(x, y));
    ::SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, At(x, y));
}

void Release(HWND hwnd, int x, int y) {
    ::SendMessageW(hwnd, WM_LBUTTONUP, 0, At(x, y));
}

struct PickCase {
    // Becomes part of the test's name, so it must be unique in the table and hold only letters,
    // digits and underscores, as GoogleTest requires.
    const char* name;
    // A factory rather than a ready slider: the parent is the host's face, which exists only once
    // the test body runs.
    std::function<DUI::MSlider*(DUI::MObject*)> make;
    // The value after a press at x = 55. The plain slider is 100 px wide with a range of 10, so 55
    // * 10 / 100 = 5.5 is cut to 5, while the light slider gives 6 for the same point.
    UINT expected;
};

class SliderPick : public ::testing::TestWithParam<PickCase> {};

TEST_P(SliderPick, APressBesideTheThumbJumpsAndTheReleaseClicks) {
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(GetParam().make(&host.face));
    Press(host.hwnd(), 55, 70);
    // Fatal on failure, since the next line calls back() on the list of values, which must not be
    // empty.
    ASSERT_EQ(host.face.Count(DUI::MNC_POSCHANGED), 1);
    EXPECT_EQ(host.face.values.back(), GetParam().expected);
    EXPECT_EQ(slider->GetProgress(), static_cast<int>(GetParam().expected));
    Release(host.hwnd(), 55, 70);
    EXPECT_EQ(host.face.Count(DUI::MNC_CLICKED), 1);
    // The count is still 1: the release at the same point adds a click but no second position
    // change.
    EXPECT_EQ(host.face.Count(DUI::MNC_POSCHANGED), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Table, SliderPick,
    ::testing::Values(
        PickCase{"MSlider", [](DUI::MObject* p) { return new DUI::MSlider(p, 3, CRect(0, 50, 100, 90)); }, 5},
        PickCase{"LightSlider",
                 [](DUI::MObject* p) { return new DUI::LightSlider(p, 3, CRect(0, 50, 100, 90)); }, 6},
        PickCase{"DPISlider",
                 [](DUI::MObject* p) { return new DUI::DPISlider(p, 3, CRect(-80, 50, 830, 130)); },
                 // 55 px along a 756 px track over 1 to 520.
                 1 + 55 * 519 / 756}),
    [](const ::testing::TestParamInfo<PickCase>& info) { return std::string(info.param.name); });

TEST(Slider, DisabledSendsNothing) {
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, CRect(0, 50, 100, 90), TRUE, FALSE));
    Press(host.hwnd(), 55, 70);
    Release(host.hwnd(), 55, 70);
    EXPECT_TRUE(host.face.notes.empty());
    EXPECT_EQ(slider->GetProgress(), 0);
}

TEST(Slider, SetProgressClampsAboveAndIgnoresBelow) {
    DUI::MSlider slider(nullptr, 3, CRect(0, 0, 100, 40));
    slider.SetMinProgress(5);
    slider.SetMaxProgress(10);
    // The result is the distance from the minimum, not the value itself: 14 is cut to the maximum
    // 10, and 10 - 5 = 5.
    EXPECT_EQ(slider.SetProgress(14), 5);
    EXPECT_EQ(slider.GetProgress(), 10);
    // 3 lies below the minimum and changes nothing, so the value stays 10 and the result is 5
    // again. Clamping to the minimum would have given 0.
    EXPECT_EQ(slider.SetProgress(3), 5);
    EXPECT_EQ(slider.GetProgress(), 10);
    EXPECT_EQ(slider.SetProgress(7), 2);
    EXPECT_EQ(slider.GetProgress(), 7);
}

TEST(Slider, DpiThumbCentreFollowsTheFixedTrack) {
    Open<DUI::DPISlider> slider(nullptr, 3, CRect(0, 0, 910, 80));
    EXPECT_EQ(slider.SetProgress(1), 0);
    // The track starts 80 px into the slider and is 756 px long, so value 1 sits at 80 and value
    // 520 at 80 + 756 = 836.
    EXPECT_EQ(slider.m_thumbRect.CenterPoint().x, 80);
    EXPECT_EQ(slider.SetProgress(520), 519);
    EXPECT_EQ(slider.m_thumbRect.CenterPoint().x, 836);
    EXPECT_EQ(slider.m_thumbRect.top, 50);
}

TEST(Slider, WideRangesDoNotOverflow) {
    Open<DUI::MSlider> slider(nullptr, 3, CRect(0, 0, 100, 40));
    slider.SetMaxProgress(2000000000);
    // 55 * 2000000000 / 100 = 1100000000 fits in an int, but the product before the division is
    // 110000000000 and does not. The calculation needs a wider type than 32 bits.
    EXPECT_EQ(slider.MoveThumbPos(CPoint(55, 20)), 1100000000);
    EXPECT_EQ(slider.m_thumbRect.CenterPoint().x, 55);
    EXPECT_EQ(slider.SetProgress(2000000000), 2000000000);
    EXPECT_EQ(slider.m_thumbRect.CenterPoint().x, 100);
}

TEST(Slider, EmptyRangesAndTracksGiveZero) {
    Host host(300, 200);
    Open<DUI::MSlider>* flat = host.Add(new Open<DUI::MSlider>(&host.face, 3, CRect(0, 0, 100, 40)));
    flat->SetMinProgress(5);
    flat->SetMaxProgress(5);
    EXPECT_EQ(flat->MoveThumbPos(CPoint(60, 20)), 0);
    // The maximum is now below the minimum, a range of -3, which must be treated like the empty
    // range above: result 0 and no notification.
    flat->SetMaxProgress(2);
    EXPECT_EQ(flat->MoveThumbPos(CPoint(60, 20)), 0);
    EXPECT_TRUE(host.face.notes.empty());

    // A thumb image wider than the slider leaves no track: the thumb stays at its start.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"slider_wide_thumb.png", 200, 10,
                                           {0xFF000000, 0xFF000000, 0xFF000000, 0xFF000000})
                     .empty());
    Open<DUI::MSlider>* narrow = host.Add(new Open<DUI::MSlider>(&host.face, 4, CRect(0, 50, 100, 90)));
    ASSERT_TRUE(narrow->SetThumbImage(L"slider_wide_thumb.png"));
    narrow->SetRect(narrow->GetRect());
    EXPECT_EQ(narrow->MoveThumbPos(CPoint(60, 70)), 0);
    FrameDib dib(300, 200);
    Render(host, dib); // nothing to divide by: no crash
}

// ---- pictures ----

TEST(SliderPicture, AccentUpToTheThumbDarkBeyond) {
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, CRect(0, 50, 100, 90)));
    // Half of the range of 10 puts the thumb's centre at x = 50. Column 25 is then in the fill
    // left of the thumb, and column 80 is on the track beyond it. Row 70 is the slider's middle,
    // where the track runs.
    slider->SetProgress(5);
    FrameDib dib(300, 200);
    Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 70), Accent(), 10)) << std::hex << dib.Pixel(50, 70);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(25, 70), Accent(), 10)) << std::hex << dib.Pixel(25, 70);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 70), 0x202020, 10)) << std::hex << dib.Pixel(80, 70);
}

TEST(SliderPicture, EmptyRangeHasNoAccent) {
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, CRect(0, 50, 100, 90)));
    slider->SetMaxProgress(0);
    slider->SetTitle(L"");
    FrameDib dib(300, 200);
    Render(host, dib);
    // Column 0 is the window's frame.
    EXPECT_EQ(
        dib.Count(RECT{1, 50, 100, 90}, [](uint32_t p) { return VexilTest::NearColor(p, Accent(), 10); }), 0);
}

TEST(SliderPicture, ValueTextAndScaleZero) {
    Host host(300, 200);
    // Draws one slider with the given scale and counts the bright pixels where its value text
    // goes. The strip starts at row 92, below the round thumb, which spans rows 70 to 90 around
    // the slider's middle.
    auto ink = [&](int scale) {
        DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, CRect(0, 50, 200, 110)));
        slider->SetMaxProgress(100);
        slider->SetProgress(40);
        slider->SetShowText(TRUE);
        slider->SetScale(scale);
        slider->SetTextColor(Gdiplus::Color(255, 255, 255, 255));
        FrameDib dib(300, 200);
        Render(host, dib);
        const int n = dib.Count(RECT{0, 92, 200, 110}, [](uint32_t p) { return ((p >> 8) & 0xFF) > 0xA0; });
        // Without this the first slider would still be drawn in the second call, and its text
        // would be counted for scale 0.
        host.pm().RemoveControl(slider);
        return n;
    };
    EXPECT_GT(ink(1), 10) << "\"40%\"";
    EXPECT_EQ(ink(0), 0) << "no value for a scale of 0";
}

TEST(SliderPicture, LightSliderTicksBelowTheTrack) {
    Host host(300, 200);
    DUI::LightSlider* slider = host.Add(new DUI::LightSlider(&host.face, 3, CRect(0, 50, 100, 110)));
    FrameDib dib(300, 200);
    Render(host, dib);
    // Range 10 over 100 px: a step of 10, tick i at x = 10i + 10 (+5 after the first), y 80 to 105.
    auto dark = [&](int x, int y) { return VexilTest::NearColor(dib.Pixel(x, y), 0x202020, 12); };
    // Ticks 0, 3 and 8 by the formula above: 10, 30 + 10 + 5 = 45 and 80 + 10 + 5 = 95. Column 50
    // lies between the ticks at 45 and 55 and must stay clear.
    EXPECT_TRUE(dark(10, 95));
    EXPECT_TRUE(dark(45, 95));
    EXPECT_TRUE(dark(95, 95));
    EXPECT_FALSE(dark(50, 95));

    // A step below one pixel: no ticks at all.
    slider->SetMaxProgress(1000);
    // Asks for a full re-render, so that the ticks drawn for the old range are not kept.
    slider->SetUpdate(FALSE, 0);
    Render(host, dib);
    EXPECT_EQ(
        dib.Count(RECT{0, 85, 100, 106}, [](uint32_t p) { return VexilTest::NearColor(p, 0x202020, 12); }),
        0);
}

TEST(SliderPicture, DpiScaleLabelsAndBackground) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"dpi_back.png", 40, 40, {0xFF2040A0}).empty());
    Host host(920, 120);
    DUI::DPISlider* slider = host.Add(new DUI::DPISlider(&host.face, 3, CRect(0, 0, 910, 80)));
    ASSERT_TRUE(slider->SetBkgImage(L"dpi_back.png"));
    slider->SetTextColor(Gdiplus::Color(255, 255, 255, 0));
    FrameDib dib(920, 120);
    Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(400, 20), 0x2040A0, 8)) << std::hex << dib.Pixel(400, 20);
    // Scale marks stand 18 px apart from x = 80, and mark 42 falls on 80 + 756 = 836, the track's
    // end. Column 89 below is halfway between the first two marks and shows the background.
    for (int k : {0, 1, 21, 42})
        EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80 + 18 * k, 37), 0xFFFFFF, 8)) << k;
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(89, 37), 0x2040A0, 8));
    // Low blue tells the labels from both the white marks and the blue background. The loose
    // limits let partly covered edge pixels of the letters count too.
    auto yellow = [](uint32_t p) {
        return ((p >> 16) & 0xFF) > 0x90 && ((p >> 8) & 0xFF) > 0x90 && (p & 0xFF) < 0x90;
    };
    EXPECT_GT(dib.Count(RECT{10, 30, 60, 50}, yellow), 5) << "\"100\"";
    EXPECT_GT(dib.Count(RECT{850, 30, 905, 50}, yellow), 5) << "\"26000\"";
    EXPECT_FALSE(slider->SetBkgImage(L"no_such_background.png"));
}

TEST(SliderPicture, DpiStillPartFollowsWhatItIsDrawnWith) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"dpi_back_a.png", 40, 40, {0xFF2040A0}).empty());
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"dpi_back_b.png", 40, 40, {0xFF30A040}).empty());
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"dpi_thumb.png", 16, 13, {0xFFFF0000}).empty());
    Host host(920, 120);
    DUI::DPISlider* slider = host.Add(new DUI::DPISlider(&host.face, 3, CRect(0, 0, 910, 80)));
    ASSERT_TRUE(slider->SetBkgImage(L"dpi_back_a.png"));
    ASSERT_TRUE(slider->SetImage(L"dpi_thumb.png", 1));
    FrameDib dib(920, 120);
    Render(host, dib);
    // Column 80 is the track's start, and row 56 is the middle of a 13 px high thumb whose top is
    // at 50.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 56), 0xFF0000, 8)) << "the thumb at value 1";

    // A thumb move keeps the still part and draws the thumb at its new place only.
    slider->MoveThumbPos(CPoint(458, 60));
    Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(458, 56), 0xFF0000, 8));
    // The thumb's old place must show the background again, which proves that the thumb was not
    // drawn into the kept still part.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 56), 0x2040A0, 8));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 37), 0xFFFFFF, 8)) << "the scale";

    // A new background, then a new label colour: the still part is drawn again.
    ASSERT_TRUE(slider->SetBkgImage(L"dpi_back_b.png"));
    Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(400, 20), 0x30A040, 8)) << std::hex << dib.Pixel(400, 20);
    auto red = [](uint32_t p) { return VexilTest::NearColor(p, 0xFF0000, 60); };
    // A baseline for the check after the colour change: no red here yet, and the red thumb never
    // enters this area.
    EXPECT_EQ(dib.Count(RECT{10, 30, 60, 50}, red), 0);
    slider->SetTextColor(Gdiplus::Color(255, 255, 0, 0));
    // A thumb move alone would keep the still part, so red labels after it prove that the colour
    // change itself made that part out of date.
    slider->MoveThumbPos(CPoint(600, 60));
    Render(host, dib);
    EXPECT_GT(dib.Count(RECT{10, 30, 60, 50}, red), 5);
}

} // namespace

namespace {

// The pixels of rc in the frame, row by row.
std::vector<uint32_t> PixelsOf(const FrameDib& dib, const RECT& rc) {
    std::vector<uint32_t> pixels;
    // The right and bottom edges are excluded, as usual for a RECT. Row order is the same in every
    // call, so two results for one rectangle can be compared as whole vectors.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            pixels.push_back(dib.Pixel(x, y) & 0xFFFFFF);
    return pixels;
}

// A slider dragged along its track shows what a slider drawn afresh at the same value shows, and the
// moves re-render the slider alone, once each.
template <class Slider> void ExpectDraggedThumbAsDrawnAfresh() {
    const CRect rc(10, 50, 290, 110);
    Host dragged(300, 200);
    Slider* slider = dragged.Add(new Slider(&dragged.face, 3, rc));
    slider->SetMaxProgress(20);
    slider->SetProgress(2);
    FrameDib dib(300, 200);
    Render(dragged, dib);
    // Starts the drag one pixel into the slider: 1 * 20 / 280 is below 1, so the value goes from 2
    // to 0. The button stays down for the moves that follow.
    Press(dragged.hwnd(), slider->GetRect().left + 1, 80);
    ASSERT_EQ(slider->GetProgress(), 0);
    std::vector<std::pair<int, std::vector<uint32_t>>> shown; // value, pixels
    // The moves go both ways and by large steps, so a remnant of the thumb or the fill at an
    // earlier place would show up in the comparison.
    for (int x : {200, 120, 260, 30, 151}) {
        const int before = dragged.face.rerenders;
        ::SendMessageW(dragged.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(x, 80));
        EXPECT_EQ(dragged.face.rerenders, before + 1) << x;
        Render(dragged, dib);
        // The value is read back from the slider instead of computed, so the fresh slider is set
        // to exactly what was shown, however the class rounds.
        shown.push_back({slider->GetProgress(), PixelsOf(dib, rc)});
    }
    Release(dragged.hwnd(), 151, 80);
    // 141 * 20 / 280 = 10.07 gives 10 whether it is cut or rounded, so one check serves both
    // slider classes.
    EXPECT_EQ(shown.back().first, (151 - 10) * 20 / 280) << "the last move's value";
    for (const auto& entry : shown) {
        // A new window for each value: nothing drawn earlier can reach the expected picture. The
        // comparison is exact, without a colour tolerance.
        Host fresh(300, 200);
        Slider* other = fresh.Add(new Slider(&fresh.face, 3, rc));
        other->SetMaxProgress(20);
        other->SetProgress(entry.first);
        FrameDib expected(300, 200);
        Render(fresh, expected);
        EXPECT_EQ(entry.second, PixelsOf(expected, rc)) << "value " << entry.first;
    }
}

} // namespace

TEST(SliderPicture, ADraggedThumbLooksAsIfDrawnAfresh) {
    ExpectDraggedThumbAsDrawnAfresh<DUI::MSlider>();
}

// The picture the slider's drawing rule gives, drawn here with GDI+ over the window's background: the
// dark track, the fill up to the thumb's centre and the round thumb.
TEST(SliderPicture, ADraggedThumbFollowsTheDrawingRule) {
    const CRect rc(10, 50, 290, 110);
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, rc));
    slider->SetMaxProgress(20);
    FrameDib dib(300, 200);
    Render(host, dib);
    Press(host.hwnd(), rc.left + 1, 80);
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, MK_LBUTTON, At(180, 80));
    Render(host, dib);
    Release(host.hwnd(), 180, 80);
    const int value = slider->GetProgress();
    ASSERT_EQ(value, (180 - 10) * 20 / 280);
    const int w = rc.Width(), h = rc.Height();
    // The centre follows the whole value, not the mouse: 170 * 20 / 280 gives 12, and 280 * 12 /
    // 20 = 168, two pixels left of the pointer.
    const int centre = w * value / 20;
    Gdiplus::Bitmap expected(w, h, PixelFormat32bppPARGB);
    {
        // The inner scope destroys the Graphics before the bitmap's pixels are read.
        Gdiplus::Graphics g(&expected);
        // Sampled just inside the slider's corner, away from track and thumb. This relies on the
        // window having one colour under the whole slider.
        const uint32_t back = dib.Pixel(rc.left + 1, rc.top + 1);
        g.Clear(Gdiplus::Color(0xFF000000 | back));
        g.SetSmoothingMode(Gdiplus::SmoothingModeHighQuality);
        Gdiplus::SolidBrush dark(Gdiplus::Color(0xFF202020));
        Gdiplus::SolidBrush accent(DUI::Manager::m_select_color);
        // The track is 2 px high around the middle and stops 10 px, the thumb's radius, short of
        // each side. The accent fill is painted over it, then the thumb over both.
        g.FillRectangle(&dark, 10.0f, h / 2 - 1.0f, w - 20.0f, 2.0f);
        g.FillRectangle(&accent, 10.0f, h / 2 - 1.0f, centre - 10.0f, 2.0f);
        g.FillEllipse(&accent, centre - 10, (h - 20) / 2, 20, 20);
    }
    int differing = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Gdiplus::Color c;
            expected.GetPixel(x, y, &c);
            const uint32_t want = static_cast<uint32_t>(c.GetValue()) & 0xFFFFFF;
            // Counts mismatches instead of checking each of the 280 * 60 pixels, so a failure
            // gives one number. The tolerance of 8 per pixel is for small drawing differences, but
            // no pixel may exceed it.
            differing += VexilTest::NearColor(dib.Pixel(rc.left + x, rc.top + y), want, 8) ? 0 : 1;
        }
    EXPECT_EQ(differing, 0);
}

TEST(SliderPicture, ADraggedLightSliderLooksAsIfDrawnAfresh) {
    ExpectDraggedThumbAsDrawnAfresh<DUI::LightSlider>();
}

// A thumb move draws only what moves: the copy of the window under the slider is kept. Any other
// re-render request takes the window's pixels again.
TEST(SliderPicture, AThumbMoveKeepsTheStillPart) {
    Host host(300, 200);
    DUI::MSlider* slider = host.Add(new DUI::MSlider(&host.face, 3, CRect(0, 50, 100, 90)));
    FrameDib dib(300, 200);
    Render(host, dib);
    // Row 55 is above the thumb, so this pixel shows only the window behind the slider, wherever
    // the thumb stands.
    const uint32_t oldBack = dib.Pixel(50, 55) & 0xFFFFFF;
    // The new colour acts as a marker: the pixel turns 0x30A040 only once the slider takes the
    // window's pixels again, which the thumb move below must not do.
    host.pm().SetBackColor(RGB(0x30, 0xA0, 0x40), RGB(0x30, 0xA0, 0x40));
    slider->MoveThumbPos(CPoint(75, 70));
    Render(host, dib);
    EXPECT_EQ(dib.Pixel(50, 55) & 0xFFFFFF, oldBack) << std::hex << dib.Pixel(50, 55);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(75, 70), Accent(), 10)) << "the thumb at its new place";
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(60, 70), Accent(), 10)) << "the fill up to it";
    slider->SetUpdate(FALSE, 0);
    Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(50, 55), 0x30A040, 4)) << std::hex << dib.Pixel(50, 55);
}
