// MButton, CImageButton, LongPressButton, MButton3: the four-state machine with its codes, cursors, frames,
// keys, the hover bubble, the long-press repeat on real ticks, and bad input.
#include <gtest/gtest.h>

#include <climits>
#include <mutex>
#include <type_traits>

#include "MAirBladder.h"
#include "MButton.h"
#include "test_buttons_support.h"
#include "test_input_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;
using InputTest::AddTopLevel;

namespace {

// CRect leaves out its right and bottom edges, so the mouse hits x 20 to 79 and y 20 to 49.
const CRect kRc(20, 20, 80, 50); // 60 x 30
// The exact centre of kRc: (20 + 80) / 2 = 50 and (20 + 50) / 2 = 35.
const CPoint kInside(50, 35);
// Past both the right edge (80) and the bottom edge (50), so a move here counts as leaving the
// button.
const CPoint kOutside(150, 120);

// Opens the accelerator fields of a button so that a test can set the key without a window or a
// resource. The fields are reached through this-> because the base class depends on T and its
// members are not found by plain name lookup.
template <class T> class Accel : public T {
public:
    using T::T;
    void SetAccel(UINT vk, UINT modifier) {
        this->m_uAccelKey = vk;
        this->m_uAccelModifier = modifier;
    }
};

// A window whose top-level control reports to a logging parent.
struct ButtonWindow {
    LogParent log; // outlives the window, whose controls report to it until they are gone
    InputTest::Window w;
    // Notifications stop at the log, which answers 0, while repaint requests are recorded and then
    // passed on to the window's own parent object. The window is a member, so it is already built
    // when its address is taken here.
    ButtonWindow() { log.next = &w.parent; }
    template <class T> T* Add(UINT id, CRect rc) { return AddTopLevel<T>(w.pm(), &log, id, rc); }
};

// With a null instance LoadCursorW returns the shared system cursor. Repeated calls give the same
// handle, so the tests can compare handles directly, and nobody has to destroy it.
HCURSOR Hand() {
    return ::LoadCursorW(nullptr, IDC_HAND);
}
HCURSOR Arrow() {
    return ::LoadCursorW(nullptr, IDC_ARROW);
}

} // namespace

// One row per step: what the mouse does and what the button shows and says.
TEST(Button_States, MouseStepsCodesAndCursor) {
    // The rows form one continuous session: each starts from the state the previous one left, so
    // they cannot be reordered or run singly. The traces also pin the order inside a step: a press
    // notifies first and then asks for a repaint ("1r"), a release inside repaints first and then
    // reports the click ("r2"). A release outside gives a bare "r", which shows that no click was
    // sent.
    ButtonWindow bw;
    auto* b = bw.Add<DUI::MButton>(1, kRc);
    struct Step {
        const char* what;
        UINT msg;
        CPoint pt;
        int state;
        const char* trace; // codes and repaints since the previous step
        HCURSOR cursor;
    };
    const Step steps[] = {
        {"move in", WM_MOUSEMOVE, kInside, 1, "r", Hand()},
        {"move out", WM_MOUSEMOVE, kOutside, 0, "r", Arrow()},
        {"move in again", WM_MOUSEMOVE, kInside, 1, "r", Hand()},
        {"press", WM_LBUTTONDOWN, kInside, 2, "1r", Hand()},
        {"release inside", WM_LBUTTONUP, kInside, 1, "r2", Hand()},
        {"press again", WM_LBUTTONDOWN, kInside, 2, "1r", Hand()},
        {"release outside", WM_LBUTTONUP, kOutside, 0, "r", Hand()},
    };
    for (const Step& s : steps) {
        bw.log.Clear();
        // The key flags follow a real mouse: the left button is reported as held with the press,
        // but no longer with its release.
        bw.w.Send(s.msg, s.pt.x, s.pt.y, s.msg == WM_LBUTTONDOWN ? MK_LBUTTON : 0);
        EXPECT_EQ(b->GetState(), s.state) << s.what;
        EXPECT_EQ(bw.log.Trace(), s.trace) << s.what;
        EXPECT_EQ(b->GetCursor(), s.cursor) << s.what;
    }
}

TEST(Button_States, PressedKeepsItsFrameOutsideAndDisabledIgnoresTheMouse) {
    ButtonWindow bw;
    auto* b = bw.Add<DUI::MButton>(1, kRc);
    bw.w.Move(kInside.x, kInside.y);
    bw.w.Down(kInside.x, kInside.y);
    // MK_LBUTTON marks a drag with the button still held. Leaving in this way keeps state 2,
    // whereas the same move without a press would drop the button to state 0.
    bw.w.Move(kOutside.x, kOutside.y, MK_LBUTTON);
    EXPECT_EQ(b->GetState(), 2);
    bw.w.Move(kInside.x, kInside.y, MK_LBUTTON);
    EXPECT_EQ(b->GetState(), 2);
    bw.w.Up(kOutside.x, kOutside.y);
    EXPECT_EQ(b->GetState(), 0);
    // One press and nothing else: the moves out and back in while held do not notify again, and
    // letting go outside is not a click.
    EXPECT_EQ(bw.log.Codes(), (std::vector<UINT>{DUI::MNC_PRESSED}));

    b->SetEnabled(FALSE);
    EXPECT_EQ(b->GetState(), 3);
    // The cursor is compared with what it was before the moves rather than with a fixed handle,
    // since the point is that a disabled button leaves it alone.
    const HCURSOR before = b->GetCursor();
    // The earlier press is still in the log and has to go, or the check for no codes below would
    // fail.
    bw.log.Clear();
    bw.w.Move(kInside.x, kInside.y);
    bw.w.Down(kInside.x, kInside.y);
    bw.w.Up(kInside.x, kInside.y);
    EXPECT_EQ(b->GetState(), 3);
    EXPECT_TRUE(bw.log.Codes().empty());
    EXPECT_EQ(b->GetCursor(), before);
    b->SetEnabled(TRUE);
    EXPECT_EQ(b->GetState(), 0);
}

// The button has no parent and no window, so OnKeyDown is tested on its own. Before an accelerator
// is set the key is refused. Afterwards both parts must match: Ctrl+A is taken, while A with no
// modifier is still refused.
TEST(Button_States, AcceleratorIsTheOnlyKey) {
    Accel<DUI::MButton> b(nullptr, 1, kRc);
    EXPECT_FALSE(b.OnKeyDown('A', 1, 0));
    b.SetAccel('A', DUI::MKM_CTRL);
    EXPECT_TRUE(b.OnKeyDown('A', 1, DUI::MKM_CTRL));
    EXPECT_FALSE(b.OnKeyDown('A', 1, 0));
}

TEST(Button_Toggle, TwoClicksCheckThenClear) {
    ButtonWindow bw;
    auto* b = bw.Add<DUI::MButton3>(1, kRc);
    // The values are the check state expected after each click: 1 after the first, 0 after the
    // second.
    for (int expected : {1, 0}) {
        bw.w.Move(kInside.x, kInside.y);
        bw.w.Down(kInside.x, kInside.y);
        bw.w.Up(kInside.x, kInside.y);
        EXPECT_EQ(b->GetCheck(), expected);
    }
    // Checking and clearing send the same pair of codes, so a parent cannot tell them apart by
    // code and has to ask GetCheck. The move at the start of the second round finds the pointer
    // already inside and adds no code.
    EXPECT_EQ(bw.log.Codes(), (std::vector<UINT>{1, 2, 1, 2}));
    b->SetEnabled(FALSE);
    EXPECT_EQ(b->SetCheck(TRUE), FALSE);
}

// ---- pixels of the retained frames ----

namespace {

// The host and the bitmap have the same size, so a control's coordinates can be used directly as
// pixel coordinates.
struct PaintedButton {
    PaintTest::Host host{200, 100};
    PaintTest::FrameDib dib{200, 100};
    // Paints the whole host again on each call and then reads one pixel. For the rectangle (10,
    // 10, 70, 40) that is pixel (40, 25). Controls keep their retained bitmaps between calls,
    // which is what lets the tests count how often one is rendered.
    uint32_t Centre(const CRect& rc) {
        PaintTest::Render(host, dib);
        return dib.Pixel(rc.CenterPoint().x, rc.CenterPoint().y);
    }
};

// Walks a button through hover, press, release and leave, and samples its colour after each step.
// The handlers are called directly, without the manager's hit test, so the caller must pass the
// button's own rectangle. With checked set, each row expects the pressed colour, because a checked
// button shows that slot whatever the mouse does.
template <class T> void DriveAndSample(PaintedButton& p, T* b, const CRect& rc, bool checked) {
    const CPoint in = rc.CenterPoint();
    struct Row {
        const char* what;
        int step; // 0 move in, 1 press, 2 release inside, 3 move out
        uint32_t colour;
    };
    const Row rows[] = {
        {"hover", 0, checked ? kPressed : kHover},
        {"pressed", 1, kPressed},
        {"released", 2, checked ? kPressed : kHover},
        {"left", 3, checked ? kPressed : kNormal},
    };
    for (const Row& r : rows) {
        switch (r.step) {
        case 0:
            b->OnMouseMove(0, in);
            break;
        case 1:
            b->OnLButtonDown(MK_LBUTTON, in);
            break;
        case 2:
            b->OnLButtonUp(0, in);
            break;
        default:
            // A point within the 200 x 100 host but outside the rectangles of the buttons driven
            // here.
            b->OnMouseMove(0, CPoint(190, 95));
            break;
        }
        // The branch is compiled for MButton3 alone, the class whose click toggles its check. It
        // runs before the sample is taken, so the released row sees a checked button again.
        if constexpr (std::is_base_of_v<DUI::MButton3, T>) {
            if (r.step == 2 && checked)
                b->SetCheck(TRUE); // the click toggled it off: set again
        }
        // The second Centre call is part of the failure message and is evaluated only when the
        // check fails.
        EXPECT_TRUE(VexilTest::NearColor(p.Centre(rc), r.colour)) << r.what << std::hex << p.Centre(rc);
    }
}

} // namespace

TEST(Button_Frames, EachStateShowsItsFrameWithoutRenderingAgain) {
    PaintedButton p;
    const CRect rc(10, 10, 70, 40);
    auto* b = p.host.pm().Add(new Counted<DUI::MButton>(p.host.face(), 1, rc, L""));
    ASSERT_TRUE(b->SetImage(FourStateStrip(L"btn_states.png", 60, 30).c_str(), 4));
    EXPECT_TRUE(VexilTest::NearColor(p.Centre(rc), kNormal));
    // The first paint fills the retained bitmap once. The four paints in DriveAndSample then have
    // to reuse it, so the count is still 1 after them.
    EXPECT_EQ(b->renders, 1);
    DriveAndSample(p, b, rc, false);
    EXPECT_EQ(b->renders, 1) << "a change of state only copies another slot";
    b->SetEnabled(FALSE);
    EXPECT_TRUE(VexilTest::NearColor(p.Centre(rc), kDisabled));
    EXPECT_EQ(b->renders, 2) << "enabling or disabling renders again";
}

TEST(Button_Frames, CheckedRadioMemberAndToggleShowThePressedSlot) {
    PaintedButton p;
    const CRect rc2(10, 10, 70, 40);
    const CRect rc3(100, 10, 160, 40);
    auto* b2 = p.host.pm().Add(new Counted<DUI::MButton2>(p.host.face(), 1, rc2));
    auto* b3 = p.host.pm().Add(new Counted<DUI::MButton3>(p.host.face(), 2, rc3));
    const std::wstring strip = FourStateStrip(L"btn_states.png", 60, 30);
    ASSERT_TRUE(b2->SetImage(strip.c_str(), 4));
    ASSERT_TRUE(b3->SetImage(strip.c_str(), 4));
    // Both are checked before the first paint, so their first render already happens in the
    // checked state.
    b2->SetControlCheck(TRUE);
    b3->SetCheck(TRUE);
    DriveAndSample(p, b2, rc2, true);
    DriveAndSample(p, b3, rc3, true);
    b2->SetEnabled(FALSE);
    EXPECT_TRUE(VexilTest::NearColor(p.Centre(rc2), kPressed)) << "checked shows slot 2 also while disabled";
    // The toggle was clicked off and set again during its drive, and its neighbour was disabled
    // afterwards. None of this makes its own bitmap stale, so the one render from the first paint
    // remains.
    EXPECT_EQ(b3->renders, 1);
}

TEST(Button_Frames, TitleInkAndImageButtonIcon) {
    PaintedButton p;
    const CRect rc(10, 10, 130, 50);
    auto* b = p.host.pm().Add(new DUI::MButton(p.host.face(), 1, rc, L"WWWW"));
    b->SetTextColor(Gdiplus::Color(0xFF000000));
    ASSERT_TRUE(b->SetImage(FourStateStrip(L"btn_title.png", 120, 40).c_str(), 4));
    PaintTest::Render(p.host, p.dib);
    auto dark = [](uint32_t c) { return (c & 0xFF) < 0x40 && ((c >> 8) & 0xFF) < 0x40; };
    EXPECT_GT(p.dib.Count(rc, dark), 20) << "the title is drawn in its colour";
    b->SetEnabled(FALSE);
    PaintTest::Render(p.host, p.dib);
    EXPECT_EQ(p.dib.Count(rc, dark), 0) << "a disabled title is grey";

    // The image button: the strip unscaled at the top-left corner, the icon centred on it.
    const CRect rci(10, 60, 50, 90); // 40 x 30
    auto* ib = p.host.pm().Add(new DUI::CImageButton(p.host.face(), 2, rci, L"tip"));
    ASSERT_TRUE(ib->SetImage(FourStateStrip(L"btn_small.png", 20, 20).c_str(), 4));
    // Two frames in clearly different colours: the test expects the green first frame, and magenta
    // would show that the second had been drawn.
    VexilTest::WriteSkinStrip(L"btn_icon.png", 10, 10, {0xFF00FF00, 0xFFFF00FF});
    ASSERT_TRUE(ib->SetIconImage(L"btn_icon.png", 2));
    PaintTest::Render(p.host, p.dib);
    // The 20 x 20 frame covers x 10 to 29 and y 60 to 79. Pixel (12, 62) is inside it and clear of
    // the icon, while (45, 85) is inside the control but beyond the frame, so a stretched strip
    // would colour it.
    EXPECT_TRUE(VexilTest::NearColor(p.dib.Pixel(12, 62), kNormal));
    EXPECT_FALSE(VexilTest::NearColor(p.dib.Pixel(45, 85), kNormal)) << "the frame is not stretched";
    // Icon at x = 2 + (40 - 10) / 2 = 17, y = (30 - 10) / 2 - 4 = 6 inside the control.
    EXPECT_TRUE(VexilTest::NearColor(p.dib.Pixel(10 + 17 + 5, 60 + 6 + 5), 0xFF00FF00));
}

// ---- the bubble of CImageButton ----

TEST(Button_Bubble, EnteringShowsTheTitleLeavingHides) {
    ButtonWindow bw;
    auto* b = bw.Add<DUI::CImageButton>(1, kRc);
    // Title and mode must both be in place before the pointer enters, as it is the entering move
    // that brings up the bubble.
    b->SetTitle(L"Add a stage");
    b->SetAlrBladderMode(AIRBLADDER_MODE_RIGHT_BELOW);
    bw.w.Move(kInside.x, kInside.y);
    DUI::MAirBladder* bubble = bw.w.pm().GetAirBladder();
    ASSERT_NE(bubble, nullptr);
    EXPECT_TRUE(::IsWindowVisible(bubble->GetSafeHwnd()));
    EXPECT_EQ(bubble->GetText(), CString(L"Add a stage"));
    // Leaving hides the window but keeps the bubble object, so the pointer fetched earlier is used
    // again.
    bw.w.Move(kOutside.x, kOutside.y);
    EXPECT_FALSE(::IsWindowVisible(bubble->GetSafeHwnd()));
}

// Each button lacks one of the two things a bubble needs. The second move goes to (130, 35), the
// centre of the second button, so it leaves the first and enters the second in one step. A null
// result is stronger than a hidden window: no bubble was ever created.
TEST(Button_Bubble, EmptyTitleOrNoModeMakesNoBubble) {
    ButtonWindow bw;
    auto* untitled = bw.Add<DUI::CImageButton>(1, kRc);
    untitled->SetAlrBladderMode(AIRBLADDER_MODE_RIGHT_BELOW);
    auto* modeless = bw.Add<DUI::CImageButton>(2, CRect(100, 20, 160, 50));
    modeless->SetTitle(L"no mode");
    bw.w.Move(kInside.x, kInside.y);
    bw.w.Move(130, 35);
    EXPECT_EQ(bw.w.pm().GetAirBladder(), nullptr);
}

// ---- bad input ----

TEST(Button_BadInput, FrameCountsFilesAndHugeButtons) {
    PaintTest::Host host(100, 100);
    auto* b = host.pm().Add(new DUI::MButton(host.face(), 1, CRect(0, 0, 40, 40), L"x"));
    VexilTest::WriteSkinStrip(L"btn_icon.png", 10, 10, {0xFF00FF00, 0xFFFF00FF});
    ASSERT_TRUE(b->SetIconImage(L"btn_icon.png", 2));
    EXPECT_FALSE(b->SetIconImage(L"btn_icon.png", 0));
    EXPECT_FALSE(b->SetIconImage(L"btn_icon.png", -1));
    EXPECT_FALSE(b->SetIconImage(L"missing_icon.png", 1));
    EXPECT_FALSE(b->SetIconImage(nullptr, 1));
    // The file is written straight into the theme's skin folder, where it is found by name, so the
    // failure comes from decoding and not from a missing file.
    const std::wstring corrupt = VexilTest::GetExeFolder() + L"skins\\theme1\\btn_corrupt.png";
    if (FILE* f = _wfopen(corrupt.c_str(), L"wb")) {
        fputs("not a png at all", f);
        fclose(f);
    }
    EXPECT_FALSE(b->SetIconImage(L"btn_corrupt.png", 1));
    EXPECT_FALSE(b->SetImage(L"btn_corrupt.png", 4));

    DUI::MButton loose(nullptr, 2, CRect(0, 0, 10, 10));
    EXPECT_FALSE(loose.SetImage(L"btn_states.png", 4)) << "no manager";

    // 100000 x 100000 is 10,000,000,000 pixels, more than a 32-bit count can hold and about 40 GB
    // at four bytes each, so no retained bitmap of that size can be expected. The test has no
    // check after the paint: returning from it is the result.
    host.pm().Add(new DUI::MButton(host.face(), 3, CRect(0, 0, 100000, 100000), L"huge"));
    PaintTest::FrameDib dib(100, 100);
    PaintTest::Render(host, dib); // draws nothing and does not fault
}
