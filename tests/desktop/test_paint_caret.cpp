// The drawn caret of a layered window's rich edit: painted at the services' caret in the edit's text
// colour while the edit holds the keyboard and the window has the focus, and stopped when the focus moves.
#include <gtest/gtest.h>

#include "MCodes.h"
#include "MRichEdit.h"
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
    Host host(240, 80, 0, true);
    ::SetForegroundWindow(host.hwnd());
    ::SetFocus(host.hwnd());
    VexilTest::PumpMessages(50);
    if (::GetFocus() != host.hwnd())
        GTEST_SKIP() << "the test window did not get the keyboard focus";

    auto* edit = host.pm().Add(new DUI::MRichEdit(host.face(), 1, CRect(10, 10, 230, 70)));
    edit->SetTextColor(Gdiplus::Color(255, 255, 0, 0));
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(40, 30));
    ::SendMessageW(host.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 30));
    ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(40, 30));
    ::SendMessageW(host.hwnd(), WM_CHAR, L'a', 1);
    ASSERT_TRUE(edit->IsFocused());
    ASSERT_EQ(host.pm().GetCurrentCaretObject(), edit);

    // The services' caret: after the typed character, inside the text rectangle, at least a pixel wide.
    const CRect caret = host.pm().m_rcCaret;
    EXPECT_GT(caret.Width(), 0);
    EXPECT_GT(caret.Height(), 4);
    EXPECT_GT(caret.left, 15);
    EXPECT_TRUE(CRect(10, 10, 230, 70).PtInRect(caret.TopLeft()));

    host.pm().ShowCaret(TRUE);
    host.pm().m_bCaretOn = TRUE;
    FrameDib dib(240, 80);
    Render(host, dib);
    const CPoint mid(caret.left, caret.top + caret.Height() / 2);
    EXPECT_TRUE(NearColor(dib.Pixel(mid.x, mid.y), 0xFF0000, 3)) << std::hex << dib.Pixel(mid.x, mid.y);
    EXPECT_TRUE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));

    // The blink phase off: nothing drawn.
    host.pm().m_bCaretOn = FALSE;
    Render(host, dib);
    EXPECT_FALSE(NearColor(dib.Pixel(mid.x, mid.y), 0xFF0000, 40));

    ::SetFocus(nullptr);
    host.pm().m_bCaretOn = TRUE;
    Render(host, dib);
    EXPECT_FALSE(host.pm().m_bCaretOn);
    EXPECT_FALSE(TimerRunning(host.hwnd(), DUI::TID_CARET_BLINK));
    ::DestroyCaret();
}
