// The drawn caret of a window that has the keyboard focus: it is painted while its blink phase is on and
// keeps blinking; losing the focus stops it at the next paint.
#include <gtest/gtest.h>

#include "MCodes.h"
#include "../unit/test_paint_support.h"

using namespace PaintTest;
using VexilTest::NearColor;

namespace {

bool TimerRunning(HWND hwnd, UINT id) {
    if (!::KillTimer(hwnd, id))
        return false;
    ::SetTimer(hwnd, id, ::GetCaretBlinkTime(), nullptr);
    return true;
}

} // namespace

TEST(Paint_CaretFocus, DrawnWhileFocusedAndStoppedWithoutFocus) {
    Host host(120, 60);
    ::SetForegroundWindow(host.hwnd());
    ::SetFocus(host.hwnd());
    VexilTest::PumpMessages(50);
    if (::GetFocus() != host.hwnd())
        GTEST_SKIP() << "the test window did not get the keyboard focus";

    // The rich edit that owns the caret is not part of this build: a control stands in for it. The manager
    // only compares the owner with null until the rich edit lands; this test must then use a real one.
    StateControl owner(host.face(), 1, CRect(0, 0, 10, 10));
    ASSERT_TRUE(host.pm().CreateCaret(nullptr, 2, 16));
    ASSERT_TRUE(host.pm().SetCaretPos(reinterpret_cast<DUI::MRichEdit*>(&owner), 40, 20));
    host.pm().ShowCaret(TRUE);

    FrameDib dib(120, 60);
    Render(host, dib);
    EXPECT_TRUE(host.pm().m_bCaretOn);
    EXPECT_TRUE(NearColor(dib.Pixel(40, 20), 0xFFFFFF, 3)) << std::hex << dib.Pixel(40, 20);
    EXPECT_TRUE(NearColor(dib.Pixel(41, 35), 0xFFFFFF, 3));
    EXPECT_TRUE(NearColor(dib.Pixel(42, 20), 0x0A0B0C, 3));
    EXPECT_TRUE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));

    // The blink phase off: nothing drawn.
    host.pm().m_bCaretOn = FALSE;
    Render(host, dib);
    EXPECT_TRUE(NearColor(dib.Pixel(40, 20), 0x0A0B0C, 3));

    ::SetFocus(nullptr);
    Render(host, dib);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));
    ::DestroyCaret();
}
