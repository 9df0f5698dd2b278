// The class names of the buttons, check boxes, radio groups, text, pictures and progress bars in the paint
// manager's and the panel's factories, with their text and flag arguments.
#include <gtest/gtest.h>

#include "MButton.h"
#include "MCheckButton.h"
#include "MPanel.h"
#include "MPicture.h"
#include "MProgress.h"
#include "MPushButton.h"
#include "MRadioButton.h"
#include "TestSupport.h"
#include "test_panel_support.h"

using DUI::MControl;
using panel_test::HostWindow;
using panel_test::Recorder;

namespace {

// A plain function for each class, so that its address fits the table's pointer. A null pointer
// gives false, and an object of a derived class also passes, so the test proves "is a" and not the
// exact class.
template <class T> bool Is(MControl* p) {
    return dynamic_cast<T*>(p) != nullptr;
}

// One class name with the factories that know it. A false flag is tested as strictly as a true
// one: that factory must return null for the name.
struct Name {
    const wchar_t* name;
    bool inManager;
    bool inPanel;
    // Also guards a static_cast to MControlFont in the test, so it may be true only for classes
    // derived from MControlFont.
    bool takesText;
    bool (*isItsClass)(MControl*);
};

const Name kNames[] = {
    {L"MButton", true, true, true, &Is<DUI::MButton>},
    {L"CImageButton", true, true, true, &Is<DUI::CImageButton>},
    {L"LongPressButton", false, true, true, &Is<DUI::LongPressButton>},
    {L"MButton2", false, true, false, &Is<DUI::MButton2>},
    {L"MButton3", false, true, false, &Is<DUI::MButton3>},
    {L"CRadioButton", true, true, true, &Is<DUI::CRadioButton>},
    {L"CSelectButton", true, true, true, &Is<DUI::CSelectButton>},
    {L"CColorButton", true, true, false, &Is<DUI::CColorButton>},
    {L"CCheckButton", true, true, true, &Is<DUI::CCheckButton>},
    {L"CSwitchButton", true, true, false, &Is<DUI::CSwitchButton>},
    {L"TextCheckButton", true, false, true, &Is<DUI::TextCheckButton>},
    {L"CTextButton", true, true, true, &Is<DUI::CTextButton>},
    {L"CIconButton", true, true, true, &Is<DUI::CIconButton>},
    {L"CTimerButton", true, true, true, &Is<DUI::CTimerButton>},
    {L"CHelpButton", true, true, true, &Is<DUI::CHelpButton>},
    {L"UpgradeButton", false, true, true, &Is<DUI::UpgradeButton>},
    {L"DownloadButton", false, true, true, &Is<DUI::DownloadButton>},
    {L"MText", true, true, true, &Is<DUI::MText>},
    {L"MPicture", true, true, false, &Is<DUI::MPicture>},
    {L"CPhotoFrame", true, true, false, &Is<DUI::CPhotoFrame>},
    {L"CSliderPicture", true, true, false, &Is<DUI::CSliderPicture>},
    {L"CGifPicture", true, true, false, &Is<DUI::CGifPicture>},
    {L"MProgress", true, true, false, &Is<DUI::MProgress>},
    {L"MProgress2", true, false, false, &Is<DUI::MProgress2>},
    {L"MLevelCtrl", true, true, false, &Is<DUI::MLevelCtrl>},
};

} // namespace

TEST(ButtonsFactory, EachNameBuildsItsClassInItsTables) {
    HostWindow host;
    Recorder parent;
    DUI::MPanel* panel = host.Adopt(new DUI::MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    // Two ids are used up per row, whether or not a control is built: the first row takes 901 and
    // 902, and the 25 rows end at 950. That keeps them distinct from each other and from the
    // panel's 500.
    UINT id = 900;
    for (const Name& entry : kNames) {
        SCOPED_TRACE(testing::Message() << entry.name);
        MControl* control =
            host.pm.CreateControl(&parent, entry.name, ++id, CRect(0, 0, 50, 50), L"Caption", TRUE, TRUE);
        // Compared as a yes or no, without stopping the test, so a wrong row is reported and the
        // remaining names are still tried.
        EXPECT_EQ(control != nullptr, entry.inManager);
        if (control) {
            EXPECT_TRUE(entry.isItsClass(control));
            EXPECT_TRUE(control->IsVisible());
            if (entry.takesText)
                EXPECT_EQ(static_cast<DUI::MControlFont*>(control)->GetTitle(), CString(L"Caption"));
        }
        // The visible flag is FALSE here and TRUE in the manager's call, so between them the two
        // calls show that the argument reaches the control and is not a constant.
        MControl* child =
            panel->CreateControl(entry.name, ++id, CRect(0, 0, 50, 50), L"Caption", FALSE, TRUE);
        EXPECT_EQ(child != nullptr, entry.inPanel);
        if (child) {
            EXPECT_TRUE(entry.isItsClass(child));
            EXPECT_FALSE(child->IsVisible()) << "the first flag is the visible flag";
        }
    }
}

TEST(ButtonsFactory, TheManagersTablePassesOneAsTheSecondFlagOfTextCheckAndProgress2) {
    HostWindow host;
    Recorder parent;
    // The caller asks for a disabled control, yet both names come out enabled: for them the last
    // argument has no effect, and a caller has to disable the control afterwards.
    for (const wchar_t* name : {L"TextCheckButton", L"MProgress2"}) {
        MControl* c = host.pm.CreateControl(&parent, name, 1, CRect(0, 0, 50, 20), L"x", TRUE, FALSE);
        ASSERT_NE(c, nullptr) << name;
        EXPECT_TRUE(c->IsEnabled()) << name;
    }
    // The counterpart through the same factory with the same flags: MButton does honour the last
    // argument.
    MControl* button = host.pm.CreateControl(&parent, L"MButton", 2, CRect(0, 0, 50, 20), L"x", TRUE, FALSE);
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(button->IsEnabled()) << "the second flag as given";
    EXPECT_EQ(static_cast<DUI::MButton*>(button)->GetState(), 3) << "built disabled: the disabled frame";
}
