// The loading message box with its progress and fade timers, and the drawn caret's blink timer.
#include <gtest/gtest.h>

#include "MCodes.h"
#include "test_paint_support.h"

using namespace PaintTest;
using VexilTest::NearColor;
using VexilTest::PumpMessages;
using VexilTest::PumpUntil;

namespace {

// The question has a side effect: a true answer leaves the timer alive, but with its period set to
// 100 seconds. Ask it only once the test no longer depends on that timer's ticks.
bool TimerRunning(HWND hwnd, UINT id) {
    // KillTimer answers whether the timer existed; start it again with a long period so that it stays
    // quiet for the rest of the test when it was running.
    if (!::KillTimer(hwnd, id))
        return false;
    ::SetTimer(hwnd, id, 100000, nullptr);
    return true;
}

} // namespace

TEST(Paint_Loading, EmptyRectanglePlacesTheBoxInTheBottomBand) {
    Host host(200, 150);
    host.pm().SetProgress(50, CString(L"Loading"), CRect());
    // An empty rectangle in a 200 x 150 client area becomes (0, 90, 200, 148): full width, from 60
    // above the bottom edge to 2 above it.
    EXPECT_EQ(host.pm().m_rcLoading, CRect(0, 150 - 60, 200, 150 - 2));
    EXPECT_EQ(host.pm().m_strLoadingText, CString(L"Loading"));
}

TEST(Paint_Loading, BoxIsFilledOutlinedAndShowsWhiteText) {
    Host host(200, 150);
    host.pm().SetMessage(CString(L"Working"), CRect(20, 40, 180, 110), 20);
    FrameDib dib(200, 150);
    Render(host, dib);
    // The point (25, 45) lies 5 pixels inside the corner, clear of the outline and the centred
    // text, so it samples the fill. The point (20, 75) lies on the left edge and samples the
    // outline.
    EXPECT_TRUE(NearColor(dib.Pixel(25, 45), 0x141414, 3)) << std::hex << dib.Pixel(25, 45);
    EXPECT_TRUE(NearColor(dib.Pixel(20, 75), 0x6D6D6D, 3)) << std::hex << dib.Pixel(20, 75);
    // Glyph edges may be blended with the fill, so near-white pixels are counted instead of exact
    // white, and the low threshold of 15 does not tie the test to particular glyph shapes.
    const int white =
        dib.Count(RECT{22, 42, 178, 108}, [](uint32_t p) { return NearColor(p, 0xFFFFFF, 60); });
    EXPECT_GT(white, 15);
    // The text is centred vertically: no ink in the top and bottom strips of the box.
    EXPECT_EQ(dib.Count(RECT{22, 42, 178, 52}, [](uint32_t p) { return NearColor(p, 0xFFFFFF, 100); }), 0);
    // The tolerance of 100 is wider than the 60 used to find the text, so even fainter ink in
    // these 10-pixel strips fails the test.
    EXPECT_EQ(dib.Count(RECT{22, 98, 178, 108}, [](uint32_t p) { return NearColor(p, 0xFFFFFF, 100); }), 0);

    // An empty text takes the box away even though a rectangle is given. The two dark colours
    // differ by 8 to 10 per channel, so a tolerance of 3 still tells them apart.
    host.pm().SetMessage(CString(), CRect(20, 40, 180, 110), 20);
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(25, 45), 0x0A0B0C, 3));
}

// GDI text of the box in a layered window must not leave holes: every pixel of the box is opaque.
TEST(Paint_Loading, LayeredBoxTextIsOpaque) {
    Host host(200, 150, WS_EX_LAYERED, true);
    host.pm().SetMessage(CString(L"Working"), CRect(20, 40, 180, 110), 20);
    FrameDib dib(200, 150);
    Render(host, dib);
    const RECT box = {20, 40, 180, 110};
    const int white = dib.Count(box, [](uint32_t p) { return NearColor(p, 0xFFFFFF, 60); });
    EXPECT_GT(white, 15);
    // Render clears the frame to 0 first and GDI drawing leaves alpha at 0, so a zero here means a
    // pixel that was missed or not repaired after the text.
    EXPECT_EQ(dib.Count(box, [](uint32_t p) { return Alpha(p) == 0; }), 0);
}

TEST(Paint_Loading, ProgressStepsTwoPerTickUntilTheTarget) {
    VexilTest::Watchdog watchdog(20000, "Paint_Loading.ProgressStepsTwoPerTickUntilTheTarget");
    Host host(200, 150);
    host.pm().SetProgress(0, CString(L"Loading"), CRect()); // equal to the initial target: nothing happens
    EXPECT_EQ(host.pm().m_nLoadingShown, 0);
    host.pm().SetProgress(30, CString(L"Loading"), CRect());
    ASSERT_TRUE(PumpUntil([&] { return host.pm().m_nLoadingShown >= 30; }, 5000));
    // Pumping on gives a surplus tick the chance to arrive. Without it the exact count below, 30 /
    // 2 = 15, would not show that the stepping has stopped.
    PumpMessages(100);
    EXPECT_EQ(host.Ticks(DUI::TID_PROGRESS_STEP), 15);
    EXPECT_EQ(host.pm().m_nLoadingShown, 30);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_STEP));
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_FADE));
}

TEST(Paint_Loading, SmallStepJumpsAtOnce) {
    Host host(200, 150);
    // The step from 0 to 4 is complete when the call returns: no messages are pumped before the
    // check, so no timer tick can have helped.
    host.pm().SetProgress(4, CString(L"Loading"), CRect());
    EXPECT_EQ(host.pm().m_nLoadingShown, 4);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_STEP));
}

TEST(Paint_Loading, CompleteProgressFadesAndSmallProgressCancelsTheFade) {
    VexilTest::Watchdog watchdog(20000, "Paint_Loading.CompleteProgressFadesAndSmallProgressCancelsTheFade");
    Host host(200, 150);
    host.pm().SetProgress(96, CString(L"Loading"), CRect());
    host.pm().SetProgress(100, CString(L"Done"), CRect());
    ASSERT_TRUE(PumpUntil([&] { return host.pm().m_nLoadingShown >= 100; }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return host.pm().m_nLoadingAlpha < 255; }, 3000));
    // The wait may notice the fade after one tick or several. The values 245, 235, 225 and so on
    // all leave 5, so the check does not depend on which was caught.
    EXPECT_EQ(host.pm().m_nLoadingAlpha % 10, 5); // 255 - 10 per tick

    // Nothing is pumped after this call, so the call itself must restore full opacity and stop the
    // fade timer.
    host.pm().SetProgress(3, CString(L"Again"), CRect());
    EXPECT_EQ(host.pm().m_nLoadingAlpha, 255);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_FADE));
}

TEST(Paint_Loading, FadeEndsWithCountersResetAndTheBoxStillDrawn) {
    VexilTest::Watchdog watchdog(20000, "Paint_Loading.FadeEndsWithCountersResetAndTheBoxStillDrawn");
    Host host(200, 150);
    host.pm().SetProgress(100, CString(L"Done"), CRect());
    ASSERT_TRUE(PumpUntil([&] { return host.pm().m_nLoadingShown >= 100; }, 5000));
    ASSERT_TRUE(PumpUntil([&] { return host.pm().m_nLoadingAlpha == 0; }, 5000));
    EXPECT_EQ(host.pm().m_nLoadingShown, 0);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_FADE));
    FrameDib dib(200, 150);
    Render(host, dib);
    // The empty rectangle put the box in the bottom band, rows 90 to 147, so (5, 100) samples its
    // fill. The end of the fade resets the counters but does not remove the box.
    EXPECT_TRUE(NearColor(dib.Pixel(5, 100), 0x141414, 3));
}

TEST(Paint_Loading, EndTimerStartsTheFade) {
    Host host(200, 150);
    ::SetTimer(host.hwnd(), DUI::TID_PROGRESS_END, 10, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return host.Ticks(DUI::TID_PROGRESS_END) > 0; }, 3000));
    // A window timer repeats until it is killed, so its absence after a tick shows that the
    // handler stopped it and handed over to the fade timer.
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_END));
    EXPECT_TRUE(TimerRunning(host.hwnd(), DUI::TID_PROGRESS_FADE));
}

// --- caret ---

TEST(Paint_Caret, ShowAndHideRunTheBlinkTimer) {
    Host host(100, 60);
    // No caret has been created here; the answers and flags of ShowCaret do not depend on one.
    EXPECT_TRUE(host.pm().ShowCaret(TRUE));
    EXPECT_TRUE(host.pm().m_bCaretShown);
    EXPECT_TRUE(host.pm().m_bCaretOn);
    EXPECT_TRUE(host.pm().ShowCaret(TRUE)); // no change
    EXPECT_TRUE(host.pm().ShowCaret(FALSE));
    EXPECT_FALSE(host.pm().m_bCaretOn);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));
}

TEST(Paint_Caret, BlinkTimerStopsAtThePaintOfAWindowWithoutFocus) {
    Host host(100, 60);
    ::SetFocus(nullptr);
    // The host is a visible pop-up that may have taken the focus when it was created. With the
    // focus still there, the paint below would have no reason to stop the blink.
    ASSERT_NE(::GetFocus(), host.hwnd());
    ASSERT_TRUE(host.pm().CreateCaret(nullptr, 2, 16));
    EXPECT_EQ(host.pm().m_rcCaret.Width(), 2);
    EXPECT_EQ(host.pm().m_rcCaret.Height(), 16);
    host.pm().ShowCaret(TRUE);
    FrameDib dib(100, 60);
    Render(host, dib);
    EXPECT_FALSE(host.pm().m_bCaretOn);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));
    // The blink is not restarted until ShowCaret changes state again.
    host.pm().ShowCaret(TRUE);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));
    ::DestroyCaret();
}

TEST(Paint_Caret, SetCaretPosMovesTheRectangle) {
    Host host(100, 60);
    ASSERT_TRUE(host.pm().CreateCaret(nullptr, 2, 14));
    ::ValidateRect(host.hwnd(), nullptr);
    EXPECT_TRUE(host.pm().SetCaretPos(nullptr, 30, 20));
    EXPECT_EQ(host.pm().m_rcCaret, CRect(30, 20, 32, 34));
    RECT update;
    // The window was validated just before the move, so the update region holds nothing but the
    // caret's changes. GetUpdateRect gives the bounding box: (0, 0, 2, 14) joined with (30, 20,
    // 32, 34) is (0, 0, 32, 34).
    ASSERT_TRUE(::GetUpdateRect(host.hwnd(), &update, FALSE));
    // The old rectangle at the origin and the new one.
    EXPECT_EQ(CRect(update), CRect(0, 0, 32, 34))
        << update.left << "," << update.top << "," << update.right << "," << update.bottom;
    ::DestroyCaret();
}
