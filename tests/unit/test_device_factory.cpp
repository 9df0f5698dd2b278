// The class names of the device controls in the paint manager's and the panel's factories.
#include "Vexil.h" // the whole public face compiles on its own
#include "MColorFields.h"
#include "MColorPanels.h"
#include "MDeviceList.h"
#include "MDeviceStatus.h"
#include "MKeyPanels.h"
#include "MPanel.h"
#include "TestSupport.h"
#include "test_panel_support.h"

using DUI::MControl;
using panel_test::HostWindow;
using panel_test::Recorder;

namespace {

// dynamic_cast answers null both for a null pointer and for an unrelated class, so this is true
// for T and for classes derived from T. Being a plain function per T, its address fits in the
// table below.
template <class T> bool Is(MControl* p) {
    return dynamic_cast<T*>(p) != nullptr;
}

// One row of the table. inManager and inPanel say which of the two factories must know the name;
// false demands a null answer, not merely a different control.
struct Name {
    const wchar_t* name;
    bool inManager;
    bool inPanel;
    bool (*isItsClass)(MControl*);
};

const Name kNames[] = {
    {L"CDeviceList", true, true, &Is<DUI::CDeviceList>},
    {L"ReporteCtrl", false, true, &Is<DUI::ReporteCtrl>},
    {L"MouseKeyCtrl", false, true, &Is<DUI::MouseKeyCtrl>},
    {L"MouseCtrl", false, true, &Is<DUI::MouseCtrl>},
    {L"BatteryCtrl", true, false, &Is<DUI::BatteryCtrl>},
    {L"CDeviceState", true, false, &Is<DUI::CDeviceState>},
    {L"MPalette", true, true, &Is<DUI::MPalette>},
    {L"CirclePalette", true, true, &Is<DUI::CirclePalette>},
    {L"PaletteBar", false, true, &Is<DUI::PaletteBar>},
    {L"CColorPalette", true, true, &Is<DUI::CColorPalette>},
    {L"CColorSelect", true, true, &Is<DUI::CColorSelect>},
};

} // namespace

// Every name goes to both factories, so a name that is missing from one table or has slipped into
// the other fails here. The checks are EXPECTs and the trace carries the name, so one bad row does
// not hide the rest.
TEST(DeviceFactory, EachNameBuildsItsClassInItsTables) {
    HostWindow host;
    Recorder parent;
    DUI::MPanel* panel = host.Adopt(new DUI::MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    // Incremented before each use, so the first row gets 901 and 902 and no two creations share an
    // id.
    UINT id = 900;
    for (const Name& entry : kNames) {
        SCOPED_TRACE(testing::Message() << entry.name);
        MControl* control =
            host.pm.CreateControl(&parent, entry.name, ++id, CRect(0, 0, 50, 50), L"Caption", TRUE, FALSE);
        EXPECT_EQ(control != nullptr, entry.inManager);
        // Rows with a false flag give null, so the class check has to stay behind this test.
        if (control) {
            EXPECT_TRUE(entry.isItsClass(control));
            EXPECT_TRUE(control->IsVisible());
        }
        MControl* child =
            panel->CreateControl(entry.name, ++id, CRect(0, 0, 50, 50), L"Caption", TRUE, FALSE);
        EXPECT_EQ(child != nullptr, entry.inPanel);
        if (child) {
            EXPECT_TRUE(entry.isItsClass(child));
        }
    }
}

// The same TRUE, FALSE pair goes to both factories. From the manager the control comes out enabled
// in spite of the FALSE, from the panel it comes out disabled.
TEST(DeviceFactory, TheManagersTablePassesOneAsTheSecondFlag) {
    HostWindow host;
    Recorder parent;
    MControl* battery =
        host.pm.CreateControl(&parent, L"BatteryCtrl", 1, CRect(0, 0, 50, 20), nullptr, TRUE, FALSE);
    ASSERT_NE(battery, nullptr);
    EXPECT_TRUE(battery->IsEnabled());
    // A static_cast of null stays null, so the ASSERT after it still catches a refused name.
    auto* badge = static_cast<DUI::CDeviceState*>(
        host.pm.CreateControl(&parent, L"CDeviceState", 2, CRect(0, 0, 50, 20), L"Online", TRUE, FALSE));
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->IsEnabled());
    EXPECT_EQ(badge->GetTitle(), CString(L"Online"));
    MControl* wheel = host.pm.CreateControl(&parent, L"CirclePalette", 3, CRect(0, 0, 50, 50), nullptr, TRUE, FALSE);
    ASSERT_NE(wheel, nullptr);
    EXPECT_TRUE(wheel->IsEnabled());
    DUI::MPanel* panel = host.Adopt(new DUI::MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    MControl* panelWheel = panel->CreateControl(L"CirclePalette", 4, CRect(0, 0, 50, 50), nullptr, TRUE, FALSE);
    ASSERT_NE(panelWheel, nullptr);
    EXPECT_FALSE(panelWheel->IsEnabled()); // the panel's table passes the flag as given
}
