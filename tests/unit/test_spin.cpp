// The spin boxes with real window messages: wrapping arrow steps, typed text read back and rewritten, the
// drawn spin box's keys, the layout of the arrows and the enabled state.
#include <gtest/gtest.h>

#include <functional>

#include "MSpinButton.h"
#include "test_richedit_support.h"

using namespace RichTest;

namespace {

// The strips are written before each test because every test builds spin boxes with arrows. A
// failed assertion in SetUp ends it and GoogleTest then skips the test body, so no layout is
// measured against arrow images that could not be written.
class SpinTest : public ::testing::Test {
protected:
    void SetUp() override {
        // 12 x 8 arrow frames.
        for (const wchar_t* name : {L"img_spin_up.png", L"img_spin_down.png"})
            ASSERT_FALSE(
                VexilTest::WriteSkinStrip(name, 12, 8, {0xFF3060C0, 0xFF4070D0, 0xFF2050B0, 0xFF909090})
                    .empty());
    }
};

// The using-declarations inherit the base's constructors and make OnControlKeyDown public, so a
// test can pass a key straight to the handler and check whether it was taken.
template <class Base> class Open : public Base {
public:
    using Base::Base;
    using Base::OnControlKeyDown;
};

using OpenSpin = Open<DUI::MSpinButton>;
using OpenRichSpin = Exposed<DUI::CSpinButton>;

// The click goes to the host window at the arrow's centre, so finding the arrow under the pointer
// is tested too. A failed assertion leaves only this helper; the calling test carries on.
void ClickArrow(Host& host, DUI::MControl* spin, UINT id) {
    DUI::MControl* arrow = spin->GetControl(id);
    ASSERT_NE(arrow, nullptr);
    const CPoint c = arrow->GetRect().CenterPoint();
    Click(host.hwnd(), c.x, c.y);
}

struct StepCase {
    const char* name;
    bool drawn; // MSpinButton, else CSpinButton
    int minValue, maxValue, start;
    // The id of the child control to click: 30 is the up arrow and 31 the down arrow in both kinds
    // of spin box.
    UINT arrow;
    int expected;
};

class SpinSteps : public SpinTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(SpinSteps, ArrowsWrapAndNotifyOnce) {
    const StepCase& c = GetParam();
    Host host(300, 200);
    DUI::MControl* spin;
    // The two classes are reached through MControl below, so the value getter is wrapped here.
    // Each lambda copies its typed pointer, which keeps it usable after the branch has ended.
    std::function<int()> value;
    if (c.drawn) {
        auto* s = host.Add(new DUI::MSpinButton(&host.face, 5, CRect(10, 10, 110, 40)));
        s->SetRange(c.minValue, c.maxValue);
        s->SetCurValue(c.start);
        spin = s;
        value = [s] { return s->GetCurValue(); };
    } else {
        auto* s = host.Add(new DUI::CSpinButton(&host.face, 5, CRect(10, 10, 110, 40)));
        s->SetRange(c.minValue, c.maxValue);
        s->SetCurValue(c.start);
        spin = s;
        value = [s] { return s->GetCurValue(); };
    }
    ClickArrow(host, spin, c.arrow);
    EXPECT_EQ(value(), c.expected);
    // Notes are not cleared after the setup, so the count of one covers SetRange and SetCurValue
    // as well as the click. The assertion is fatal because the next line reads the first entry.
    ASSERT_EQ(host.face.notes.size(), 1u) << "only the spin box's own notification reaches the parent";
    EXPECT_EQ(host.face.notes[0], std::make_pair(5u, static_cast<UINT>(DUI::MNC_SPINCHANGED)));
    if (!c.drawn) {
        EXPECT_STREQ(static_cast<DUI::CSpinButton*>(spin)->GetTitle(), std::to_wstring(c.expected).c_str());
    }
}

// A step past either end lands on the other end: 100 + 1 gives 0, and 0 - 1 gives 100. Where
// minimum and maximum are both 7 the value cannot move, yet the click must still notify once.
INSTANTIATE_TEST_SUITE_P(Table, SpinSteps,
                         ::testing::Values(StepCase{"RichUpWraps", false, 0, 100, 100, 30, 0},
                                           StepCase{"RichDownWraps", false, 0, 100, 0, 31, 100},
                                           StepCase{"RichUp", false, 0, 100, 41, 30, 42},
                                           StepCase{"RichSingleValue", false, 7, 7, 7, 30, 7},
                                           StepCase{"DrawnUpWraps", true, 0, 100, 100, 30, 0},
                                           StepCase{"DrawnDownWraps", true, 0, 100, 0, 31, 100},
                                           StepCase{"DrawnDown", true, 0, 100, 41, 31, 40},
                                           StepCase{"DrawnSingleValue", true, 7, 7, 7, 31, 7}),
                         [](const ::testing::TestParamInfo<StepCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpinTest, TypedTextIsReadBackClampedAndRewritten) {
    Host host(300, 200);
    auto* spin = host.Add(new OpenRichSpin(&host.face, 5, CRect(10, 10, 110, 40)));
    ASSERT_NE(spin->TextHost(), nullptr);
    spin->SetRange(5, 50);
    // The point lies in the text area, left of the arrows that start at x = 94, so the click
    // readies the edit for typing without stepping the value.
    Click(host.hwnd(), 40, 25);
    // Everything is selected first so that the typed characters replace the old text instead of
    // being added to it.
    auto typeOver = [&](const wchar_t* text) {
        spin->SetSelAll();
        Type(host.hwnd(), text);
    };

    // The value already equals the minimum here, so a spin box that rewrote its text only on a
    // change of value would go on showing "abc".
    spin->SetCurValue(5);
    typeOver(L"abc");
    EXPECT_EQ(spin->GetCurValue(), 5);
    EXPECT_STREQ(spin->GetTitle(), L"5") << "rewritten although the value did not change";

    // Text without a number falls to the minimum of 5; the earlier 20 is not restored.
    spin->SetCurValue(20);
    typeOver(L"abc");
    EXPECT_EQ(spin->GetCurValue(), 5);
    EXPECT_STREQ(spin->GetTitle(), L"5");

    // Typed numbers are clamped, unlike arrow steps: 99 becomes the maximum 50 and does not wrap
    // round to 5.
    typeOver(L"99");
    EXPECT_EQ(spin->GetCurValue(), 50);
    EXPECT_STREQ(spin->GetTitle(), L"50");

    spin->Clear();
    EXPECT_EQ(spin->GetCurValue(), 5);
    EXPECT_STREQ(spin->GetTitle(), L"5");
    EXPECT_EQ(host.face.Count(DUI::MNC_SPINCHANGED), 0) << "typing does not notify";
}

struct KeyCase {
    const char* name;
    // The limit is the greatest number of digits. It is separate from the range, so a number can
    // be short enough and still exceed the maximum.
    int start, limit, minValue, maxValue;
    UINT key;
    int expected;
    bool notifies;
};

class SpinKeys : public SpinTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(SpinKeys, FocusedKeysChangeTheValue) {
    const KeyCase& c = GetParam();
    Host host(300, 200);
    auto* spin = host.Add(new OpenSpin(&host.face, 5, CRect(10, 10, 110, 40)));
    spin->SetRange(c.minValue, c.maxValue);
    spin->SetLimitLength(c.limit);
    spin->SetCurValue(c.start);
    ASSERT_TRUE(spin->SetControlFocus(TRUE));
    // The handler must report the key as taken even where the value stays the same, as for the
    // left and right arrows; the notification count below tells the two outcomes apart.
    EXPECT_TRUE(spin->OnControlKeyDown(c.key, 1, 0));
    EXPECT_EQ(spin->GetCurValue(), c.expected);
    EXPECT_EQ(host.face.Count(DUI::MNC_SPINCHANGED), c.notifies ? 1 : 0);
}

// A digit is appended: 10 and '5' make 105, which is over 100 and wraps to 1. With a limit of 2,
// 12 and '3' would make three digits, so the number restarts at 3. Backspace divides by ten, 123
// to 12 and 7 to 0, and may go below the minimum of 1. BackspaceAtZero relies on the spin box
// holding 0 from the start, since only then is there no change to notify.
INSTANTIATE_TEST_SUITE_P(Table, SpinKeys,
                         ::testing::Values(KeyCase{"DigitAboveMaxWraps", 10, 3, 1, 100, '5', 1, true},
                                           KeyCase{"DigitTooLongStartsAgain", 12, 2, 1, 100, '3', 3, true},
                                           KeyCase{"NumpadDigit", 1, 3, 1, 100, VK_NUMPAD2, 12, true},
                                           KeyCase{"BackspaceDropsADigit", 123, 3, 1, 200, VK_BACK, 12, true},
                                           KeyCase{"BackspaceBelowTen", 7, 3, 1, 100, VK_BACK, 0, true},
                                           KeyCase{"BackspaceAtZero", 0, 3, 1, 100, VK_BACK, 0, false},
                                           KeyCase{"Up", 5, 3, 1, 100, VK_UP, 6, true},
                                           KeyCase{"Down", 5, 3, 1, 100, VK_DOWN, 4, true},
                                           KeyCase{"NumpadPlusWraps", 100, 3, 1, 100, VK_ADD, 1, true},
                                           KeyCase{"NumpadMinusWraps", 1, 3, 1, 100, VK_SUBTRACT, 100, true},
                                           KeyCase{"LeftTaken", 5, 3, 1, 100, VK_LEFT, 5, false},
                                           KeyCase{"RightTaken", 5, 3, 1, 100, VK_RIGHT, 5, false}),
                         [](const ::testing::TestParamInfo<KeyCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(SpinTest, DrawnSpinTakesKeysOnlyWhileFocusedAndOnePaintSettlesIt) {
    Host host(300, 200);
    // In a panel, as in a dialog's page: the press reaches the spin box as the leaf that takes the focus.
    auto* panel = host.Add(new DUI::MPanel(&host.face, 4, CRect(0, 0, 300, 200)));
    auto* spin = static_cast<OpenSpin*>(panel->AddControl(new OpenSpin(panel, 5, CRect(10, 10, 110, 40))));
    EXPECT_FALSE(spin->OnControlKeyDown('5', 1, 0)) << "unfocused digits are not taken";
    EXPECT_FALSE(spin->OnControlKeyDown(VK_UP, 1, 0));
    EXPECT_TRUE(host.face.notes.empty());

    // Focused through a click; the key arrives as a window message.
    Click(host.hwnd(), 40, 25);
    ASSERT_TRUE(spin->IsFocused());
    ::SendMessageW(host.hwnd(), WM_KEYDOWN, '4', 1);
    EXPECT_EQ(spin->GetCurValue(), 4);
    ::UpdateWindow(host.hwnd());
    // UpdateWindow has the pending paint handled before it returns, so an update region found now
    // was added during that paint. A control that invalidates itself while painting would repaint
    // without end.
    RECT dirty;
    EXPECT_FALSE(::GetUpdateRect(host.hwnd(), &dirty, FALSE)) << "the paint asked for another paint";
    EXPECT_STREQ(spin->GetTitle(), L"4");
}

TEST_F(SpinTest, ArrowLayout) {
    Host host(300, 200);
    auto* rich = host.Add(new OpenRichSpin(&host.face, 5, CRect(10, 10, 110, 40)));
    ASSERT_NE(rich->TextHost(), nullptr);
    // The arrows end 4 px before the right edge: 110 - 4 = 106, and 106 - 12 = 94. Two 8 px arrows
    // with a 2 px gap take 18 of the 30 px height, which leaves 6 above, so the first starts at
    // 16.
    EXPECT_EQ(rich->GetControl(30)->GetRect(), CRect(94, 16, 106, 24));
    EXPECT_EQ(rich->GetControl(31)->GetRect(), CRect(94, 26, 106, 34));
    // The text area stops 4 px short of the arrows, at 90, and its 16 px height is centred: (30 -
    // 16) / 2 = 7 below the top edge at 10.
    EXPECT_EQ(rich->ClientRect(), CRect(15, 17, 90, 33));

    auto* drawn = host.Add(new DUI::MSpinButton(&host.face, 6, CRect(10, 60, 110, 90)));
    // The drawn spin box stacks its arrows without a gap: 16 of 30 px leaves 7 above, so they
    // start at 67 and meet at 75.
    EXPECT_EQ(drawn->GetControl(30)->GetRect(), CRect(94, 67, 106, 75));
    EXPECT_EQ(drawn->GetControl(31)->GetRect(), CRect(94, 75, 106, 83));
}

TEST_F(SpinTest, DisablingReachesTheArrowsAndBuiltDisabledIgnoresInput) {
    Host host(300, 200);
    auto* rich = host.Add(new DUI::CSpinButton(&host.face, 5, CRect(10, 10, 110, 40)));
    auto* drawn = host.Add(new OpenSpin(&host.face, 6, CRect(10, 60, 110, 90)));
    rich->SetEnabled(FALSE);
    drawn->SetEnabled(FALSE);
    // Both casts are needed because the elements of a braced list in a range-for must share one
    // type.
    for (DUI::MControl* spin : {static_cast<DUI::MControl*>(rich), static_cast<DUI::MControl*>(drawn)}) {
        EXPECT_FALSE(spin->GetControl(30)->IsEnabled());
        EXPECT_FALSE(spin->GetControl(31)->IsEnabled());
    }
    drawn->SetEnabled(TRUE);
    EXPECT_TRUE(drawn->GetControl(30)->IsEnabled());

    // The last constructor argument builds the control disabled. Its arrows must start out
    // disabled too, although SetEnabled is never called on it.
    auto* builtOff = host.Add(new OpenSpin(&host.face, 7, CRect(10, 110, 110, 140), TRUE, FALSE));
    auto* richOff = host.Add(new DUI::CSpinButton(&host.face, 8, CRect(150, 110, 250, 140), TRUE, FALSE));
    EXPECT_FALSE(builtOff->IsEnabled());
    EXPECT_FALSE(builtOff->GetControl(30)->IsEnabled());
    EXPECT_FALSE(richOff->GetControl(31)->IsEnabled());
    host.face.notes.clear();
    ClickArrow(host, builtOff, 30);
    ClickArrow(host, richOff, 30);
    EXPECT_FALSE(builtOff->SetControlFocus(TRUE));
    EXPECT_FALSE(builtOff->OnControlKeyDown(VK_UP, 1, 0));
    EXPECT_TRUE(host.face.notes.empty());
    EXPECT_EQ(builtOff->GetCurValue(), 0);
}

TEST_F(SpinTest, DrawnSpinFramesFollowFocusAndNumber) {
    ASSERT_FALSE(
        VexilTest::WriteSkinStrip(L"spin_white.png", 24, 24, {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF})
            .empty());
    Host host(300, 200);
    auto* spin = host.Add(new OpenSpin(&host.face, 5, CRect(10, 10, 130, 42)));
    ASSERT_TRUE(spin->SetImage(L"spin_white.png", 4));
    PaintTest::FrameDib dib(300, 200);
    // The area ends at x = 100, before the arrows near the right edge at 130, so that dark arrow
    // pixels are not counted as part of the number.
    const RECT number = {14, 12, 100, 40};
    auto ink = [&] { return dib.Count(number, IsDark); };
    auto focusMark = [&] { return VexilTest::NearColor(dib.Pixel(60, 26), 0x3399FF, 10); };

    spin->SetCurValue(1);
    Render(host, dib);
    const int one = ink();
    EXPECT_GT(one, 3);
    EXPECT_FALSE(focusMark());

    ASSERT_TRUE(spin->SetControlFocus(TRUE));
    Render(host, dib);
    EXPECT_TRUE(focusMark());
    spin->SetCurValue(888);
    Render(host, dib);
    EXPECT_TRUE(focusMark()) << "a new number keeps the frames";
    spin->SetControlFocus(FALSE);
    Render(host, dib);
    EXPECT_FALSE(focusMark());
    // Both counts are taken without focus, so the focus colour cannot affect the comparison. 888
    // has more strokes than 1 and must leave more dark pixels.
    EXPECT_GT(ink(), one) << "the new number is drawn";
}

} // namespace
