// MPalette, PaletteBar and CirclePalette: presses, drags and their notifications, the painted field, and
// the colour the wheel gives at the thumb.
#include "MCodes.h"
#include "MColorConvert.h"
#include "MColorFields.h"
#include "TestSupport.h"
#include "test_device_support.h"

using DUI::CirclePalette;
using DUI::MPalette;
using DUI::PaletteBar;
using device_test::Parent;
using device_test::Render;
using device_test::Rgb;
using panel_test::HostWindow;
using VexilTest::NearColor;
using VexilTest::TestDib;

namespace {

// The 300 px control has a field 262 px wide (300 - 16 - 22), then a gap, then a 16 px saturation
// bar from x = 268, with the bar's thumb column on the right. The control sits at the window's
// origin, so mouse points and control points are the same.
class Palette_InWindow : public ::testing::Test {
protected:
    void SetUp() override { palette = host.Adopt(new MPalette(&parent, 620, CRect(0, 0, 300, 150))); }
    HostWindow host{400, 200};
    Parent parent;
    MPalette* palette = nullptr;
};

} // namespace

// Hue is x * 360 / 262, so x = 131 gives 180. Lightness runs from 20 to 200 over 150 px: 75 * 180
// / 150 + 20 = 110, which is 0.55 on the 0 to 1 scale. The low channel is then 0.1 * 255, cut to
// 25 or 0x19, hence 0xFEFF19. Field notifications carry the colour in wParam.
TEST_F(Palette_InWindow, AFieldPressSetsHueAndLightnessAndReportsTheColourOnce) {
    host.Move(131, 75);
    host.Press(131, 75);
    EXPECT_EQ(palette->GetHue(), 180);
    EXPECT_EQ(palette->GetLightness(), 110);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].code, static_cast<UINT>(DUI::MNC_COLORCHANGED));
    EXPECT_EQ(parent.notifications[0].wParam, 0xFEFF19u);
    host.Release(131, 75);
    ASSERT_EQ(parent.notifications.size(), 2u);
    EXPECT_EQ(parent.notifications[1].code, static_cast<UINT>(DUI::MNC_CLICKED));
    EXPECT_EQ(parent.notifications[1].wParam, 0xFEFF19u);

    host.Press(131, 75); // the same colour again: no change reported
    EXPECT_EQ(parent.notifications.size(), 2u);

    // Field drags report nothing until the release.
    host.Move(150, 80, MK_LBUTTON);
    host.Move(170, 90, MK_LBUTTON);
    EXPECT_EQ(parent.notifications.size(), 2u);
    host.Release(170, 90);
    ASSERT_EQ(parent.notifications.size(), 3u);
    EXPECT_EQ(parent.notifications[2].code, static_cast<UINT>(DUI::MNC_CLICKED));
    // The click carries the colour at the end of the drag, so a listener that waits for it still
    // gets the final value.
    EXPECT_EQ(parent.notifications[2].wParam, palette->GetSelectColor());
}

// Saturation counts to 200 down the bar: 75 * 200 / 150 = 100, or 0.5. With the starting hue 180
// and lightness 0.6 the channels reach 0.8 and 0.4 of 255, the 0xCC and 0x66 in the expected
// colour.
TEST_F(Palette_InWindow, ABarPressSetsSaturationAndBarDragsReportEveryMove) {
    host.Move(275, 75);
    host.Press(275, 75);
    EXPECT_EQ(palette->GetSaturation(), 100);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].wParam, 0xCBCC66u);
    host.Move(275, 30, MK_LBUTTON);
    host.Move(290, 149, MK_LBUTTON); // beside the bar, in its thumb column
    ASSERT_EQ(parent.notifications.size(), 3u);
    // Unlike the press, these two moves carry zeros; a listener has to ask the palette for the
    // colour.
    for (int i : {1, 2}) {
        EXPECT_EQ(parent.notifications[i].code, static_cast<UINT>(DUI::MNC_COLORCHANGED));
        EXPECT_EQ(parent.notifications[i].wParam, 0u);
        EXPECT_EQ(parent.notifications[i].lParam, 0);
    }
    // Integer division gives 198. The point x = 290 is right of the bar, yet the drag goes on
    // following y.
    EXPECT_EQ(palette->GetSaturation(), 149 * 200 / 150);
    host.Release(290, 149);
}

// The palette keeps hue, saturation and lightness as whole numbers, so a colour can come back
// slightly changed. Pure green has a hue just under 120, cut to 119; converted back, red is (2 -
// 119 / 60) * 255 = 4.25, hence 0x00FF04.
TEST_F(Palette_InWindow, SetColoursComeBackThroughTheWholeNumbers) {
    struct Case {
        COLORREF set, get;
    } cases[] = {{0x0000FF, 0x0000FF}, {0x00FF00, 0x00FF04}, {0xFEFF33, 0xFBFF33}, {0x31FEFE, 0x2EFDFD}};
    for (const Case& c : cases) {
        palette->SetSelectColor(c.set);
        EXPECT_EQ(palette->GetSelectColor(), c.get) << std::hex << c.set;
    }
    palette->SetSelectColor(0x00FF00);
    EXPECT_EQ(palette->GetHue(), 119);
    // Setting a colour from code sends no notification, so a listener can call the setter without
    // being called back.
    EXPECT_TRUE(parent.notifications.empty());
}

TEST_F(Palette_InWindow, ThePaintedFieldShowsHueAcrossAndLightnessDown) {
    TestDib dib(400, 200);
    dib.Fill(0xFFFFFFFF);
    Render(palette, dib);
    // 262 px, the width that hues 0 to 360 are spread over; the bar starts 6 px further right.
    const int fieldWidth = 300 - 16 - 22;
    // Green (hue 120) at lightness 0.5 (field row 100, drawn from row 20 over 150 px).
    const int x = fieldWidth * 120 / 360;
    // Gives 66 in integer division, as x gives 87. The painted field is stretched from a coarser
    // grid, which is why the colours below are compared with a tolerance of 40.
    const int y = (100 - 20) * 150 / 180;
    // TestDib pixels are 0xRRGGBB, the reverse of COLORREF: hue 240 is expected as 0x0000FF, where
    // HslToRgb gives blue as 0xFF0000.
    EXPECT_TRUE(NearColor(dib.Pixel(x, y), 0x00FF00, 40)) << std::hex << dib.Pixel(x, y);
    EXPECT_TRUE(NearColor(dib.Pixel(fieldWidth * 240 / 360, y), 0x0000FF, 40));
    // The fill's white must survive here, 3 px past the field and still short of the bar at 268.
    EXPECT_EQ(Rgb(dib.Pixel(fieldWidth + 3, 70)), 0xFFFFFFu); // between field and bar
}

// The cursor's ring (white with a grey shadow) follows a drag in the field, and the field shows again where
// it was.
TEST_F(Palette_InWindow, TheRingFollowsAFieldDrag) {
    // Counts matching pixels in an 11 x 11 box. The callers pass the cursor less 5 in both
    // directions, so (131, 75) is searched from (126, 70) and the ring lies in the middle.
    auto countIn = [](const TestDib& dib, int left, int top, uint32_t colour) {
        int n = 0;
        for (int y = top; y < top + 11; ++y)
            for (int x = left; x < left + 11; ++x)
                n += NearColor(dib.Pixel(x, y), colour, 30) ? 1 : 0;
        return n;
    };
    auto whiteIn = [&](const TestDib& dib, int left, int top) { return countIn(dib, left, top, 0xFFFFFF); };
    host.Move(131, 75);
    host.Press(131, 75);
    TestDib dib(400, 200);
    // A black ground keeps the fill from being counted as the white ring.
    dib.Fill(0xFF000000);
    Render(palette, dib);
    EXPECT_GT(whiteIn(dib, 126, 70), 10);
    EXPECT_GT(countIn(dib, 126, 70, 0x808080), 3) << "the shadow";
    host.Move(60, 40, MK_LBUTTON);
    // Drawn over the first picture without filling again, so the old ring goes away only if the
    // palette repaints the field beneath it.
    Render(palette, dib);
    EXPECT_EQ(palette->GetCursor(), CPoint(60, 40));
    EXPECT_GT(whiteIn(dib, 55, 35), 10);
    EXPECT_EQ(whiteIn(dib, 126, 70), 0);
    // Neighbouring field pixels differ little, so a centre like its neighbour shows that the ring
    // is hollow.
    EXPECT_TRUE(NearColor(dib.Pixel(60, 40), dib.Pixel(61, 40), 40)) << "the field inside the ring";
    host.Release(60, 40);
}

// The saturation bar stretched to the field's height: every column alike, grey at the top (saturation 0)
// and the field's colour at the bottom, for the hue and lightness picked.
TEST_F(Palette_InWindow, TheStretchedBarRunsFromGreyToTheColour) {
    palette->SetPalletHeight(140);
    host.Move(131, 75);
    host.Press(131, 75);
    host.Release(131, 75);
    TestDib dib(400, 200);
    dib.Fill(0xFF000000);
    Render(palette, dib);
    // 268; the bar's 16 columns run to 283. The rows tested are all inside the height of 140 set
    // above.
    const int barLeft = 300 - 16 - 16;
    for (int y : {2, 60, 120, 137})
        for (int x = barLeft + 1; x < barLeft + 16; ++x)
            EXPECT_EQ(Rgb(dib.Pixel(x, y)), Rgb(dib.Pixel(barLeft, y))) << x << ", " << y;
    // Scales the palette's whole numbers to 0 to 1 and swaps the COLORREF into the 0xRRGGBB order
    // of the dib, so that the two can be compared.
    auto atSaturation = [&](float s) {
        const COLORREF c = DUI::HslToRgb(palette->GetHue() / 360.0f, s, palette->GetLightness() / 200.0f);
        return (static_cast<uint32_t>(GetRValue(c)) << 16) | (GetGValue(c) << 8) | GetBValue(c);
    };
    // Row 2 of 140 is about saturation 0.01 and row 137 about 0.98, close to the ends but not on
    // them; the tolerance of 24 covers the difference.
    const uint32_t top = Rgb(dib.Pixel(barLeft + 8, 2));
    EXPECT_TRUE(NearColor(top, atSaturation(0.0f), 24)) << std::hex << top;
    const uint32_t bottom = Rgb(dib.Pixel(barLeft + 8, 137));
    EXPECT_TRUE(NearColor(bottom, atSaturation(1.0f), 24)) << std::hex << bottom;
}

// Widths 37, 20 and 0 leave -1, -18 and -38 px for the field after its 38 px of bar and margins,
// so every size derived from the width is negative. Painting, pressing, dragging and the wheel
// need only return here; the values they leave are not checked.
TEST(Palette_Bad, ZeroHeightsAndNarrowWidthsDoNotCrash) {
    HostWindow host(100, 100);
    Parent parent;
    for (int width : {37, 20, 0}) {
        MPalette* palette = host.Adopt(new MPalette(&parent, 1, CRect(0, 0, width, 60)));
        for (int height : {0, -5}) {
            palette->SetPalletHeight(height);
            // A height of zero or less reads back as 1.
            EXPECT_EQ(palette->GetPalletHeight(), 1);
            TestDib dib(100, 100);
            Render(palette, dib);
            host.Move(width / 2, 0);
            host.Press(width / 2, 0);
            host.Move(width / 2 + 1, 3, MK_LBUTTON);
            host.Release(width / 2, 3);
            host.Wheel(width / 2, 0, true);
        }
        // Taken out before the next width, so that the next palette is alone at the same place and
        // gets the mouse.
        host.pm.RemoveControl(palette);
    }
    EXPECT_EQ(MPalette(&parent, 1, CRect(0, 0, 300, 150)).SetThumbImage(L"missing_thumb.png"), 0);
}

// GetCurrentHue answers a thumb position in pixels, not degrees: a 200 px bar has a 190 px track
// starting at x = 5. Degrees are position * 360 / 190 in integers, so the initial 180 is 341
// degrees, and the blue channel is 19 / 60 * 255, cut to 80 or 0x50. The colours returned have
// 0xFF in the top byte.
TEST(HueBar, TheThumbPicksTheHueAndTheWheelNudgesIt) {
    HostWindow host(300, 40);
    Parent parent;
    PaletteBar* bar = host.Adopt(new PaletteBar(&parent, 5, CRect(0, 0, 200, 20)));
    EXPECT_EQ(bar->GetCurrentHue(), 180);
    EXPECT_EQ(bar->GetSelectColor(), 0xFF5000FFu); // before any paint
    host.Move(100, 10);
    host.Press(100, 10); // off the thumb: it moves there, no drag
    // 100 less the 5 px margin. 95 * 360 / 190 is 180 degrees, the cyan expected next.
    EXPECT_EQ(bar->GetCurrentHue(), 95);
    EXPECT_EQ(bar->GetSelectColor(), 0xFFFEFF00u);
    host.Move(150, 10, MK_LBUTTON);
    EXPECT_EQ(bar->GetCurrentHue(), 95);
    host.Release(150, 10);
    // A press beside the thumb starts no drag, but its release still counts as a click.
    EXPECT_EQ(parent.Count(DUI::MNC_CLICKED), 1);

    host.Move(100, 10);
    host.Press(100, 10); // on the thumb: a drag
    host.Move(120, 10, MK_LBUTTON);
    EXPECT_EQ(bar->GetCurrentHue(), 115);
    host.Release(120, 10);

    // A step with true takes 2 px off the position, and one with false puts them back.
    host.Wheel(120, 10, true);
    EXPECT_EQ(bar->GetCurrentHue(), 113);
    host.Wheel(120, 10, false);
    EXPECT_EQ(bar->GetCurrentHue(), 115);

    bar->SetSelectColor(0x00FF00); // hue 1/3 of 190 px
    // 190 / 3 is cut to 63, which stands for 119 degrees; the colour read back is therefore that
    // of 119 and not the pure green that was set.
    EXPECT_EQ(bar->GetCurrentHue(), 63);
    EXPECT_EQ(bar->GetSelectColor(), DUI::HslToRgb((63 * 360 / 190) / 360.0f, 1.0f, 0.5f) | 0xFF000000);
    EXPECT_EQ(bar->PaletteHSLToRGB(0), 0xFF7F7F7Fu);

    TestDib dib(300, 40);
    dib.Fill(0xFFFFFFFF);
    Render(bar, dib);
    // The line's left end is hue 0, red; the check takes it in either byte order.
    EXPECT_TRUE(NearColor(dib.Pixel(5, 9), 0x0000FF, 4) || NearColor(dib.Pixel(5, 9), 0xFF0000, 4));
    EXPECT_EQ(Rgb(dib.Pixel(5, 5)), 0xFFFFFFu); // the line is 3 px high
}

// The track is the width less 10, so it is 0 px at width 10 and -5 px at width 5. Position and
// colour must then fall back to hue 0, which is red, whatever the mouse or the wheel does.
TEST(HueBar, NarrowBarsDrawNoLineAndAnswerHueZero) {
    HostWindow host(100, 40);
    Parent parent;
    for (int width : {10, 5}) {
        PaletteBar* bar = host.Adopt(new PaletteBar(&parent, 5, CRect(0, 0, width, 20)));
        EXPECT_EQ(bar->GetCurrentHue(), 0);
        EXPECT_EQ(bar->GetSelectColor(), 0xFF0000FFu);
        EXPECT_EQ(bar->PaletteHSLToRGB(200), 0xFF0000FFu);
        TestDib dib(100, 40);
        dib.Fill(0xFFFFFFFF);
        Render(bar, dib);
        // The mask drops the alpha byte, so a pixel counts as drawn only when its colour differs
        // from the white fill.
        EXPECT_EQ(dib.CountPixels([](uint32_t p) { return (p & 0xFFFFFF) != 0xFFFFFF; }), 0);
        host.Click(2, 10);
        host.Wheel(2, 10, false);
        EXPECT_EQ(bar->GetCurrentHue(), 0);
        host.pm.RemoveControl(bar);
    }
}

namespace {

// The image colours are 0xAARRGGBB and the expected ones COLORREF, so each half is written twice;
// RGB() puts the bytes in the other order.
const uint32_t kLeftHalf = 0xFF20C040;
const uint32_t kRightHalf = 0xFFC03080;
const COLORREF kLeftRef = RGB(0x20, 0xC0, 0x40);
const COLORREF kRightRef = RGB(0xC0, 0x30, 0x80);

// The two 100 px halves make a 200 x 200 image, the size of the wheel. Points left of x = 100
// therefore give the left colour and points right of it the right one, and the tests can tell by
// the colour which point was read.
class Wheel_InWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(VexilTest::WriteSkinStrip(L"test_wheel_halves.png", 100, 200, {kLeftHalf, kRightHalf}).empty());
        wheel = host.Adopt(new CirclePalette(&parent, 7, CRect(0, 0, 200, 200)));
        // The image is set after the wheel has joined the host, because SetImage fails on a wheel
        // without a manager.
        ASSERT_TRUE(wheel->SetImage(L"test_wheel_halves.png", 1));
        EXPECT_EQ(parent.rerenders, 0); // no repaint of its own
    }
    // The wheel puts its colour in lParam, with wParam 0. Needs at least one notification, since
    // back() on an empty vector is undefined.
    LONG LastColour() const { return parent.notifications.back().lParam; }

    HostWindow host{300, 300};
    Parent parent;
    CirclePalette* wheel = nullptr;
};

} // namespace

TEST_F(Wheel_InWindow, PressesWithinTheRadiusTakeTheWheelsColourAtThePoint) {
    EXPECT_EQ(wheel->GetSelectColor(), 255u);
    // A failed load leaves the earlier image in use: the click at (60, 100) below still reads its
    // left half.
    EXPECT_FALSE(wheel->SetImage(L"missing_wheel.png", 1));
    // The centre is (100, 100). A click 81 px away is outside the active circle and reports
    // nothing, while 40 px away is inside.
    EXPECT_EQ(wheel->GetDistanse(CPoint(181, 100)), 81);
    host.Click(181, 100);
    EXPECT_TRUE(parent.notifications.empty());

    host.Click(60, 100);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].code, static_cast<UINT>(DUI::MNC_COLORCHANGED));
    EXPECT_EQ(parent.notifications[0].wParam, 0u);
    EXPECT_EQ(LastColour(), static_cast<LONG>(kLeftRef));
    EXPECT_EQ(wheel->GetSelectColor(), kLeftRef);

    // A drag from the thumb: moves of 5 px are ignored, longer ones follow.
    host.Move(60, 100);
    host.Press(60, 100);
    // Counted after the press, so that only what the moves add is measured.
    const size_t before = parent.notifications.size();
    host.Move(65, 105, MK_LBUTTON);
    EXPECT_EQ(parent.notifications.size(), before);
    host.Move(140, 100, MK_LBUTTON);
    ASSERT_EQ(parent.notifications.size(), before + 1);
    EXPECT_EQ(LastColour(), static_cast<LONG>(kRightRef));
    host.Release(140, 100);
}

// The real cursor is put far from the wheel while the posted messages name (140, 60), so the right
// half's colour can come only from the coordinates in the messages. Posted messages wait in the
// queue until PumpUntil runs it.
TEST_F(Wheel_InWindow, PostedPressesAwayFromTheCursorAndLayeredHostsGiveTheSameColours) {
    ::SetCursorPos(1000, 900);
    ::PostMessageW(host.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(140, 60));
    ::PostMessageW(host.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(140, 60));
    ::PostMessageW(host.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(140, 60));
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return !parent.notifications.empty(); }, 5000));
    EXPECT_EQ(LastColour(), static_cast<LONG>(kRightRef));

    ::SetWindowLongW(host.hwnd(), GWL_EXSTYLE, ::GetWindowLongW(host.hwnd(), GWL_EXSTYLE) | WS_EX_LAYERED);
    // The window style and the manager's own flag are set together, and the repaint is forced
    // before the click so that the wheel has been drawn in layered mode when its colour is read.
    host.pm.SetLayeredWindow(TRUE);
    ::RedrawWindow(host.hwnd(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    host.Click(50, 130);
    EXPECT_EQ(LastColour(), static_cast<LONG>(kLeftRef));
}

TEST(Wheel_Bad, WithoutAnImageTheColourStays) {
    HostWindow host(300, 300);
    Parent parent;
    host.Adopt(new CirclePalette(&parent, 7, CRect(0, 0, 200, 200)));
    host.Click(60, 100);
    // A press inside the circle still notifies, but carries the initial 255, because there is no
    // image to take a colour from.
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].lParam, 255);
    CirclePalette loose(&parent, 8, CRect(0, 0, 100, 100));
    EXPECT_FALSE(loose.SetImage(L"test_wheel_halves.png", 1)); // no manager
}

TEST_F(Palette_InWindow, TheDisabledVeilDimsSlightlyAndKeepsThePixelsOpaque) {
    TestDib enabled(400, 200);
    enabled.Fill(0xFFFFFFFF);
    Render(palette, enabled);
    palette->SetEnabled(FALSE);
    TestDib disabled(400, 200);
    disabled.Fill(0xFFFFFFFF);
    Render(palette, disabled);
    // Two points in the field and one on the saturation bar, which covers x = 268 to 283.
    for (CPoint pt : {CPoint(40, 40), CPoint(130, 100), CPoint(276, 75)}) {
        const uint32_t before = enabled.Pixel(pt.x, pt.y);
        const uint32_t after = disabled.Pixel(pt.x, pt.y);
        EXPECT_TRUE(NearColor(before, after, 12)) << std::hex << before << " " << after;
        // As a layered host shows it: GDI leaves alpha 0 on what it draws, which the host then makes opaque;
        // a veil must not turn such pixels into nearly transparent ones.
        const uint32_t shown = (after >> 24) == 0 && (after & 0xFFFFFF) != 0 ? 0xFF : after >> 24;
        // A black pixel with alpha 0 is not taken as opaque by the rule above and would fail here.
        EXPECT_GE(shown, 0xF0u) << std::hex << before << " " << after;
    }
    // Cleared so that the check below sees only what a click on the disabled palette might send.
    parent.notifications.clear();
    host.Click(130, 100);
    EXPECT_TRUE(parent.notifications.empty());
}
