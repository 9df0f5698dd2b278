// The radio group rule (CRadioButton, CSelectButton, CColorButton, MButton2) in a panel, in a dialog and in
// a pop-up, the eight-state radio box, the selectable button and the colour swatch.
#include <gtest/gtest.h>

#include "MButton.h"
#include "MPanel.h"
#include "MRadioButton.h"
#include "test_buttons_support.h"
#include "test_dialog_support.h"
#include "test_input_support.h"
#include "test_paint_support.h"

using namespace ButtonTest;
using InputTest::AddTopLevel;

namespace {

// Five members side by side, named "A", "A", "A", "B", "a"; all but the second checked. Clicking the second
// must clear only the other "A"s.
const wchar_t* const kNames[5] = {L"A", L"A", L"A", L"B", L"a"};
// Members are 40 px wide with 10 px between them. Member 1, the one clicked, spans x from 60 to
// 100 and has its centre at (80, 25).
CRect MemberRect(int i) {
    return CRect(10 + i * 50, 10, 50 + i * 50, 40);
}

// Returns a control that no parent holds yet. The callers hand it on to AddControl at once.
template <class T> T* MakeMember(DUI::MObject* parent, UINT id, CRect rc) {
    return new T(parent, id, rc);
}

// Members 0 and 2 share the clicked member's name and lose their check. Member 3, "B", and member
// 4, "a", keep theirs, so names are compared with regard to case.
template <class T> void CheckGroupAfterClick(const std::vector<T*>& members, const char* where) {
    const int expected[5] = {0, 1, 0, 1, 1};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(members[i]->GetCheck() ? 1 : 0, expected[i]) << where << " member " << i;
}

// T occurs in no parameter and cannot be deduced, so a call has to name it.
template <class T> void Click(InputTest::Window& w, int i) {
    const CPoint c = MemberRect(i).CenterPoint();
    w.Move(c.x, c.y);
    w.Down(c.x, c.y);
    w.Up(c.x, c.y);
}

// Sends a real click through the window and the panel to member 1. The panel starts at (0, 0), so
// panel and window coordinates agree and MemberRect serves for both.
template <class T> void GroupInPanel() {
    InputTest::Window w(60, 60, 300, 100);
    auto* panel = AddTopLevel<DUI::MPanel>(w.pm(), &w.parent, 100, CRect(0, 0, 300, 100));
    std::vector<T*> members;
    for (int i = 0; i < 5; ++i) {
        T* m = static_cast<T*>(panel->AddControl(MakeMember<T>(panel, 1 + i, MemberRect(i))));
        m->SetGroupName(kNames[i]);
        // SetControlCheck leaves the other members alone, so two "A"s can be checked together.
        // SetCheck would apply the group rule here and undo the setup.
        m->SetControlCheck(i != 1);
        members.push_back(m);
    }
    Click<T>(w, 1);
    CheckGroupAfterClick(members, "panel");
}

// The same rule with the dialog itself as the parent. The mouse messages go straight to its
// window, and SendMessage returns only when they have been handled, so the checks can follow at
// once.
template <class T> void GroupInDialog() {
    dialog_test::RecordingDialog d;
    ASSERT_TRUE(d.CreatePopup(60, 60, 300, 100));
    std::vector<T*> members;
    for (int i = 0; i < 5; ++i) {
        T* m = MakeMember<T>(&d, 1 + i, MemberRect(i));
        d.AddControl(m);
        m->SetGroupName(kNames[i]);
        m->SetControlCheck(i != 1);
        members.push_back(m);
    }
    const CPoint c = MemberRect(1).CenterPoint();
    const LPARAM at = MAKELPARAM(c.x, c.y);
    ::SendMessageW(d.GetSafeHwnd(), WM_MOUSEMOVE, 0, at);
    ::SendMessageW(d.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    ::SendMessageW(d.GetSafeHwnd(), WM_LBUTTONUP, 0, at);
    CheckGroupAfterClick(members, "dialog");
}

} // namespace

TEST(Radio_Group, FiveMembersInAPanel) {
    GroupInPanel<DUI::CRadioButton>();
    GroupInPanel<DUI::CSelectButton>();
    GroupInPanel<DUI::CColorButton>();
    GroupInPanel<DUI::MButton2>();
}

TEST(Radio_Group, FiveMembersInADialog) {
    GroupInDialog<DUI::CRadioButton>();
    GroupInDialog<DUI::CSelectButton>();
    GroupInDialog<DUI::CColorButton>();
    GroupInDialog<DUI::MButton2>();
}

// None of the three gets a group name. The two radio buttons still exclude each other, while the
// select button beside them keeps its check.
TEST(Radio_Group, UnnamedMembersFormOneGroupPerClass) {
    DUI::MPanel panel(nullptr, 1, CRect(0, 0, 300, 100));
    auto* r1 =
        static_cast<DUI::CRadioButton*>(panel.AddControl(new DUI::CRadioButton(&panel, 1, MemberRect(0))));
    auto* r2 =
        static_cast<DUI::CRadioButton*>(panel.AddControl(new DUI::CRadioButton(&panel, 2, MemberRect(1))));
    auto* s =
        static_cast<DUI::CSelectButton*>(panel.AddControl(new DUI::CSelectButton(&panel, 3, MemberRect(2))));
    r1->SetControlCheck(TRUE);
    s->SetControlCheck(TRUE);
    EXPECT_EQ(r2->SetCheck(TRUE), TRUE);
    EXPECT_FALSE(r1->GetCheck());
    EXPECT_TRUE(s->GetCheck()) << "another class is another group";
}

// Three groups share one panel, one per class, and each has one member that is switched on at the
// end. The rectangles overlap, which does no harm because no mouse is used. The test shows that
// the classes differ: a hidden or disabled select button and a disabled colour button are passed
// over, a disabled radio button is reset.
TEST(Radio_Group, HiddenOrDisabledSelectKeepsItsCheckDisabledRadioLosesIt) {
    DUI::MPanel panel(nullptr, 1, CRect(0, 0, 300, 100));
    auto add = [&](DUI::MControl* c) { return panel.AddControl(c); };
    auto* s1 = static_cast<DUI::CSelectButton*>(add(new DUI::CSelectButton(&panel, 1, MemberRect(0))));
    auto* hidden = static_cast<DUI::CSelectButton*>(add(new DUI::CSelectButton(&panel, 2, MemberRect(1))));
    auto* disabled = static_cast<DUI::CSelectButton*>(add(new DUI::CSelectButton(&panel, 3, MemberRect(2))));
    auto* c1 = static_cast<DUI::CColorButton*>(add(new DUI::CColorButton(&panel, 4, MemberRect(3))));
    auto* c2 = static_cast<DUI::CColorButton*>(add(new DUI::CColorButton(&panel, 5, MemberRect(4))));
    auto* r1 = static_cast<DUI::CRadioButton*>(add(new DUI::CRadioButton(&panel, 6, MemberRect(0))));
    auto* r2 = static_cast<DUI::CRadioButton*>(add(new DUI::CRadioButton(&panel, 7, MemberRect(1))));
    hidden->SetControlCheck(TRUE);
    hidden->SetVisible(FALSE);
    disabled->SetControlCheck(TRUE);
    disabled->SetEnabled(FALSE);
    c2->SetControlCheck(TRUE);
    c2->SetEnabled(FALSE);
    r2->SetControlCheck(TRUE);
    r2->SetEnabled(FALSE);
    // Checked states are the plain ones plus 4: normal 0, hover 1, pressed 2 and disabled 3 become
    // 4 to 7. A checked, disabled radio box is therefore 3 + 4 = 7.
    EXPECT_EQ(r2->GetState(), 7);
    // Each of these three calls resets only its own class, so the order among them does not
    // matter.
    s1->SetCheck(TRUE);
    c1->SetCheck(TRUE);
    r1->SetCheck(TRUE);
    EXPECT_TRUE(hidden->GetCheck());
    EXPECT_TRUE(disabled->GetCheck());
    EXPECT_TRUE(c2->GetCheck());
    EXPECT_FALSE(r2->GetCheck());
    EXPECT_EQ(r2->GetState(), 0) << "a reset leaves the normal frame, enabled or not";
    // The returned TRUE is the check that still stands, not a sign of success. SetControlCheck
    // below does clear it, as it works on a disabled button too.
    EXPECT_EQ(disabled->SetCheck(FALSE), TRUE) << "SetCheck changes nothing while disabled";
    disabled->SetControlCheck(FALSE);
    EXPECT_FALSE(disabled->GetCheck());
}

namespace {
// A subclass that answers its own copy of the text "MButton2": the rule compares the library's pointer.
class LookAlike : public DUI::MButton2 {
public:
    using MButton2::MButton2;
    // The array is static, so the pointer stays valid after the return. It is also an object of
    // its own, whereas two equal string literals may share one address and make the pointers equal
    // after all.
    const wchar_t* GetClassNameW() const override {
        static const wchar_t own[] = L"MButton2";
        return own;
    }
};
} // namespace

TEST(Radio_Group, MouseFunctionMembersByPointerAndSetControlCheckResetsNobody) {
    DUI::MPanel panel(nullptr, 1, CRect(0, 0, 300, 100));
    auto* a = static_cast<DUI::MButton2*>(panel.AddControl(new DUI::MButton2(&panel, 1, MemberRect(0))));
    auto* b = static_cast<DUI::MButton2*>(panel.AddControl(new DUI::MButton2(&panel, 2, MemberRect(1))));
    auto* look = static_cast<LookAlike*>(panel.AddControl(new LookAlike(&panel, 3, MemberRect(2))));
    EXPECT_EQ(a->GetGroupName(), CString(L"MouseFunction"));
    // All three end up checked at the same time, which is possible only because this call does not
    // apply the group rule.
    a->SetControlCheck(TRUE);
    look->SetControlCheck(TRUE);
    b->SetControlCheck(TRUE);
    EXPECT_TRUE(a->GetCheck()) << "SetControlCheck resets nobody";
    // Takes b back to unchecked, so that SetCheck(TRUE) below switches it on from off and applies
    // the rule.
    b->SetControlCheck(FALSE);
    EXPECT_EQ(b->SetCheck(TRUE), TRUE);
    EXPECT_FALSE(a->GetCheck());
    EXPECT_TRUE(look->GetCheck()) << "a subclass with its own text is no member";
    b->SetGroupName(nullptr);
    EXPECT_TRUE(b->GetGroupName().IsEmpty());
}

TEST(Radio_Group, WithoutParentPopupMemberAndRemovalDuringTheWalk) {
    DUI::CRadioButton orphan(nullptr, 1, MemberRect(0));
    // With no parent there are no siblings to walk, and the answer is FALSE. The members on the
    // pop-up below get TRUE.
    EXPECT_FALSE(orphan.ResetGroupCheck());
    DUI::MButton2 orphan2(nullptr, 2, MemberRect(0));
    EXPECT_FALSE(orphan2.ResetGroupCheck());

    // Members on a pop-up: the pop-up's top-level controls.
    dialog_test::RecordingDialog owner;
    // The pop-up is created with this dialog's window handle, so the dialog has to exist first.
    ASSERT_TRUE(owner.CreatePopup(40, 40, 200, 100));
    dialog_test::RecordingPopup popup;
    ASSERT_TRUE(popup.CreateAt(owner.GetSafeHwnd(), 60, 60, 300, 100));
    auto* p1 = new DUI::CRadioButton(&popup, 1, MemberRect(0));
    auto* p2 = new DUI::CRadioButton(&popup, 2, MemberRect(1));
    // Both members go into the control list of the pop-up's paint manager. No panel is involved,
    // so the walk has to find the siblings in that list.
    dialog_test::Adopt(popup.GetPaintManager(), popup.GetPaintManager().GetControls(), p1);
    dialog_test::Adopt(popup.GetPaintManager(), popup.GetPaintManager().GetControls(), p2);
    p1->SetControlCheck(TRUE);
    EXPECT_TRUE(p2->ResetGroupCheck() == TRUE);
    EXPECT_TRUE(p2->SetCheck(TRUE));
    EXPECT_FALSE(p1->GetCheck());
}

namespace {
// A panel that removes one of its children when the first repaint request of the walk reaches it.
class RemovingPanel : public DUI::MPanel {
public:
    using MPanel::MPanel;
    // The child to remove at the next repaint request from another control. While it is null,
    // requests just pass through.
    DUI::MControl* victim = nullptr;
    LONG OnControlUpdate(CRect rc, BOOL bRerender, DUI::MControl* pSender) override {
        if (victim && pSender != victim) {
            // victim is cleared before the removal, so a repaint request that comes in during
            // RemoveControl cannot start a second one. The test on pSender above keeps a control
            // from being removed in the middle of its own request.
            DUI::MControl* v = victim;
            victim = nullptr;
            RemoveControl(v);
        }
        return MPanel::OnControlUpdate(rc, bRerender, pSender);
    }
};
} // namespace

TEST(Radio_Group, ParentRemovingAMemberWhileTheWalkRepaints) {
    RemovingPanel panel(nullptr, 1, CRect(0, 0, 400, 100));
    std::vector<DUI::CRadioButton*> r;
    for (int i = 0; i < 5; ++i) {
        r.push_back(static_cast<DUI::CRadioButton*>(
            panel.AddControl(new DUI::CRadioButton(&panel, 1 + i, MemberRect(i)))));
        r.back()->SetControlCheck(TRUE);
    }
    // r[0] must start unchecked so that the SetCheck(TRUE) below is a change and starts the walk.
    r[0]->SetControlCheck(FALSE);
    const size_t before = panel.GetControls()->size();
    // Set only after all members are added and checked, or a repaint request from the setup could
    // use up the removal. r[3] must not be touched after the walk, since the panel has removed it
    // by then.
    panel.victim = r[3];
    EXPECT_TRUE(r[0]->SetCheck(TRUE)); // resets r[1], whose repaint removes r[3]; r[2] and r[4] still reset
    EXPECT_EQ(panel.GetControls()->size(), before - 1);
    EXPECT_FALSE(r[1]->GetCheck());
    EXPECT_FALSE(r[2]->GetCheck());
    EXPECT_FALSE(r[4]->GetCheck());
}

// ---- states, codes and keys ----

namespace {
// Opens the accelerator key and the focus flag of any button class to the tests. The members
// belong to a base that depends on T, so they are found only through this->.
template <class T> class Keyed : public T {
public:
    using T::T;
    void SetAccel(UINT vk) { this->m_uAccelKey = vk; }
    BOOL Focus() const { return this->m_bFocus; }
};

// Controls added here report to the log, which leads on to the window's own parent object, so real
// mouse input can be followed code by code.
struct GroupWindow {
    LogParent log; // outlives the window, whose controls report to it until they are gone
    InputTest::Window w;
    GroupWindow() { log.next = &w.parent; }
    template <class T> T* Add(UINT id, CRect rc) { return AddTopLevel<T>(w.pm(), &log, id, rc); }
};
} // namespace

// Walks one radio box through hover 1, pressed 2, checked hover 5, checked normal 4, checked
// pressed 6 and disabled 3. The centre of its rectangle is (30, 25), and (200, 80) is outside it.
TEST(Radio_States, RadioBoxEightStatesAndSpace) {
    GroupWindow gw;
    auto* r = gw.Add<Keyed<DUI::CRadioButton>>(1, MemberRect(0));
    const CPoint in = MemberRect(0).CenterPoint();
    gw.w.Move(in.x, in.y);
    EXPECT_EQ(r->GetState(), 1);
    gw.w.Down(in.x, in.y);
    EXPECT_EQ(r->GetState(), 2);
    gw.w.Up(in.x, in.y);
    EXPECT_EQ(r->GetState(), 5);
    EXPECT_TRUE(r->GetCheck());
    gw.w.Move(200, 80);
    EXPECT_EQ(r->GetState(), 4);
    EXPECT_EQ(gw.log.Codes(), (std::vector<UINT>{DUI::MNC_CLICKED}));

    gw.log.Clear();
    // The box was pressed earlier, but the mouse has left it since, and the focus flag is off
    // again.
    EXPECT_FALSE(r->OnKeyDown(VK_SPACE, 1, 0)) << "Space needs the focus flag";
    gw.w.Move(in.x, in.y);
    gw.w.Down(in.x, in.y); // pressed while checked: state 6, focus flag set
    EXPECT_EQ(r->GetState(), 6);
    EXPECT_TRUE(r->Focus());
    gw.w.Up(in.x, in.y);
    EXPECT_EQ(gw.log.Codes(), (std::vector<UINT>{DUI::MNC_CLICKED})) << "a checked radio clicks again";
    gw.log.Clear();
    // Space sends its own code instead of a click, and lParam carries the check, 1 for checked.
    EXPECT_TRUE(r->OnKeyDown(VK_SPACE, 1, 0));
    ASSERT_EQ(gw.log.Codes(), (std::vector<UINT>{DUI::MNC_KEYCHECKED}));
    EXPECT_EQ(gw.log.log.back().lParam, 1);

    r->SetControlCheck(FALSE);
    r->SetEnabled(FALSE);
    EXPECT_EQ(r->GetState(), 3);
    gw.log.Clear();
    EXPECT_TRUE(r->OnKeyDown(VK_SPACE, 1, 0));
    EXPECT_EQ(gw.log.log.back().lParam, 0) << "disabled: the check is reported unchanged";
    EXPECT_FALSE(r->GetCheck());
    r->SetEnabled(TRUE);
    r->SetAccel('K');
    EXPECT_TRUE(r->OnKeyDown('K', 1, 0));
    EXPECT_TRUE(r->GetCheck());
}

TEST(Radio_States, ColorButtonSelectsOnThePressAndMovesAskForNoRepaint) {
    GroupWindow gw;
    auto* c = gw.Add<DUI::CColorButton>(1, MemberRect(0));
    const CPoint in = MemberRect(0).CenterPoint();
    gw.w.Move(in.x, in.y);
    EXPECT_EQ(c->GetState(), 1);
    EXPECT_EQ(gw.log.Repaints(), 0) << "a move asks for no repaint";
    gw.w.Down(in.x, in.y);
    EXPECT_TRUE(c->GetCheck()) << "selected on the press";
    // The release is outside, so no click follows, yet the check made by the press stays.
    gw.w.Up(200, 80);
    EXPECT_EQ(gw.log.Codes(), (std::vector<UINT>{DUI::MNC_PRESSED}));
    EXPECT_TRUE(c->GetCheck());
    gw.w.Move(in.x, in.y);
    gw.w.Down(in.x, in.y);
    gw.w.Up(in.x, in.y);
    // The log has not been cleared since the start: the first code is from the press released
    // outside, the other two are from the full click.
    EXPECT_EQ(gw.log.Codes(), (std::vector<UINT>{DUI::MNC_PRESSED, DUI::MNC_PRESSED, DUI::MNC_CLICKED}));
}

// ---- pixels ----

TEST(Radio_Frames, BoxAtTheLeftTitleInkAndSwatchOutline) {
    PaintTest::Host host(300, 120);
    PaintTest::FrameDib dib(300, 120);
    const CRect rc(10, 10, 130, 40);
    auto* r = host.pm().Add(new Counted<DUI::CRadioButton>(host.face(), 1, rc, L"WWWW"));
    ASSERT_TRUE(r->SetImage(EightStateStrip(L"radio_box.png", 16, 16).c_str(), 8));
    PaintTest::Render(host, dib);
    // The 16 px box takes x from 10 to 26. Centred in the 30 px high slot it starts at y = 10 +
    // (30 - 16) / 2 = 17, so (18, 25) is its middle and (40, 12) lies clear of it.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(18, 25), kNormal)) << "the box at the slot's left, centred";
    EXPECT_FALSE(VexilTest::NearColor(dib.Pixel(40, 12), kNormal));
    // Starts at x = 34, 8 px to the right of the box, so the frame colours are not counted as
    // title ink.
    const CRect titleArea(10 + 16 + 8, 10, 130, 40);
    // Counts title pixels near one colour. The grey levels used are 128, 200 and 255, at least 55
    // apart, so a tolerance of 40 keeps them from being mistaken for each other.
    auto inkOf = [&](uint32_t colour) {
        return dib.Count(titleArea, [&](uint32_t c) { return VexilTest::NearColor(c, colour, 40); });
    };
    EXPECT_GT(inkOf(0xFFC8C8C8), 10);
    r->SetControlCheck(TRUE);
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(18, 25), kCheckedFrames[0]));
    EXPECT_GT(inkOf(0xFFFFFFFF), 10) << "checked: the title in the checked colour";
    r->SetEnabled(FALSE);
    PaintTest::Render(host, dib);
    EXPECT_GT(inkOf(0xFF808080), 10);
    EXPECT_EQ(inkOf(0xFFFFFFFF), 0);

    const CRect sw(150, 10, 190, 40);
    auto* c = host.pm().Add(new Counted<DUI::CColorButton>(host.face(), 2, sw));
    // RGB() puts red in the lowest byte, while the bitmap's pixels have it above green and blue.
    // The same colour therefore reads back as 0xFF2040C0.
    c->SetColor(RGB(0x20, 0x40, 0xC0));
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(170, 25), 0xFF2040C0));
    // x = 151 is one pixel in from the swatch's left edge, where the outline appears in the later
    // checks. The centre at x = 170 keeps the chosen colour when hovered.
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(151, 25), 0xFF2040C0)) << "no outline in the normal state";
    c->OnMouseMove(0, CPoint(170, 25));
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(151, 25), 0xFFFFFFFF)) << "white outline when hovered";
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(170, 25), 0xFF2040C0));
    c->SetEnabled(FALSE);
    PaintTest::Render(host, dib);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(151, 25), 0xFF808080)) << "grey outline when disabled";
    // Three passes ran after the swatch was added, so one of them showed it without a new render.
    EXPECT_EQ(c->renders, 2);
}
