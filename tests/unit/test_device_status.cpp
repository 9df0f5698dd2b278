// BatteryCtrl, CDeviceCtrl and CDeviceState: the segment rule, the charging animation on real multimedia
// ticks, the two-frame tile, and the badge that fits its width to its GDI caption.
#include <mutex>

#include "MCodes.h"
#include "MDeviceStatus.h"
#include "MRender.h"
#include "TestSupport.h"
#include "test_device_support.h"

using device_test::Parent;
using device_test::Render;
using device_test::Rgb;
using DUI::BatteryCtrl;
using DUI::CDeviceCtrl;
using DUI::CDeviceState;
using panel_test::HostWindow;
using VexilTest::NearColor;
using VexilTest::TestDib;

namespace {

// Column c of the segment image.
uint32_t SegmentColumn(int c) {
    // Each column has its own colour, so a drawn pixel tells which column of the image it came
    // from. For c from 0 to 45 red runs from 40 to 220 and green from 220 to 40, which stays
    // within a byte.
    return VexilTest::Argb(0xFF, static_cast<uint8_t>(40 + c * 4), static_cast<uint8_t>(220 - c * 4), 0x60);
}

// Writes an image of 46 columns, each one pixel wide and 12 high. An empty path means that it
// could not be written, which the callers check first.
std::wstring WriteSegments() {
    std::vector<uint32_t> columns;
    for (int c = 0; c < 46; ++c)
        columns.push_back(SegmentColumn(c));
    return VexilTest::WriteSkinStrip(L"test_battery_segments.png", 1, 12, columns);
}

// A gauge that records its animation steps and the ticks between them (on the timer thread).
class RecordingBattery : public BatteryCtrl {
public:
    using BatteryCtrl::BatteryCtrl;
    // Returns a copy made under the lock, because the timer thread may be adding to the vector at
    // the same moment.
    std::vector<int> Steps() {
        std::lock_guard<std::mutex> lock(mutex);
        return steps;
    }
    std::vector<int> TicksPerStep() {
        std::lock_guard<std::mutex> lock(mutex);
        return ticksPerStep;
    }
    int Anim() const { return m_animLevel; }

protected:
    // Lets the gauge take its tick and compares the level before and after. The answer of the base
    // class is passed on unchanged, so recording does not alter the animation.
    BOOL OnControlTimer() override {
        const LONG before = m_animLevel;
        const BOOL used = BatteryCtrl::OnControlTimer();
        // Locked only after the base call, so the mutex guards the records alone and is not held
        // while the gauge does its own work.
        std::lock_guard<std::mutex> lock(mutex);
        if (used)
            ++ticks;
        // A step is noted when the level moved, or when a used tick brought m_tickCount back to 0,
        // which also catches a step that leaves the level as it was.
        if (m_animLevel != before || (used && m_tickCount == 0)) {
            steps.push_back(m_animLevel);
            ticksPerStep.push_back(ticks);
            ticks = 0;
        }
        return used;
    }

private:
    std::mutex mutex;
    std::vector<int> steps;
    std::vector<int> ticksPerStep;
    int ticks = 0;
};

} // namespace

// From 75 up there are four segments, from 50 three, from 25 two, from 0 the red bar, and a
// negative level draws nothing.
TEST(Battery, SegmentsFollowTheLevelTable) {
    ASSERT_FALSE(WriteSegments().empty());
    HostWindow host(100, 40);
    Parent parent;
    BatteryCtrl* battery = host.Adopt(new BatteryCtrl(&parent, 80, CRect(0, 0, 60, 20)));
    // The missing charge picture and shell leave the segments as the only thing drawn, so every
    // other pixel stays black.
    EXPECT_EQ(battery->SetBatteryIcon(L"test_battery_segments.png", L"missing_charge.png"), 1);
    EXPECT_FALSE(battery->SetImage(L"missing_shell.png", 1));
    TestDib dib(100, 40);

    // The levels stand on both sides of each border: 75 and 74, 50 and 49, 25 and 24, 0 and -1.
    struct Case {
        int level;
        int segments; // -1: the red bar
    } cases[] = {{100, 4}, {80, 4}, {75, 4},  {74, 3}, {60, 3}, {50, 3},
                 {49, 2},  {25, 2}, {24, -1}, {0, -1}, {-1, 0}};
    const int place[4] = {4, 16, 28, 40};
    // The columns the segments are taken from equal their places except for the last: it is drawn
    // at x 40 but cut from column 35. Offset 8 there shows column 43, whereas 48 would lie outside
    // the 46 columns.
    const int source[4] = {4, 16, 28, 35};
    for (const Case& c : cases) {
        battery->SetBatteryInfo(c.level, 0);
        dib.Fill(0xFF000000);
        Render(battery, dib);
        for (int j = 0; j < 4; ++j) {
            // Offsets near both ends and in the middle of a segment. Neighbouring columns differ
            // by 4 in red and green, so the tolerance of 2 notices a shift of a single column.
            for (int k : {1, 5, 8}) {
                const uint32_t pixel = Rgb(dib.Pixel(place[j] + k, 9));
                if (c.segments < 0) {
                    // The red bar fills the first place only; the other three must stay black.
                    const uint32_t expected = j == 0 ? 0xFF0000 : 0;
                    EXPECT_TRUE(NearColor(pixel, expected, 2))
                        << c.level << " " << j << " " << std::hex << pixel;
                } else if (j < c.segments) {
                    EXPECT_TRUE(NearColor(pixel, SegmentColumn(source[j] + k), 2))
                        << c.level << " " << j << " " << k << " " << std::hex << pixel;
                } else {
                    EXPECT_EQ(pixel, 0u) << c.level << " " << j;
                }
            }
        }
        EXPECT_EQ(Rgb(dib.Pixel(9, 2)), 0u) << c.level;  // above the segments
        EXPECT_EQ(Rgb(dib.Pixel(9, 17)), 0u) << c.level; // below them (12 rows from y 4)
    }
}

// The same level and charging flag again must ask for nothing, while a change of the flag alone is
// enough for a new repaint.
TEST(Battery, EqualInformationRepaintsOnce) {
    Parent parent;
    BatteryCtrl battery(&parent, 80, CRect(0, 0, 60, 20));
    battery.SetBatteryInfo(50, 1);
    battery.SetBatteryInfo(50, 1);
    EXPECT_EQ(parent.rerenders, 1);
    battery.SetBatteryInfo(50, 0);
    EXPECT_EQ(parent.rerenders, 2);
}

// Follows the animation on the timer thread: idle without charging, stepping while charging, still
// while hidden, and at last seen in the drawn segments.
TEST(Battery, ChargingAnimatesOnMultimediaTicksOnlyWhileVisibleAndCharging) {
    ASSERT_FALSE(WriteSegments().empty());
    HostWindow host(100, 40);
    device_test::ToManager parent(host.pm);
    RecordingBattery* battery = host.Adopt(new RecordingBattery(&parent, 80, CRect(0, 0, 60, 20)));
    battery->SetBatteryIcon(L"test_battery_segments.png", L"");
    battery->AddMTimer();
    host.pm.SetMTimer(10);

    // Not charging: the ticks are not used and nothing moves.
    VexilTest::PumpMessages(150);
    EXPECT_TRUE(battery->Steps().empty());

    // Level 10 keeps the cycle short enough to see it start over.
    battery->SetBatteryInfo(10, 1);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return battery->Steps().size() >= 5; }, 10000));
    const std::vector<int> steps = battery->Steps();
    // The animation climbs by 2 and starts over where it would reach the level: after 8 comes 0,
    // not 10.
    const std::vector<int> expected = {2, 4, 6, 8, 0};
    // The timer keeps running and may have added steps by now, so only the first five are
    // compared.
    EXPECT_EQ(std::vector<int>(steps.begin(), steps.begin() + 5), expected);
    const std::vector<int> ticks = battery->TicksPerStep();
    // Five used ticks make one step. The ticks of the idle time before charging were not used and
    // so do not spoil the first count.
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ticks[i], 5) << i;

    battery->SetVisible(FALSE);
    VexilTest::PumpMessages(50); // a tick that was under way ends
    const size_t hidden = battery->Steps().size();
    VexilTest::PumpMessages(200);
    EXPECT_EQ(battery->Steps().size(), hidden);
    battery->SetVisible(TRUE);

    // At level 100 the segments grow with the animation: the red bar first, two segments later.
    battery->SetBatteryInfo(100, 1);
    // The window ends at 20, well below the 25 at which the second segment appears. At 2 per step
    // that leaves time to render before the picture changes.
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return battery->Anim() > 0 && battery->Anim() < 20; }, 10000));
    TestDib early(100, 40);
    Render(battery, early);
    ASSERT_TRUE(VexilTest::PumpUntil([&] { return battery->Anim() >= 30; }, 20000));
    TestDib later(100, 40);
    // x 21 is offset 5 in the second segment, so it shows column 21 as soon as the animated level
    // is 25 or more, even if it has climbed further.
    Render(battery, later);
    // Both pictures are already in bitmaps of their own, so stopping the timer here does not
    // affect the checks.
    host.pm.KillMTimer();
    EXPECT_TRUE(NearColor(Rgb(early.Pixel(9, 9)), 0xFF0000, 2));
    EXPECT_TRUE(NearColor(Rgb(later.Pixel(21, 9)), SegmentColumn(21), 2));
}

// The tile starts disconnected, so the first click must bring no notification at all.
// SetDeviceStatus(1) is what wakes it.
TEST(DeviceTile, InertWhileDisconnectedAndTwoFramedWhileConnected) {
    const std::wstring picture = VexilTest::WriteSkinStrip(L"test_device_tile.png", 20, 20, {0xFF3060C0});
    ASSERT_FALSE(picture.empty());
    HostWindow host(200, 150);
    Parent parent;
    CDeviceCtrl* tile = host.Adopt(new CDeviceCtrl(&parent, 81, CRect(0, 0, 100, 100)));
    EXPECT_FALSE(tile->SetImage(L"C:\\no\\such\\picture.png", 1));
    ASSERT_TRUE(tile->SetImage(picture.c_str(), 1));
    for (int frames : {0, -1})
        EXPECT_FALSE(tile->SetImage(picture.c_str(), frames)) << frames;
    EXPECT_EQ(tile->GetImageSize().cx, 20); // the picture stays

    TestDib dib(200, 150);
    dib.Fill(0xFF000000);
    Render(tile, dib);
    // No title: the picture centred, (40, 40) to (60, 60).
    EXPECT_TRUE(NearColor(Rgb(dib.Pixel(40, 50)), 0x3060C0, 4));
    EXPECT_EQ(Rgb(dib.Pixel(39, 50)), 0u);

    host.Click(50, 50);
    EXPECT_TRUE(parent.notifications.empty());

    tile->SetDeviceStatus(1);
    host.Move(50, 50);
    host.Press(50, 50);
    // Exactly one entry after a move and a press, so the hover itself sends no notification.
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0].code, static_cast<UINT>(DUI::MNC_PRESSED));
    // Rendered while the button is still down, since the shifted frame belongs to the pressed
    // state.
    dib.Fill(0xFF000000);
    Render(tile, dib);
    EXPECT_EQ(Rgb(dib.Pixel(40, 50)), 0u); // frame 1: one pixel further right and down
    EXPECT_TRUE(NearColor(Rgb(dib.Pixel(41, 50)), 0x3060C0, 4));
    host.Release(50, 50);
    EXPECT_EQ(parent.Count(DUI::MNC_CLICKED), 1);
}

// Both counters render afresh onto black and look at the band below the picture, so they report
// the present state of the tile.
TEST(DeviceTile, TheNameIsGreyWhileDisconnected) {
    HostWindow host(200, 150);
    Parent parent;
    CDeviceCtrl* tile = host.Adopt(new CDeviceCtrl(&parent, 81, CRect(0, 0, 160, 120)));
    tile->SetTitle(L"MMMMMMMM");
    auto whiteInk = [&] {
        TestDib dib(200, 150);
        dib.Fill(0xFF000000);
        Render(tile, dib);
        // The limit of 0xC0 lets white text through but not the grey of 0x80; the lower limit of
        // 0x40 in anyInk takes both.
        return dib.CountPixels(CRect(0, 85, 160, 115), [](uint32_t p) { return (p & 0xFF) > 0xC0; });
    };
    auto anyInk = [&] {
        TestDib dib(200, 150);
        dib.Fill(0xFF000000);
        Render(tile, dib);
        return dib.CountPixels(CRect(0, 85, 160, 115), [](uint32_t p) { return (p & 0xFF) > 0x40; });
    };
    // Without this check a missing font would let the test for no white ink pass without any text.
    if (anyInk() == 0)
        GTEST_SKIP() << "the library's font is not available to GDI+ here: no text is drawn";
    EXPECT_EQ(whiteInk(), 0); // grey 0x80 at most
    tile->SetDeviceStatus(1);
    EXPECT_GT(whiteInk(), 0);
}

TEST(DeviceBadge, GdiCaptionFitsTheWidthInOneMorePaintAndShrinkingInvalidatesTheOldPlace) {
    HostWindow host(400, 100);
    Parent parent;
    CDeviceState* badge =
        host.Adopt(new CDeviceState(&parent, 82, CRect(10, 10, 110, 40), L"Connected by cable"));
    badge->SetGDIText(TRUE);
    // Measures the caption with the badge's own font, as its width depends on the machine.
    // DT_CALCRECT only changes the box and draws nothing, so a tiny bitmap will do.
    auto measure = [&] {
        CRect box(0, 0, 200, 30);
        TestDib probe(10, 10);
        DUI::MRender::DrawTextW(probe.Dc(), box, badge->GetTitle(), 0, badge->GetGDIFont(),
                                DT_CALCRECT | DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_WORD_ELLIPSIS);
        return box.Width();
    };
    TestDib dib(400, 100);
    Render(badge, dib);
    // The badge is 30 pixels wider than its text. Only the right edge moves to fit; the left stays
    // at 10.
    const int wide = measure() + 30;
    EXPECT_EQ(badge->GetRect().Width(), wide);
    EXPECT_EQ(badge->GetRect().left, 10);
    Render(badge, dib); // settled: drawn at that width
    EXPECT_EQ(badge->GetRect().Width(), wide);

    const CRect before = badge->GetRect();
    badge->SetTitle(L"USB");
    ::ValidateRect(host.hwnd(), nullptr);
    // The window was validated just before, so the update region found below comes from this
    // paint, in which the badge shrinks.
    Render(badge, dib);
    EXPECT_LT(badge->GetRect().Width(), before.Width());
    RECT update = {};
    ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
    EXPECT_LE(update.left, before.left);
    // The region must reach the old right edge; otherwise the end of the wider badge would stay on
    // the screen beside the new one.
    EXPECT_GE(update.right, before.right);
}
