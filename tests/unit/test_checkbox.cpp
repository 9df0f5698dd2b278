// Check boxes: CCheckButton's toggle and keys, TextCheckButton's title colour per slot, CSwitchButton's owned
// strips, its click values and its re-render rule.
#include <gtest/gtest.h>

#include "MCheckButton.h"
#include "test_buttons_support.h"
#include "test_input_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;
using InputTest::AddTopLevel;

namespace {

// 120 x 30, six times the width and three times the height of a switch strip's 20 x 10 frame.
const CRect kRc(20, 20, 140, 50);
const CPoint kIn(80, 35);

// A window whose check boxes report to the log. Repaint requests go on to the window's parent
// object, notifications end in the log.
struct CheckWindow {
    LogParent log; // outlives the window, whose controls report to it until they are gone
    InputTest::Window w;
    CheckWindow() { log.next = &w.parent; }
    template <class T> T* Add(UINT id, CRect rc) { return AddTopLevel<T>(w.pm(), &log, id, rc); }
    // Moves in first, as a real mouse would, and leaves the pointer over the control. A click
    // therefore ends in the hover state and not in the normal one.
    void Click(CPoint pt) {
        w.Move(pt.x, pt.y);
        w.Down(pt.x, pt.y);
        w.Up(pt.x, pt.y);
    }
};

// One scenario for both check box classes. Their states are the four of a button, with 4 added
// while checked: 5 is checked and hovered (4 + 1), 7 checked and disabled (4 + 3), 4 checked at
// rest. The steps build on each other, so their order matters.
template <class T> void ToggleAndKeys() {
    CheckWindow cw;
    auto* c = cw.Add<T>(1, kRc);
    EXPECT_FALSE(c->OnKeyDown(VK_SPACE, 1, 0)) << "no focus flag: Space does nothing";
    cw.Click(kIn);
    EXPECT_TRUE(c->GetCheck());
    EXPECT_EQ(c->GetState(), 5);
    cw.Click(kIn);
    EXPECT_FALSE(c->GetCheck());
    // One code per click: unlike MButton, these controls do not report the press.
    EXPECT_EQ(cw.log.Codes(), (std::vector<UINT>{DUI::MNC_CLICKED, DUI::MNC_CLICKED}));

    // The second press came while checked: Space now acts.
    cw.log.Clear();
    ASSERT_TRUE(c->SetControlFocus(TRUE));
    EXPECT_TRUE(c->OnKeyDown(VK_SPACE, 1, 0));
    EXPECT_TRUE(c->GetCheck());
    // Stops the test on an empty log, because back() on an empty vector is undefined.
    ASSERT_FALSE(cw.log.Codes().empty());
    EXPECT_EQ(cw.log.Codes().back(), DUI::MNC_KEYCHECKED);
    // Repaint entries carry lParam 0, so a 1 in the last entry shows that the notification comes
    // after any repaint request and carries the new check state.
    EXPECT_EQ(cw.log.log.back().lParam, 1);

    c->SetEnabled(FALSE);
    EXPECT_EQ(c->GetState(), 7);
    cw.log.Clear();
    // A disabled box still takes the key and still notifies, but the value sent is the unchanged
    // check state, 1.
    EXPECT_TRUE(c->OnKeyDown(VK_SPACE, 1, 0));
    EXPECT_TRUE(c->GetCheck()) << "disabled: unchanged";
    EXPECT_EQ(cw.log.log.back().lParam, 1);
    // The request to clear is not carried out: the answer is TRUE, and the box is still checked
    // after this call and the click that follows.
    EXPECT_EQ(c->SetCheck(FALSE), TRUE);
    cw.Click(kIn);
    EXPECT_TRUE(c->GetCheck());
    c->SetEnabled(TRUE);
    EXPECT_EQ(c->GetState(), 4);
}

} // namespace

TEST(Check_Box, ClickTogglesSpaceNeedsTheFocusFlag) {
    ToggleAndKeys<DUI::CCheckButton>();
    ToggleAndKeys<DUI::TextCheckButton>();
}

TEST(Check_Box, PressReleasedOutsideChangesNothing) {
    CheckWindow cw;
    auto* c = cw.Add<DUI::CCheckButton>(1, kRc);
    cw.w.Move(kIn.x, kIn.y);
    cw.w.Down(kIn.x, kIn.y);
    // (200, 150) is outside kRc, so the press is dropped: no toggle, no code, back to state 0.
    cw.w.Up(200, 150);
    EXPECT_FALSE(c->GetCheck());
    EXPECT_EQ(c->GetState(), 0);
    EXPECT_TRUE(cw.log.Codes().empty());
}

TEST(Check_Frames, TextCheckTitleColourPerSlot) {
    PaintTest::Host host(200, 100);
    PaintTest::FrameDib dib(200, 100);
    auto* t = host.pm().Add(new DUI::TextCheckButton(host.face(), 1, kRc, L"WWWWWW"));
    // Four distinct primaries and a grey, so that the colour found in the picture tells which
    // argument was used.
    t->SetTextButtonColor(Gdiplus::Color(0xFFFF0000), Gdiplus::Color(0xFF00FF00), Gdiplus::Color(0xFF0000FF),
                          Gdiplus::Color(0xFF808080));
    // Paints and counts the pixels near one colour. The wide tolerance of 60 also accepts letter
    // edges that are blended with the background.
    auto ink = [&](uint32_t colour) {
        PaintTest::Render(host, dib);
        return dib.Count(kRc, [&](uint32_t c) { return VexilTest::NearColor(c, colour, 60); });
    };
    struct Row {
        const char* what;
        int step; // 0 as built, 1 hover, 2 press, 3 release (checked), 4 leave, 5 press again
        uint32_t colour;
    };
    // Checking changes which colour a slot uses: checked at rest takes the pressed colour (blue),
    // and checked while pressed goes back to the normal one (red). Hover is green either way.
    const Row rows[] = {{"normal", 0, 0xFFFF0000},  {"hover", 1, 0xFF00FF00},
                        {"pressed", 2, 0xFF0000FF}, {"checked hover", 3, 0xFF00FF00},
                        {"checked", 4, 0xFF0000FF}, {"checked pressed", 5, 0xFFFF0000}};
    for (const Row& r : rows) {
        // Step 5 matches two of these conditions: the pointer left in step 4, so it has to come
        // back in before it presses.
        if (r.step == 1 || r.step == 5)
            t->OnMouseMove(0, kIn);
        if (r.step == 2 || r.step == 5)
            t->OnLButtonDown(MK_LBUTTON, kIn);
        if (r.step == 3)
            t->OnLButtonUp(0, kIn);
        if (r.step == 4)
            t->OnMouseMove(0, CPoint(190, 95));
        EXPECT_GT(ink(r.colour), 10) << r.what;
    }
}

// ---- the switch ----

namespace {
// Each frame of both strips has its own colour, so one pixel identifies the strip and the frame
// together. Index 0 is the normal frame and 1 the hover frame.
const uint32_t kOn[4] = {0xFF10C010, 0xFF20E020, 0xFF108010, 0xFF406040};
const uint32_t kOff[4] = {0xFFC01010, 0xFFE02020, 0xFF801010, 0xFF604040};
void WriteSwitchStrips() {
    VexilTest::WriteSkinStrip(L"switch_on.png", 20, 10, {kOn[0], kOn[1], kOn[2], kOn[3]});
    VexilTest::WriteSkinStrip(L"switch_off.png", 20, 10, {kOff[0], kOff[1], kOff[2], kOff[3]});
}
} // namespace

TEST(Check_Switch, ClickValuesSetCheckAndTheReRenderRule) {
    WriteSwitchStrips();
    CheckWindow cw;
    auto* s = cw.Add<DUI::CSwitchButton>(1, kRc);
    ASSERT_TRUE(s->SetImage(L"switch_on.png", L"switch_off.png", 4));
    cw.w.Move(kIn.x, kIn.y);
    EXPECT_EQ(cw.log.Trace(), "r") << "a hover repaints without rendering";
    cw.log.Clear();
    cw.w.Down(kIn.x, kIn.y);
    EXPECT_EQ(cw.log.Trace(), "") << "already in state 1: the press asks for nothing";
    cw.w.Up(kIn.x, kIn.y);
    // The click is reported before the repaint request, and that request asks for a new render, as
    // the other strip must now be drawn.
    EXPECT_EQ(cw.log.Trace(), "2R");
    EXPECT_EQ(cw.log.log[0].lParam, 1);
    cw.log.Clear();
    cw.Click(kIn);
    EXPECT_EQ(cw.log.log.back().code, 0u);
    // Counted from the end because the move and the press may log entries first: the last entry is
    // the repaint, the one before it the notification.
    EXPECT_EQ(cw.log.log[cw.log.log.size() - 2].lParam, 0) << "switching off sends 0";

    cw.log.Clear();
    s->SetEnabled(FALSE);
    EXPECT_EQ(s->GetState(), 3);
    // This differs from CCheckButton, which keeps its check when SetCheck is called while
    // disabled.
    EXPECT_EQ(s->SetCheck(TRUE), TRUE) << "SetCheck works while disabled";
    EXPECT_TRUE(cw.log.Codes().empty()) << "and does not notify";
    cw.Click(kIn);
    EXPECT_TRUE(s->GetCheck());
    EXPECT_TRUE(cw.log.Codes().empty());
}

TEST(Check_Switch, StripsStretchedPressFromNormalRendersAgain) {
    WriteSwitchStrips();
    PaintTest::Host host(200, 100);
    PaintTest::FrameDib dib(200, 100);
    auto* s = host.pm().Add(new Counted<DUI::CSwitchButton>(host.face(), 1, kRc));
    ASSERT_TRUE(s->SetImage(L"switch_on.png", L"switch_off.png", 4));
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(22, 22), kOff[0]));
    // (22, 22) and (137, 47) lie near opposite corners. An unstretched frame would end at (40,
    // 30), far short of the second point.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(137, 47), kOff[0])) << "stretched over the whole control";
    EXPECT_EQ(s->renders, 1);
    // There is no move first, so the press itself has to change the state, which costs a render.
    // After a hover the same press asks for nothing.
    s->OnLButtonDown(MK_LBUTTON, kIn);
    PaintTest::Render(host, dib);
    EXPECT_EQ(s->renders, 2) << "a press from state 0 renders again";
    s->OnLButtonUp(0, kIn);
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 35), kOn[1]));
    EXPECT_EQ(s->renders, 3) << "a click renders again";
    s->OnMouseMove(0, CPoint(190, 95));
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 35), kOn[0]));
    // Leaving picks another frame of the strip already rendered, so the count stays at 3.
    EXPECT_EQ(s->renders, 3);
}

TEST(Check_Switch, BadFramesAndMissingStrips) {
    WriteSwitchStrips();
    PaintTest::Host host(200, 100);
    PaintTest::FrameDib dib(200, 100);
    auto* s = host.pm().Add(new DUI::CSwitchButton(host.face(), 1, kRc));
    EXPECT_FALSE(s->SetImage(L"switch_on.png", L"switch_off.png", 0));
    EXPECT_FALSE(s->SetImage(L"switch_on.png", L"switch_off.png", -1));
    // The call reports failure but keeps the strip that did load. The switch is then checked so
    // that this strip is the one to draw, and the normal "on" colour proves it.
    EXPECT_FALSE(s->SetImage(L"switch_on.png", L"no_such_strip.png", 4)) << "one strip missing";
    s->SetCheck(TRUE);
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(80, 35), kOn[0])) << "the strip that loaded is drawn";
    DUI::CCheckButton loose(nullptr, 2, kRc);
    EXPECT_FALSE(loose.SetImage(L"switch_on.png", 8)) << "no manager";
}
