// The group combo box: its check, the group it shares with MButton2, its face, and its factory name.
#include <gtest/gtest.h>

#include <cwchar>

#include "MButton.h"
#include "MComboBox.h"
#include "test_lists_support.h"

using namespace PaintTest;

namespace {

constexpr uint32_t kFace[4] = {0xFF303030, 0xFF305030, 0xFF303070, 0xFF404040};

class Combo2Fixture : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(VexilTest::WriteSkinStrip(L"test_combo2_face.png", 60, 30,
                                               {kFace[0], kFace[1], kFace[2], kFace[3]})
                         .empty());
        // The panel is the common parent of the combos and buttons, and a group reset works among
        // the controls of that parent.
        panel = host.pm().Add(new DUI::MPanel(host.face(), 50, CRect(0, 0, 400, 200)));
    }
    DUI::MComboBox2* AddCombo(UINT id, CRect rc) {
        return static_cast<DUI::MComboBox2*>(panel->AddControl(new DUI::MComboBox2(panel, id, rc)));
    }
    DUI::MButton2* AddButton(UINT id, CRect rc) {
        return static_cast<DUI::MButton2*>(panel->AddControl(new DUI::MButton2(panel, id, rc)));
    }
    void Paint(DUI::MControl* control) { ListsTest::PaintOnBlack(dib, control); }

    Host host{400, 200};
    DUI::MPanel* panel = nullptr;
    FrameDib dib{400, 200};
};

} // namespace

TEST_F(Combo2Fixture, CheckingOneUnchecksItsGroupButtonsIncludedButNotAnotherGroup) {
    DUI::MComboBox2* first = AddCombo(1, CRect(10, 10, 210, 40));
    DUI::MComboBox2* second = AddCombo(2, CRect(10, 50, 210, 80));
    DUI::MButton2* button = AddButton(3, CRect(220, 10, 320, 40));
    DUI::MButton2* other = AddButton(4, CRect(220, 50, 320, 80));
    // The other three keep the group they start with, the same for combo and button; this name
    // takes the one button out of it.
    other->SetGroupName(L"Other");
    first->SetControlCheck(TRUE);
    button->SetControlCheck(TRUE);
    other->SetControlCheck(TRUE);

    // SetCheck returns the check as it stands after the call, not whether the call worked: TRUE
    // here, FALSE for a disabled unchecked combo, and TRUE when a disabled checked combo is told
    // to uncheck.
    EXPECT_EQ(second->SetCheck(TRUE), TRUE);
    EXPECT_TRUE(second->GetCheck());
    EXPECT_FALSE(first->GetCheck());
    // Unchecking through the group also puts the face back to 0, so the combo does not keep its
    // checked look.
    EXPECT_EQ(first->GetFaceState(), 0);
    EXPECT_FALSE(button->GetCheck());
    EXPECT_TRUE(other->GetCheck());

    // A button of the group checked the same way unchecks the combos.
    EXPECT_TRUE(button->SetCheck(TRUE));
    EXPECT_FALSE(second->GetCheck());
    EXPECT_EQ(second->GetFaceState(), 0);
}

TEST_F(Combo2Fixture, DisabledSetCheckKeepsTheOldValueAndACheckedDisabledComboShowsFrameTwo) {
    DUI::MComboBox2* combo = AddCombo(1, CRect(10, 10, 210, 40));
    ASSERT_TRUE(combo->SetImage(L"test_combo2_face.png", 4));
    combo->SetEnabled(FALSE);
    EXPECT_EQ(combo->SetCheck(TRUE), FALSE);
    EXPECT_FALSE(combo->GetCheck());
    Paint(combo);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(110, 25), kFace[3]));
    combo->SetControlCheck(TRUE); // enabled or not
    EXPECT_TRUE(combo->GetCheck());
    // State 4, checked and disabled, has no frame of its own among the strip's 0 to 3. It is drawn
    // with frame 2, where an unchecked disabled combo shows frame 3.
    EXPECT_EQ(combo->GetFaceState(), 4);
    Paint(combo);
    EXPECT_TRUE(VexilTest::NearColor(dib.Pixel(110, 25), kFace[2]));
    EXPECT_EQ(combo->SetCheck(FALSE), TRUE); // still disabled: unchanged
}

TEST_F(Combo2Fixture, NameGroupAndFocus) {
    DUI::MComboBox2* combo = AddCombo(1, CRect(10, 10, 210, 40));
    EXPECT_STREQ(combo->GetClassNameW(), L"MComboBox2");
    EXPECT_EQ(combo->GetGroupName(), CString(L"MouseFunction"));
    combo->SetGroupName(nullptr);
    EXPECT_TRUE(combo->GetGroupName().IsEmpty());
    EXPECT_TRUE(combo->SetControlFocus(TRUE));
    EXPECT_TRUE(combo->GetFocusFlag());
    combo->SetVisible(FALSE);
    // A hidden combo refuses the change and returns FALSE, and the focus flag keeps its old value,
    // here TRUE.
    EXPECT_FALSE(combo->SetControlFocus(FALSE));
    EXPECT_TRUE(combo->GetFocusFlag());

    DUI::MComboBox2 loose(nullptr, 9, CRect(0, 0, 10, 10));
    EXPECT_FALSE(loose.ResetGroupCheck());
    EXPECT_TRUE(loose.SetCheck(TRUE)); // the reset finds no parent; the check is set
}

// The panel's factory knows this name and the manager's does not, so a caller that creates the
// combo by name has to go through a panel.
TEST_F(Combo2Fixture, FactoryNameIsThePanelsOnly) {
    EXPECT_NE(dynamic_cast<DUI::MComboBox2*>(panel->CreateControl(L"MComboBox2", 5, CRect(0, 0, 100, 20))),
              nullptr);
    EXPECT_EQ(host.pm().CreateControl(host.face(), L"MComboBox2", 6, CRect(0, 0, 100, 20)), nullptr);
}
