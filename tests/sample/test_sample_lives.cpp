// The whole gallery, the sample application first, as a user meets it: many lives of the full window,
// each painting, hovering, opening and closing an in-place editor and a drop-down, typing into the rich
// edit and letting the animations tick, must leave the handle counts where they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

#include "HandleCounter.h"
#include "MComboBox.h"
#include "SampleDriver.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

// One life of the gallery window; every step checks that it happened.
void LiveOnce() {
    auto* gallery = new TestGallery;
    HWND hwnd = gallery->CreateGallery();
    ASSERT_NE(hwnd, nullptr);
    gallery->ShowWindow(SW_SHOW);
    ::UpdateWindow(hwnd);
    VexilTest::PumpMessages(5);
    const int shown = VisibleThreadWindows();

    // Performance: hover the stages, press the first stage's value (its editor opens), click away.
    DUI::MControl* stages = SampleControl(*gallery, 0, kIdStages);
    ASSERT_NE(stages, nullptr);
    const CRect rcStages = stages->GetRect();
    MoveTo(hwnd, POINT{rcStages.left + 185, rcStages.top + 30});
    Click(hwnd, POINT{rcStages.left + 55, rcStages.top + 66});
    ASSERT_TRUE(VexilTest::PumpUntil([shown] { return VisibleThreadWindows() > shown; }, 5000))
        << "the stage's value editor did not open";
    DUI::MControl* slider = SampleControl(*gallery, 0, kIdDpiSlider);
    ASSERT_NE(slider, nullptr);
    Click(hwnd, POINT{slider->GetRect().left + 300, slider->GetRect().bottom + 20});
    ASSERT_TRUE(VexilTest::PumpUntil([shown] { return VisibleThreadWindows() == shown; }, 5000))
        << "the stage's value editor did not close";

    // Buttons: open the function combo's drop-down and pick its first row there.
    ASSERT_TRUE(ShowSampleTab(*gallery, 1));
    auto* combo = dynamic_cast<DUI::MComboBox*>(SampleControl(*gallery, 1, kIdFunction));
    ASSERT_NE(combo, nullptr);
    combo->SetCurSel(1);
    // A window of a test running beside this one may take the activation, which closes a drop-down: it is
    // opened again then.
    HWND drop = nullptr;
    RECT rcDrop = {};
    for (int attempt = 0; attempt < 5 && !drop; ++attempt) {
        const std::vector<HWND> before = VisibleTopLevelWindows();
        ClickCentre(hwnd, combo);
        // A click just after a drop-down closed by itself may count as the click that closed it.
        if (!VexilTest::PumpUntil([&] { return (drop = NewWindow(before)) != nullptr; }, 2000))
            continue;
        // It unrolls over a few steps: wait until its window keeps its size.
        RECT rcBefore = {};
        const bool settled = VexilTest::PumpUntil(
            [&] {
                rcBefore = rcDrop;
                VexilTest::PumpMessages(20);
                ::GetWindowRect(drop, &rcDrop);
                return rcDrop.bottom - rcDrop.top > 20 && ::EqualRect(&rcBefore, &rcDrop);
            },
            5000);
        if (!settled || !::IsWindowVisible(drop)) {
            drop = nullptr;
            VexilTest::PumpUntil([shown] { return VisibleThreadWindows() == shown; }, 5000);
        }
    }
    ASSERT_NE(drop, nullptr) << "the drop-down did not open, or closed by itself, five times";
    ::GetClientRect(drop, &rcDrop);
    // The list starts a few pixels below the drop-down's top edge.
    Click(drop, POINT{rcDrop.right / 2, 16});
    ASSERT_TRUE(VexilTest::PumpUntil([shown] { return VisibleThreadWindows() == shown; }, 5000))
        << "the drop-down did not close";
    EXPECT_EQ(combo->GetCurSel(), 0);

    // Settings: type into the notes.
    ASSERT_TRUE(ShowSampleTab(*gallery, 4));
    DUI::MControl* notes = SampleControl(*gallery, 4, kIdNotes);
    ASSERT_NE(notes, nullptr);
    ClickCentre(hwnd, notes);
    for (wchar_t c : std::wstring(L"gg wp"))
        ::SendMessageW(hwnd, WM_CHAR, c, 1);
    // The animations tick (the tab slide, the charging gauge) for a few periods.
    VexilTest::PumpMessages(30);
    ASSERT_TRUE(ShowSampleTab(*gallery, 0));

    ::DestroyWindow(hwnd);
    VexilTest::PumpMessages(1);
    delete gallery;
}

TEST(Sample_Lives, OneLifeDoesEveryStep) {
    ASSERT_TRUE(EnsureGallerySkins());
    ASSERT_NO_FATAL_FAILURE(LiveOnce());
}

// About 1.5 s a life (25-30 minutes, holding the desktop display for all of it): too long for every run of
// the suite, so it runs on demand (--gtest_also_run_disabled_tests --gtest_filter='Sample_Lives.*').
TEST(Sample_Lives, DISABLED_ThousandGalleryLivesLeaveTheCountsWhereTheyWere) {
    ASSERT_TRUE(EnsureGallerySkins());
    VexilTest::Watchdog watchdog(60000, "gallery life cycles");
    for (int i = 0; i < 3; ++i) // one-time set-up: GDI+, fonts, window classes, the skins in the cache
        ASSERT_NO_FATAL_FAILURE(LiveOnce());
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kLives = 1000;
    for (int i = 0; i < kLives; ++i) {
        ASSERT_NO_FATAL_FAILURE(LiveOnce()) << "life " << i;
        watchdog.Ping();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("[ gallery  ] %d lives, %.1f ms per life\n", kLives, 1000.0 * seconds / kLives);
    // The same slack for the system's own objects as the core's dialog lives.
    constexpr int kSystemSlack = 4;
    const VexilTest::HandleCounts after = VexilTest::CountHandlesSettled(before);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + kSystemSlack) << VexilTest::DescribeChange(before, after);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

} // namespace
