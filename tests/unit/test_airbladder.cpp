// The speech bubble and the keyboard tip: placement, font, drawing, hiding.
#include <gtest/gtest.h>

#include <cwchar>
#include <ostream>

#include "MAirBladder.h"
#include "MCodes.h"
#include "MRender.h"
#include "Manager.h"
#include "TestSupport.h"

using VexilTest::PumpMessages;
using VexilTest::PumpUntil;
using VexilTest::TestDib;

// gtest finds this by argument-dependent lookup, so it stands at global scope beside CRect and not
// in the unnamed namespace below. A failed comparison then shows the four edges.
static void PrintTo(const CRect& rc, std::ostream* os) {
    *os << "(" << rc.left << ", " << rc.top << ", " << rc.right << ", " << rc.bottom << ")";
}

namespace {

// Screen coordinates, like the anchors given to SetAirBladderMsg, so the two can be compared
// directly.
CRect WindowRect(HWND hWnd) {
    RECT rc = {};
    ::GetWindowRect(hWnd, &rc);
    return CRect(rc);
}

// Each channel must exceed 0xB0, which white text does and the test colours 0x203040, 0x505050 and
// 0x141414 do not. Alpha is ignored.
bool IsBright(uint32_t argb) {
    return ((argb >> 16) & 0xFF) > 0xB0 && ((argb >> 8) & 0xFF) > 0xB0 && (argb & 0xFF) > 0xB0;
}

// A bubble window made the way the paint manager makes it, with its drawing open to the tests.
class Bubble : public DUI::MAirBladder {
public:
    // The window goes with the object, so a test that leaves early through a failed ASSERT does
    // not leave a bubble on the screen for later tests.
    ~Bubble() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // The manager's style without WS_VISIBLE: a bubble that took the activation would hide as soon as a
    // window of a test running beside this one took it away. Shown without activation where a test needs it.
    HWND CreateWindowLikeTheManager() {
        return Create(nullptr, L"AirBladder Window", 0x96000080 & ~WS_VISIBLE, 0, CRect(), nullptr);
    }
    // The text bounds the bubble measures for a text.
    Gdiplus::Size Bounds(const wchar_t* text) {
        // Works only after the window is created, because GetFontFamily is null until then. Font
        // size and format flags have to match what the bubble measures with, or the expected
        // rectangles in the tests drift from the real ones.
        Gdiplus::Font font(GetFontFamily(), 14.0f, Gdiplus::FontStyleRegular, Gdiplus::UnitPixel);
        Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                                     Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
        return DUI::MRender::GetTextBounds(font, format, CString(text));
    }
    using DUI::MAirBladder::DrawBubble;
};

// width is the width of the text, not of the bubble, and expected is in screen coordinates. The
// name becomes part of the gtest name, so it must be unique and made of letters, digits or
// underscores.
struct PlacementCase {
    const char* name;
    AIRBLADDER_MODE mode;
    int width;
    int lines;
    CRect expected;
};

// Prints the case by its name in gtest's output instead of dumping the bytes of the struct.
void PrintTo(const PlacementCase& c, std::ostream* os) {
    *os << c.name;
}

class AirBladder_Placement : public testing::TestWithParam<PlacementCase> {};

// Text 100 (or 101) wide, lines 20 high, anchored at (500, 300).
TEST_P(AirBladder_Placement, RectangleAroundTheAnchor) {
    // PlaceBubble is called without a bubble object, so these cases depend on neither a window nor
    // a font.
    const PlacementCase& c = GetParam();
    EXPECT_EQ(DUI::MAirBladder::PlaceBubble(c.mode, POINT{500, 300}, c.width, 20, c.lines), c.expected);
}

// Right-below puts the top left corner on the anchor: 100 + 40 wide and 2 * 20 + 20 high. Left
// puts the right edge on it, 500 - 140 = 360. Below starts 25 to the left of it, at 475. Above is
// 100 + 30 wide, ends at the anchor's y and is centred: 500 - 130 / 2 = 435. With text 101 wide
// the halving rounds down, 131 / 2 = 65, so the left edge stays at 435 and the right one moves to
// 566. Modes outside the known ones give an empty rectangle.
INSTANTIATE_TEST_SUITE_P(
    , AirBladder_Placement,
    testing::Values(
        PlacementCase{"RightBelowTwoLines", AIRBLADDER_MODE_RIGHT_BELOW, 100, 2, CRect(500, 300, 640, 360)},
        PlacementCase{"Left", AIRBLADDER_MODE_LEFT, 100, 1, CRect(360, 273, 500, 313)},
        PlacementCase{"Below", AIRBLADDER_MODE_BELOW, 100, 1, CRect(475, 300, 615, 350)},
        PlacementCase{"Above", AIRBLADDER_MODE_ABOVE, 100, 1, CRect(435, 260, 565, 300)},
        PlacementCase{"AboveOddWidth", AIRBLADDER_MODE_ABOVE, 101, 1, CRect(435, 260, 566, 300)},
        PlacementCase{"RaisedFourLines", AIRBLADDER_MODE_RIGHT_RAISED, 100, 4, CRect(500, 290, 640, 335)},
        // Fewer than three lines would put the bottom above the top: the window keeps one line.
        PlacementCase{"RaisedOneLine", AIRBLADDER_MODE_RIGHT_RAISED, 100, 1, CRect(500, 290, 640, 312)},
        PlacementCase{"RaisedTwoLines", AIRBLADDER_MODE_RIGHT_RAISED, 100, 2, CRect(500, 290, 640, 312)},
        PlacementCase{"Unknown", AIRBLADDER_MODE_NONE, 100, 1, CRect(0, 0, 0, 0)},
        PlacementCase{"OutOfRange", static_cast<AIRBLADDER_MODE>(6), 100, 1, CRect(0, 0, 0, 0)}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(AirBladder_Window, FontFamilyComesFromTheLibraryResource) {
    Bubble bubble;
    // The family arrives with the window, not with the constructor; Bounds relies on that order.
    EXPECT_EQ(bubble.GetFontFamily(), nullptr);
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    ASSERT_NE(bubble.GetFontFamily(), nullptr);
    EXPECT_EQ(bubble.GetFontFamily()->GetLastStatus(), Gdiplus::Ok);
    // GetFamilyName expects room for LF_FACESIZE characters, so the buffer must not be made
    // smaller.
    wchar_t face[LF_FACESIZE] = {};
    ASSERT_EQ(bubble.GetFontFamily()->GetFamilyName(face), Gdiplus::Ok);
    EXPECT_STREQ(face, L"Open Sans Semibold");
}

// The expected rectangle comes from PlaceBubble itself, so this checks that SetAirBladderMsg
// passes on the measured size and a line count of 1. The offsets are pinned by the
// AirBladder_Placement cases.
TEST(AirBladder_Window, OneLineIsPlacedByMeasureAndCentred) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    const Gdiplus::Size bounds = bubble.Bounds(L"Hello bubble");
    ASSERT_GT(bounds.Width, 0);
    ASSERT_EQ(bubble.SetAirBladderMsg(L"Hello bubble", POINT{500, 300}, AIRBLADDER_TYPE_STAY,
                                      AIRBLADDER_MODE_BELOW),
              1);
    EXPECT_EQ(WindowRect(bubble.GetSafeHwnd()),
              DUI::MAirBladder::PlaceBubble(AIRBLADDER_MODE_BELOW, POINT{500, 300}, bounds.Width,
                                            bounds.Height, 1));
    EXPECT_EQ(bubble.GetLineCount(), 1);
    EXPECT_EQ(bubble.GetFormat()->GetAlignment(), Gdiplus::StringAlignmentCenter);
    EXPECT_EQ(bubble.GetFormat()->GetLineAlignment(), Gdiplus::StringAlignmentCenter);
    EXPECT_NE(bubble.GetExStyle() & WS_EX_LAYERED, 0u);
}

TEST(AirBladder_Window, TwoLinesKeepNearAlignmentUnlessAbove) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    const Gdiplus::Size bounds = bubble.Bounds(L"a\nb");
    bubble.SetAirBladderMsg(L"a\nb", POINT{300, 200}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_RIGHT_BELOW);
    EXPECT_EQ(bubble.GetLineCount(), 2);
    EXPECT_EQ(bubble.GetFormat()->GetAlignment(), Gdiplus::StringAlignmentNear);
    EXPECT_EQ(WindowRect(bubble.GetSafeHwnd()).Height(), 2 * bounds.Height + 20);

    // A new message starts from near alignment again; above the point the text is always centred.
    bubble.SetAirBladderMsg(L"a\nb", POINT{300, 200}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_ABOVE);
    EXPECT_EQ(bubble.GetFormat()->GetAlignment(), Gdiplus::StringAlignmentCenter);
    // Above the point the bottom edge lies on the anchor's y, however high the font turns out.
    EXPECT_EQ(WindowRect(bubble.GetSafeHwnd()).bottom, 200);
}

TEST(AirBladder_Window, RaisedShortTextIsNotUpsideDown) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    bubble.SetAirBladderMsg(L"short", POINT{300, 200}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_RIGHT_RAISED);
    const CRect rc = WindowRect(bubble.GetSafeHwnd());
    // The raised mode starts 10 above the anchor, 200 - 10 = 190. The height depends on the
    // measured font, so it is only required to be positive.
    EXPECT_EQ(rc.top, 190);
    EXPECT_GT(rc.Height(), 0);
    EXPECT_GE(bubble.GetLineCount(), 1);
}

TEST(AirBladder_Window, SameMessageAgainChangesNothing) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    // The default type starts the hide timer. Killing that timer and moving the window leaves two
    // marks that a repeated call would wipe out if it did its work again.
    bubble.SetAirBladderMsg(L"again", POINT{300, 200}, AIRBLADDER_TYPE_DEFAULT, AIRBLADDER_MODE_BELOW);
    ::KillTimer(bubble.GetSafeHwnd(), DUI::TID_TIP_HIDE);
    ::MoveWindow(bubble.GetSafeHwnd(), 10, 10, 50, 30, FALSE);
    EXPECT_EQ(
        bubble.SetAirBladderMsg(L"again", POINT{300, 200}, AIRBLADDER_TYPE_DEFAULT, AIRBLADDER_MODE_BELOW),
        1);
    // The rectangle MoveWindow set, 10 + 50 = 60 and 10 + 30 = 40, is still in place.
    EXPECT_EQ(WindowRect(bubble.GetSafeHwnd()), CRect(10, 10, 60, 40));
    EXPECT_FALSE(::KillTimer(bubble.GetSafeHwnd(), DUI::TID_TIP_HIDE)); // not started again

    // One pixel of difference in the anchor is enough to make it a new message: the window is
    // placed again, at 301 - 25 = 276, and the timer restarts.
    bubble.SetAirBladderMsg(L"again", POINT{301, 200}, AIRBLADDER_TYPE_DEFAULT, AIRBLADDER_MODE_BELOW);
    EXPECT_EQ(WindowRect(bubble.GetSafeHwnd()).left, 276);
    // KillTimer succeeds only if the timer existed, so the call is both the check and the
    // clean-up.
    EXPECT_TRUE(::KillTimer(bubble.GetSafeHwnd(), DUI::TID_TIP_HIDE));
}

// Wine sends WM_KILLFOCUS to a window that never had the focus when windows of other processes (tests
// running beside this one) take the activation; the timer tests leave focus loss out.
class TimerOnlyBubble : public Bubble {
public:
    // Returning without calling the base class keeps the bubble shown and its timer running when
    // the focus goes.
    BOOL OnKillFocus(DUI::MWindow*) override { return 1; }
};

// A real five-second timer: both kinds are watched at once.
TEST(AirBladder_Window, TimedKindHidesAfterFiveSecondsStayingKindRemains) {
    TimerOnlyBubble timed;
    TimerOnlyBubble staying;
    ASSERT_TRUE(timed.CreateWindowLikeTheManager());
    ASSERT_TRUE(staying.CreateWindowLikeTheManager());
    timed.SetAirBladderMsg(L"timed", POINT{200, 200}, AIRBLADDER_TYPE_DEFAULT, AIRBLADDER_MODE_BELOW);
    staying.SetAirBladderMsg(L"staying", POINT{400, 200}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
    ::ShowWindow(timed.GetSafeHwnd(), SW_SHOWNOACTIVATE);
    ::ShowWindow(staying.GetSafeHwnd(), SW_SHOWNOACTIVATE);

    // The clock starts after the timer was set, so slightly less than five seconds may be counted
    // until the bubble hides. The check for 4900 below leaves room for that.
    const DWORD start = ::GetTickCount();
    PumpMessages(4500);
    // Timers never come early, but a loaded machine may make the pump overrun: the bubble is required to be
    // shown still only when the pump ended well before its five seconds; its hiding may come late.
    if (::GetTickCount() - start < 4800)
        EXPECT_TRUE(::IsWindowVisible(timed.GetSafeHwnd()));
    // PumpUntil returns as soon as the bubble hides; the 15 seconds are spent only on a slow
    // machine or a failure.
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindowVisible(timed.GetSafeHwnd()); }, 15000));
    EXPECT_GE(::GetTickCount() - start, 4900u);
    // Checked after the timed bubble is gone, so the staying one has outlived the same five
    // seconds.
    EXPECT_TRUE(::IsWindowVisible(staying.GetSafeHwnd()));
}

// staysVisible is the state expected after the focus loss; the timer must be gone in both cases.
struct FocusCase {
    const char* name;
    AIRBLADDER_MODE mode;
    bool staysVisible;
};

void PrintTo(const FocusCase& c, std::ostream* os) {
    *os << c.name;
}

class AirBladder_FocusLoss : public testing::TestWithParam<FocusCase> {};

TEST_P(AirBladder_FocusLoss, HidesUnlessRaisedAndAlwaysStopsTheTimer) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    // The default type is needed here: the staying kind starts no timer, and the last check would
    // then pass without proving anything.
    bubble.SetAirBladderMsg(L"focus", POINT{300, 300}, AIRBLADDER_TYPE_DEFAULT, GetParam().mode);
    ::ShowWindow(bubble.GetSafeHwnd(), SW_SHOWNOACTIVATE);
    // Sent directly rather than by moving the focus. SendMessageW returns after the handler has
    // run, so the outcome can be read at once without pumping.
    bubble.SendMessageW(WM_KILLFOCUS, 0, 0);
    EXPECT_EQ(::IsWindowVisible(bubble.GetSafeHwnd()) != FALSE, GetParam().staysVisible);
    EXPECT_FALSE(::KillTimer(bubble.GetSafeHwnd(), DUI::TID_TIP_HIDE));
}

// The empty first argument leaves out the prefix, so a case is called
// AirBladder_FocusLoss.HidesUnlessRaisedAndAlwaysStopsTheTimer/Below.
INSTANTIATE_TEST_SUITE_P(, AirBladder_FocusLoss,
                         testing::Values(FocusCase{"Below", AIRBLADDER_MODE_BELOW, false},
                                         FocusCase{"Raised", AIRBLADDER_MODE_RIGHT_RAISED, true}),
                         [](const testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

// The staying type sets no timer of its own, so the two messages sent by hand are the only timer
// events the bubble gets.
TEST(AirBladder_Window, HideTimerIdIsTheOnlyOneThatHides) {
    TimerOnlyBubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    bubble.SetAirBladderMsg(L"timer", POINT{300, 300}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
    ::ShowWindow(bubble.GetSafeHwnd(), SW_SHOWNOACTIVATE);
    // An id other than TID_TIP_HIDE must leave the bubble alone.
    bubble.SendMessageW(WM_TIMER, 11, 0);
    EXPECT_TRUE(::IsWindowVisible(bubble.GetSafeHwnd()));
    bubble.SendMessageW(WM_TIMER, DUI::TID_TIP_HIDE, 0);
    EXPECT_FALSE(::IsWindowVisible(bubble.GetSafeHwnd()));
}

TEST(AirBladder_Images, LoadFromTheSkinFolder) {
    // One colour makes one frame, so the strip is a plain 20 by 16 image. The bubble is given just
    // the file name and has to find it in the skin folder. No window is created, as loading does
    // not need one.
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"airbladder_test_bk.png", 20, 16, {0xFF203040}).empty());
    Bubble bubble;
    EXPECT_TRUE(bubble.LoadBKImage(CString(L"airbladder_test_bk.png")));
    ASSERT_NE(bubble.GetBKImage(), nullptr);
    EXPECT_EQ(bubble.GetBKImage()->GetWidth(), 20u);
    EXPECT_TRUE(bubble.LoadArrowLImage(CString(L"airbladder_test_bk.png")));
    EXPECT_TRUE(bubble.LoadArrowRImage(CString(L"airbladder_test_bk.png")));
    EXPECT_TRUE(bubble.LoadArrowTImage(CString(L"airbladder_test_bk.png")));
    // A failed load also drops the image loaded before, so GetBKImage goes back to null.
    EXPECT_FALSE(bubble.LoadBKImage(CString(L"no_such_image.png")));
    EXPECT_EQ(bubble.GetBKImage(), nullptr);
    EXPECT_FALSE(bubble.LoadBKImage(999, CString(L"PNG")));
}

TEST(AirBladder_Paint, NineGridBackgroundAndWhiteText) {
    ASSERT_FALSE(VexilTest::WriteSkinStrip(L"airbladder_paint_bk.png", 20, 20, {0xFF203040}).empty());
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    ASSERT_TRUE(bubble.LoadBKImage(CString(L"airbladder_paint_bk.png")));
    bubble.SetAirBladderMsg(L"Paint me", POINT{300, 300}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
    const CRect rc = WindowRect(bubble.GetSafeHwnd());

    TestDib dib(rc.Width(), rc.Height());
    ASSERT_TRUE(dib.IsValid());
    // Starting from fully transparent pixels lets the alpha show where the bubble has drawn.
    dib.Fill(0);
    bubble.DrawBubble(dib.Dc(), dib.Width(), dib.Height());
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(2, 2), 0x203040));
    // NearColor ignores alpha, so opacity is checked separately.
    EXPECT_EQ(dib.Pixel(2, 2) >> 24, 0xFFu);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(dib.Width() - 3, dib.Height() - 3), 0x203040));
    // The frame ends one pixel inside the right and bottom edges.
    EXPECT_EQ(dib.Pixel(dib.Width() - 1, dib.Height() / 2), 0u);
    // A bubble below the point is 40 pixels wider than its text, and a single line is centred.
    // Bright pixels therefore belong in the middle, and the first six columns must have none.
    const RECT textArea = {8, 0, dib.Width() - 8, dib.Height()};
    EXPECT_GT(dib.CountPixels(textArea, IsBright), 10);
    const RECT margin = {0, 0, 6, dib.Height()};
    EXPECT_EQ(dib.CountPixels(margin, IsBright), 0);
}

// The background covers the bubble's whole frame: no see-through column or row at the nine-grid's seams,
// whatever the size of the image's middle (here 1 and 9 pixels between margins of 6).
TEST(AirBladder_Paint, BackgroundLeavesNoSeeThroughSeam) {
    for (int size : {13, 21}) {
        SCOPED_TRACE(size);
        // Each size has its own file name. With a shared name the second image would have to
        // replace the first, and parallel processes would keep swapping the two.
        const std::wstring name = L"airbladder_seam_bk" + std::to_wstring(size) + L".png";
        ASSERT_FALSE(VexilTest::WriteSkinStrip(name, size, size, {0xFF203040}).empty());
        Bubble bubble;
        ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
        ASSERT_TRUE(bubble.LoadBKImage(CString(name.c_str())));
        bubble.SetAirBladderMsg(L"Seams", POINT{300, 300}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
        const CRect rc = WindowRect(bubble.GetSafeHwnd());
        TestDib dib(rc.Width(), rc.Height());
        ASSERT_TRUE(dib.IsValid());
        dib.Fill(0);
        bubble.DrawBubble(dib.Dc(), dib.Width(), dib.Height());
        // Leaves out the last column and row, which the bubble does not draw.
        const RECT frame = {0, 0, dib.Width() - 1, dib.Height() - 1};
        // firstX is set only at the first hole, while seeThrough is still 0. For a see-through
        // column it names that column in the failure message.
        int seeThrough = 0, firstX = -1;
        for (int y = frame.top; y < frame.bottom; ++y)
            for (int x = frame.left; x < frame.right; ++x)
                if ((dib.Pixel(x, y) >> 24) != 0xFF && seeThrough++ == 0)
                    firstX = x;
        EXPECT_EQ(seeThrough, 0) << "first at x = " << firstX;
        // Eight columns reach across the left seam, which follows the margin of 6. The tolerance
        // of 2 is tighter than the default 8, so a faint blend at the seam counts as well.
        const RECT margin = {0, 0, 8, dib.Height() - 1};
        EXPECT_EQ(dib.CountPixels(margin, [](uint32_t p) { return !VexilTest::NearColor(p, 0x203040, 2); }), 0);
    }
}

// No background image is loaded, so a pixel near the corner must stay untouched while the text
// still appears.
TEST(AirBladder_Paint, WithoutBackgroundOnlyTextIsDrawn) {
    Bubble bubble;
    ASSERT_TRUE(bubble.CreateWindowLikeTheManager());
    bubble.SetAirBladderMsg(L"Only text", POINT{300, 300}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
    const CRect rc = WindowRect(bubble.GetSafeHwnd());
    TestDib dib(rc.Width(), rc.Height());
    dib.Fill(0);
    bubble.DrawBubble(dib.Dc(), dib.Width(), dib.Height());
    EXPECT_EQ(dib.Pixel(1, 1), 0u);
    EXPECT_GT(dib.CountPixels(IsBright), 10);
}

// ---- the keyboard tip ----

class KeyboardTip : public DUI::CKeyboardTips {
public:
    ~KeyboardTip() override {
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
    }
    // The 10 by 10 rectangle serves as a mark: EmptyTitleOnlyStores checks that the window still
    // has it. Without WS_VISIBLE the tip stays hidden until a test shows it.
    HWND CreateHidden() { return Create(nullptr, L"Keyboard tip", WS_POPUP, 0, CRect(0, 0, 10, 10)); }
    using DUI::CKeyboardTips::DrawTip;
    using DUI::CKeyboardTips::GetGDIFont11;
    using DUI::CKeyboardTips::GetGDIFont2;
};

TEST(AirBladder_KeyboardTip, CentredAboveTheAnchor) {
    KeyboardTip tip;
    ASSERT_TRUE(tip.CreateHidden());
    EXPECT_EQ(tip.SetAirBladderMsg(L"Key", L"first", nullptr, POINT{600, 400}), 1);
    // The tip is 190 by 100 here: 600 - 95 = 505 on the left, 600 + 95 = 695 on the right, with
    // the bottom on the anchor's y.
    EXPECT_EQ(WindowRect(tip.GetSafeHwnd()), CRect(505, 300, 695, 400));
    EXPECT_EQ(tip.GetType(), AIRBLADDER_TYPE_BUTTON);
    EXPECT_EQ(tip.GetMode(), AIRBLADDER_MODE_ABOVE);
    // A null second line is accepted and reads back as an empty string.
    EXPECT_TRUE(tip.GetLine2().IsEmpty());
    EXPECT_FALSE(::KillTimer(tip.GetSafeHwnd(), DUI::TID_TIP_HIDE));
}

// With an empty title the call still returns 1 and keeps both lines, but the window is not moved
// or resized.
TEST(AirBladder_KeyboardTip, EmptyTitleOnlyStores) {
    KeyboardTip tip;
    ASSERT_TRUE(tip.CreateHidden());
    EXPECT_EQ(tip.SetAirBladderMsg(L"", L"one", L"two", POINT{600, 400}), 1);
    EXPECT_EQ(tip.GetLine1(), CString(L"one"));
    EXPECT_EQ(tip.GetLine2(), CString(L"two"));
    EXPECT_EQ(WindowRect(tip.GetSafeHwnd()), CRect(0, 0, 10, 10));
}

TEST(AirBladder_KeyboardTip, FocusLossHides) {
    KeyboardTip tip;
    ASSERT_TRUE(tip.CreateHidden());
    // The tip sets no hide timer itself, so the test adds one for the focus loss to stop. At 60
    // seconds it cannot fire during the test.
    tip.SetAirBladderMsg(L"Key", L"a", L"b", POINT{600, 400});
    ::ShowWindow(tip.GetSafeHwnd(), SW_SHOWNOACTIVATE);
    ::SetTimer(tip.GetSafeHwnd(), DUI::TID_TIP_HIDE, 60000, nullptr);
    tip.SendMessageW(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(::IsWindowVisible(tip.GetSafeHwnd()));
    EXPECT_FALSE(::KillTimer(tip.GetSafeHwnd(), DUI::TID_TIP_HIDE));
}

TEST(AirBladder_KeyboardTip, DarkPanelWithFrameAndText) {
    KeyboardTip tip;
    ASSERT_TRUE(tip.CreateHidden());
    tip.SetAirBladderMsg(L"Title", L"First line", L"Second", POINT{600, 400});
    TestDib dib(190, 100);
    dib.Fill(0);
    tip.DrawTip(dib.Dc(), 190, 100);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(0, 0), 0x505050, 2));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(3, 50), 0x141414, 2));
    // One pixel of frame at the left and top, two at the right and bottom.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(1, 1), 0x141414, 2));
    // The right and bottom frame starts at 190 - 2 = 188 and 100 - 2 = 98, so 187 and 97 are the
    // last column and row of the panel.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(187, 97), 0x141414, 2));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(188, 50), 0x505050, 2));
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(95, 98), 0x505050, 2));
    // The title and the second line are counted in separate bands, so one cannot make up for the
    // other when it is missing.
    const RECT title = {10, 10, 170, 23};
    const RECT line2 = {10, 67, 170, 87};
    EXPECT_GT(dib.CountPixels(title, IsBright), 5);
    EXPECT_GT(dib.CountPixels(line2, IsBright), 5);
}

TEST(AirBladder_KeyboardTip, LongFontNameKeepsItsTerminator) {
    // The font name is shared by the whole process. It is put back before the first ASSERT,
    // because a failed one returns at once and would leave the long name to later tests.
    const CString saved = DUI::Manager::GetFontName();
    DUI::Manager::SetFontName(CString(L"A font name that is far longer than a face name may be"));
    KeyboardTip tip;
    // Both fonts have to be requested while the long name is set, since they are created from it.
    HFONT font14 = tip.GetGDIFont11();
    HFONT font18 = tip.GetGDIFont2();
    DUI::Manager::SetFontName(saved);
    ASSERT_NE(font14, nullptr);
    // A second call returns the same handle although the name has changed back: the font is made
    // once and reused.
    EXPECT_EQ(tip.GetGDIFont11(), font14);
    LOGFONTW lf14 = {};
    LOGFONTW lf18 = {};
    ASSERT_TRUE(::GetObjectW(font14, sizeof(lf14), &lf14));
    ASSERT_TRUE(::GetObjectW(font18, sizeof(lf18), &lf18));
    // wcsnlen gives LF_FACESIZE when it finds no terminator, so a smaller result proves there is
    // one.
    EXPECT_LT(wcsnlen(lf14.lfFaceName, LF_FACESIZE), static_cast<size_t>(LF_FACESIZE));
    // A face name holds 31 characters and the terminator, so the first 30 must survive the cut.
    EXPECT_EQ(wcsncmp(lf14.lfFaceName, L"A font name that is far longer", 30), 0);
    // A negative height asks for the character height instead of the cell height, here 14 and 18
    // pixels.
    EXPECT_EQ(lf14.lfHeight, -14);
    EXPECT_EQ(lf18.lfHeight, -18);
    EXPECT_EQ(lf14.lfCharSet, DEFAULT_CHARSET);
}

} // namespace
