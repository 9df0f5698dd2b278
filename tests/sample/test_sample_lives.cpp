// The sample application as a user meets it, many times over: each life of its window paints, hovers,
// opens and closes an in-place editor, a drop-down and a pop-up menu, types into the rich edit and lets the
// animations tick; a thousand lives must leave the handle counts where they were.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "HandleCounter.h"
#include "MComboBox.h"
#include "MRichEdit.h"
#include "MTabCtrl.h"
#include "SampleDriver.h"
#include "SampleModel.h"
#include "TestSupport.h"

namespace {

using namespace sample_test;

constexpr DWORD kWaitMs = 10000; // generous: the machine may be loaded

// Selects the sample's tab and waits until its slide has run to its end.
bool ShowTabAndLetItSlide(Gallery::GalleryDialog& gallery, int tab) {
    if (!ShowSampleTab(gallery, tab))
        return false;
    DUI::MTabCtrl* tabs = SampleTabs(gallery);
    return VexilTest::PumpUntil([tabs] { return !tabs->IsSliding(); }, kWaitMs);
}

// A pop-up opened by open() and used by use(popup), which makes it close; then done() must hold. A pop-up
// also closes when another window takes the activation before it is used (under Wine the focus change of a
// window destroyed just before may arrive late): the whole step is tried again then, up to five times.
::testing::AssertionResult PopUpStep(const char* what, const std::function<void()>& open,
                                     const std::function<void(HWND)>& use,
                                     const std::function<bool()>& done) {
    const int shown = VisibleThreadWindows();
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::vector<HWND> before = VisibleTopLevelWindows();
        open();
        HWND popup = nullptr;
        if (!VexilTest::PumpUntil([&] { return (popup = NewWindow(before)) != nullptr; }, kWaitMs))
            continue; // a click just after a pop-up closed by itself may count as the click that closed it
        // Used once it has painted: its rows get their places then.
        VexilTest::PumpUntil(
            [popup] {
                RECT r;
                return !::IsWindow(popup) || !::GetUpdateRect(popup, &r, FALSE);
            },
            kWaitMs);
        use(popup);
        if (!VexilTest::PumpUntil([popup] { return !::IsWindow(popup) || !::IsWindowVisible(popup); },
                                  kWaitMs))
            return ::testing::AssertionFailure() << "the " << what << " did not close";
        if (VexilTest::PumpUntil(done, attempt < 4 ? 1000 : kWaitMs) &&
            VexilTest::PumpUntil([shown] { return VisibleThreadWindows() == shown; }, kWaitMs))
            return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "the " << what << " did not open, or closed by itself, five times";
}

// One life of the window; every step checks that it happened. wholeGallery: every page of the gallery is
// built, else the sample application alone (all of its tab pages).
void LiveOnce(bool wholeGallery) {
    auto* gallery = new TestGallery;
    if (!wholeGallery)
        gallery->BuildOnlyPage(kSampleTitle);
    HWND hwnd = gallery->CreateGallery();
    ASSERT_NE(hwnd, nullptr);
    gallery->ShowWindow(SW_SHOW);
    ::UpdateWindow(hwnd);
    const int shown = VisibleThreadWindows();

    // Performance: hover the stages, press the first stage's value (its editor opens), click away.
    DUI::MControl* stages = SampleControl(*gallery, 0, kIdStages);
    DUI::MControl* slider = SampleControl(*gallery, 0, kIdDpiSlider);
    ASSERT_NE(stages, nullptr);
    ASSERT_NE(slider, nullptr);
    const CRect rcStages = stages->GetRect();
    MoveTo(hwnd, POINT{rcStages.left + 185, rcStages.top + 30});
    Click(hwnd, POINT{rcStages.left + 55, rcStages.top + 66});
    ASSERT_TRUE(VexilTest::PumpUntil([shown] { return VisibleThreadWindows() > shown; }, kWaitMs))
        << "the stage's value editor did not open";
    Click(hwnd, POINT{slider->GetRect().left + 300, slider->GetRect().bottom + 20});
    ASSERT_TRUE(VexilTest::PumpUntil([shown] { return VisibleThreadWindows() == shown; }, kWaitMs))
        << "the stage's value editor did not close";

    // Buttons: pick the function combo's first row in its drop-down.
    ASSERT_TRUE(ShowTabAndLetItSlide(*gallery, 1));
    auto* combo = dynamic_cast<DUI::MComboBox*>(SampleControl(*gallery, 1, kIdFunction));
    DUI::MControl* keys = SampleControl(*gallery, 1, kIdKeys);
    ASSERT_NE(combo, nullptr);
    ASSERT_NE(keys, nullptr);
    combo->SetCurSel(1);
    ASSERT_TRUE(PopUpStep(
        "drop-down", [&] { ClickCentre(hwnd, combo); },
        [](HWND drop) {
            RECT rc = {};
            ::GetClientRect(drop, &rc);
            Click(drop, POINT{rc.right / 2, 16}); // the list starts a few pixels below the top edge
        },
        [combo] { return combo->GetCurSel() == 0; }));

    // Then a right click on the second key's row (the right key) and DPI up from the menu.
    const POINT onRight = {keys->GetRect().left + 120, keys->GetRect().top + 40 + 15};
    ASSERT_TRUE(PopUpStep(
        "key menu", [&] { RightClick(hwnd, onRight); },
        [](HWND menu) { Click(menu, KeyMenuRowCentre(menu, 3)); },
        [] { return Gallery::CurrentSampleModel().keyFunctions[1] == 5; }));

    // Settings: type into the notes.
    ASSERT_TRUE(ShowTabAndLetItSlide(*gallery, 4));
    auto* notes = dynamic_cast<DUI::MRichEdit*>(SampleControl(*gallery, 4, kIdNotes));
    ASSERT_NE(notes, nullptr);
    ClickCentre(hwnd, notes);
    for (wchar_t c : std::wstring(L"gg wp"))
        ::SendMessageW(hwnd, WM_CHAR, c, 1);
    EXPECT_NE(std::wstring(notes->GetTitle()).find(L"gg wp"), std::wstring::npos);

    ::DestroyWindow(hwnd);
    VexilTest::PumpMessages(1);
    delete gallery;
}

TEST(Sample_Lives, OneLifeOfTheWholeGalleryDoesEveryStep) {
    ASSERT_TRUE(EnsureGallerySkins());
    ASSERT_NO_FATAL_FAILURE(LiveOnce(true));
}

// Each life builds the sample application alone (its five tab pages), not the gallery's other pages.
TEST(Sample_Lives, ThousandSampleLivesLeaveTheCountsWhereTheyWere) {
    ASSERT_TRUE(EnsureGallerySkins());
    VexilTest::Watchdog watchdog(120000, "sample life cycles");
    for (int i = 0; i < 3; ++i) // one-time set-up: GDI+, fonts, window classes, the text services
        ASSERT_NO_FATAL_FAILURE(LiveOnce(false));
    const VexilTest::HandleCounts before = VexilTest::CountHandles();
    const auto start = std::chrono::steady_clock::now();
    constexpr int kLives = 1000;
    auto elapsed = [&start] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (int i = 0; i < kLives; ++i) {
        ASSERT_NO_FATAL_FAILURE(LiveOnce(false)) << "life " << i;
        watchdog.Ping();
        if ((i + 1) % 100 == 0)
            std::printf("[ sample   ] %d lives, %.1f ms per life so far\n", i + 1,
                        1000.0 * elapsed() / (i + 1));
    }
    const double seconds = elapsed();
    std::printf("[ sample   ] %d lives, %.1f ms per life\n", kLives, 1000.0 * seconds / kLives);
    // The same slack for the system's own objects as the core's dialog lives.
    constexpr int kSystemSlack = 4;
    const VexilTest::HandleCounts after = VexilTest::CountHandlesSettled(before);
    std::printf("[ sample   ] GDI objects %d before, %d after; windows %d before, %d after\n",
                before.gdiObjects, after.gdiObjects, before.windows, after.windows);
    EXPECT_LE(after.gdiObjects, before.gdiObjects + kSystemSlack) << VexilTest::DescribeChange(before, after);
    EXPECT_EQ(after.windows, before.windows) << VexilTest::DescribeChange(before, after);
}

} // namespace
