// The class-name factories of the paint manager and the panel, and the manager's control lists.
#include <algorithm>
#include <functional>

#include "MArea.h"
#include "MPanel.h"
#include "TestSupport.h"
#include "test_panel_support.h"

using DUI::MControl;
using DUI::MPanel;
using panel_test::HostWindow;
using panel_test::Probe;
using panel_test::Recorder;

namespace {

// Compares addresses only and never dereferences p, so a test may ask about a control that has
// already been deleted, as the removal test does after RemoveControl.
bool Contains(const std::vector<MControl*>* list, const MControl* p) {
    return std::find(list->begin(), list->end(), p) != list->end();
}

// One row per class name. The two flags are independent because the factories keep separate
// tables: CRoundArea is refused by the manager and accepted by the panel, so the loop over the
// rows runs both the accepting and the refusing branch.
struct Registered {
    const wchar_t* name;
    bool inManager; // accepted by the paint manager's factory
    bool inPanel;   // accepted by the panel's factory
    // Takes the built control as its base pointer and answers whether its run-time type fits the
    // name. Each row stores an instantiation of Is.
    std::function<bool(MControl*)> isItsClass;
};

// A class derived from T passes as well, and a null pointer gives false, so callers assert
// non-null first to tell the two failures apart.
template <class T> bool Is(MControl* p) {
    return dynamic_cast<T*>(p) != nullptr;
}

// Every name that is registered now. The classes of the other names of the two tables come later.
const Registered kRegistered[] = {
    {L"CArea", true, true, &Is<DUI::CArea>},
    {L"CRoundArea", false, true, &Is<DUI::CRoundArea>},
};

class Factory_InWindow : public ::testing::Test {
protected:
    // A failed assertion here keeps the test body from running without a window. The tick counter
    // is static and outlives each fixture, so it is reset to keep one test's ticks out of the next
    // one's counts.
    void SetUp() override {
        ASSERT_NE(host.hwnd(), nullptr);
        Probe::Ticks() = 0;
    }
    // Runs while host still exists, since the fixture's members are destroyed only after TearDown
    // returns. The timer is therefore stopped before the window and its controls go away.
    void TearDown() override { host.pm.KillMTimer(); }

    HostWindow host;
    Recorder parent;
};

} // namespace

// Each row uses four ids, one per factory call: CArea gets 1001 to 1004 and CRoundArea 1005 to
// 1008. The ids advance for refused calls too, so no two controls built by the loop share one.
TEST_F(Factory_InWindow, EveryRegisteredNameBuildsItsClassIntoTheRightList) {
    MPanel* panel = host.Adopt(new MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    UINT id = 1000;
    for (const Registered& entry : kRegistered) {
        SCOPED_TRACE(testing::Message() << entry.name);
        // Sizes are taken before the calls so that the refusing branch can prove that a null
        // answer also left both lists unchanged.
        const size_t controls = host.pm.GetControls()->size();
        const size_t areas = host.pm.GetAreas()->size();

        MControl* control = host.pm.CreateControl(&parent, entry.name, ++id, CRect(0, 0, 10, 10));
        MControl* area = host.pm.CreateArea(&parent, entry.name, ++id, CRect(0, 0, 10, 10));
        if (entry.inManager) {
            ASSERT_NE(control, nullptr);
            ASSERT_NE(area, nullptr);
            EXPECT_TRUE(entry.isItsClass(control));
            EXPECT_TRUE(entry.isItsClass(area));
            EXPECT_EQ(control->GetManager(), &host.pm);
            EXPECT_EQ(control->GetParantObject(), &parent);
            // The id was advanced again for the area, so the control holds the previous one: for
            // CArea, id is 1002 here and the control was given 1001.
            EXPECT_EQ(control->GetControlID(), id - 1);
            EXPECT_EQ(host.pm.GetControls()->back(), control);
            // The method called picks the list, not the class: the same CArea name yields an entry
            // in the controls by one call and in the areas by the other, and neither object may
            // appear in both.
            EXPECT_FALSE(Contains(host.pm.GetAreas(), control));
            EXPECT_EQ(host.pm.GetAreas()->back(), area);
            EXPECT_FALSE(Contains(host.pm.GetControls(), area));
        } else {
            EXPECT_EQ(control, nullptr);
            EXPECT_EQ(area, nullptr);
            EXPECT_EQ(host.pm.GetControls()->size(), controls);
            EXPECT_EQ(host.pm.GetAreas()->size(), areas);
        }

        // The panel's factory takes no parent argument. It makes the panel itself the parent, and
        // the child's manager is the one the panel was adopted by.
        MControl* child = panel->CreateControl(entry.name, ++id, CRect(0, 0, 10, 10));
        MControl* panelArea = panel->CreateArea(entry.name, ++id, CRect(0, 0, 10, 10));
        if (entry.inPanel) {
            ASSERT_NE(child, nullptr);
            ASSERT_NE(panelArea, nullptr);
            EXPECT_TRUE(entry.isItsClass(child));
            EXPECT_TRUE(entry.isItsClass(panelArea));
            EXPECT_EQ(child->GetParantObject(), panel);
            EXPECT_EQ(child->GetManager(), &host.pm);
            EXPECT_EQ(panel->GetControls()->back(), child);
            EXPECT_FALSE(Contains(panel->GetControls(), panelArea));
            EXPECT_EQ(panel->GetControl(id), panelArea); // found among the panel's areas
        } else {
            EXPECT_EQ(child, nullptr);
            EXPECT_EQ(panelArea, nullptr);
        }
    }
}

// The areas take (visible flag, 1): the second flag given is replaced by 1 in both factories.
TEST_F(Factory_InWindow, AreasGetTheFirstFlagAndAlwaysEnabled) {
    // The last two arguments are the visible and the enabled flag. Both are FALSE here, yet only
    // the first takes effect. The manager is tried with CArea alone because its table has no
    // CRoundArea.
    MControl* control =
        host.pm.CreateControl(&parent, L"CArea", 1, CRect(0, 0, 10, 10), nullptr, FALSE, FALSE);
    ASSERT_NE(control, nullptr);
    EXPECT_FALSE(control->IsVisible());
    EXPECT_TRUE(control->IsEnabled());

    MPanel* panel = host.Adopt(new MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    for (const wchar_t* name : {L"CArea", L"CRoundArea"}) {
        // Both names are built with id 2 in the same panel and both succeed, so a factory does not
        // refuse a duplicate id.
        MControl* child = panel->CreateControl(name, 2, CRect(0, 0, 10, 10), nullptr, FALSE, FALSE);
        ASSERT_NE(child, nullptr);
        EXPECT_FALSE(child->IsVisible());
        EXPECT_TRUE(child->IsEnabled());
    }
}

TEST_F(Factory_InWindow, NamesAreMatchedExactly) {
    MPanel* panel = host.Adopt(new MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    // The panel is already in the manager's list, so the size is recorded instead of being taken
    // as zero. The same goes for the panel's own children.
    const size_t controls = host.pm.GetControls()->size();
    const size_t children = panel->GetControls()->size();
    // The near misses vary case, add a blank at either end, drop a letter, and include an empty
    // and a null name. Each must be refused without touching a list, so there is no trimming, case
    // folding or prefix match.
    const wchar_t* nearMisses[] = {L"carea", L"CAREA", L"CArea ", L" CArea", L"CAre", L"", nullptr,
                                   // classes that no table names, or whose class is not built yet
                                   L"MPanel", L"CScrollVertical"};
    for (const wchar_t* name : nearMisses) {
        EXPECT_EQ(host.pm.CreateControl(&parent, name, 1, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(host.pm.CreateArea(&parent, name, 1, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(panel->CreateControl(name, 1, CRect(0, 0, 10, 10)), nullptr);
        EXPECT_EQ(panel->CreateArea(name, 1, CRect(0, 0, 10, 10)), nullptr);
    }
    // "CRoundArea" is only in the panel's table.
    EXPECT_EQ(host.pm.CreateControl(&parent, L"CRoundArea", 1, CRect(0, 0, 10, 10)), nullptr);
    EXPECT_EQ(host.pm.GetControls()->size(), controls);
    EXPECT_TRUE(host.pm.GetAreas()->empty());
    EXPECT_EQ(panel->GetControls()->size(), children);
}

// Kind 2 lists the control nowhere: painting, input and lookups ignore it and the caller deletes it.
TEST_F(Factory_InWindow, KindTwoListsTheControlNowhere) {
    // The leading 2 is the kind. The rectangle covers (20, 20), so a listed control would be
    // hovered by the click below; the null hover shows that hit testing does not see this one.
    MControl* loose = host.pm.CreateControl(2, &parent, L"CArea", 77, CRect(0, 0, 400, 300));
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->GetManager(), &host.pm);
    EXPECT_TRUE(host.pm.GetControls()->empty());
    EXPECT_TRUE(host.pm.GetAreas()->empty());
    EXPECT_EQ(host.pm.GetControl(77), nullptr);
    host.Click(20, 20);
    EXPECT_EQ(host.pm.GetHoverControl(), nullptr);
    // No list holds the control, so neither the manager nor the window would release it.
    delete loose;

    MPanel* panel = host.Adopt(new MPanel(&parent, 500, CRect(0, 0, 200, 200)));
    const size_t children = panel->GetControls()->size();
    // This overload takes the parent explicitly, unlike the panel's shorter CreateControl. Passing
    // the panel as parent still does not enter the control in its list.
    MControl* looseChild = panel->CreateControl(2, panel, L"CArea", 78, CRect(0, 0, 10, 10));
    ASSERT_NE(looseChild, nullptr);
    EXPECT_EQ(panel->GetControls()->size(), children);
    EXPECT_EQ(panel->GetControl(78), nullptr);
    delete looseChild;
}

TEST_F(Factory_InWindow, GetControlSearchesDepthFirstThenTheAreas) {
    // This control and the one nested in the panel share id 70. It is adopted before the panel, so
    // the search meets it first; duplicate ids are resolved by list order.
    Probe* top = host.Adopt(new Probe(&parent, 70, CRect(300, 0, 350, 50)));
    MPanel* panel = host.Adopt(new MPanel(&parent, 50, CRect(0, 0, 200, 200)));
    Probe* nested = new Probe(panel, 70, CRect(0, 0, 50, 50));
    // Pushed straight into the list without AddControl: being in the list is all that the lookup
    // needs.
    panel->GetControls()->push_back(nested);
    Probe* deeper = new Probe(panel, 71, CRect(0, 60, 50, 90));
    panel->GetControls()->push_back(deeper);
    MControl* area = host.pm.CreateArea(&parent, L"CArea", 72, CRect(0, 0, 400, 300));

    EXPECT_EQ(host.pm.GetControl(70), top); // the top-level control comes first in the list
    // Id 71 exists only below the panel, so finding it proves that the search goes down into
    // children. Id 72 exists only among the areas.
    EXPECT_EQ(host.pm.GetControl(71), deeper);
    EXPECT_EQ(host.pm.GetControl(72), area);
    EXPECT_EQ(host.pm.GetControl(50), panel);
    EXPECT_EQ(host.pm.GetControl(999), nullptr);
}

// Removed and cleared controls leave no reference behind: hover, focus and multimedia ticks go with them,
// and mouse moves, presses and ticks afterwards are safe.
TEST_F(Factory_InWindow, RemovingAndClearingLeaveNoDanglingPointer) {
    // The count of living probes is static, so later checks are made relative to this value
    // instead of to zero.
    const int alive = Probe::Alive();
    Probe* first = host.Adopt(new Probe(&parent, 5, CRect(10, 10, 60, 60)));
    Probe* second = host.Adopt(new Probe(&parent, 6, CRect(100, 10, 150, 60)));
    MControl* area = host.pm.CreateArea(&parent, L"CArea", 9, CRect(0, 0, 400, 300));
    ASSERT_NE(area, nullptr);
    for (Probe* probe : {first, second}) {
        // Each probe gets its run flag and is also registered with the manager before the timer
        // starts. Waiting for more than four ticks makes sure that the timer is really running
        // when a control is removed.
        probe->SetRunTimer(TRUE);
        host.pm.AddMTimer(probe);
    }
    host.pm.SetMTimer(5);
    ASSERT_TRUE(VexilTest::PumpUntil([] { return Probe::Ticks() > 4; }, 2000));

    host.Click(20, 20);
    EXPECT_EQ(first->presses, 1);
    EXPECT_EQ(host.pm.GetHoverControl(), first);
    // RemoveControl deletes the control as well as unlisting it: the count falls from alive + 2 to
    // alive + 1. From here on first is only compared as an address.
    host.pm.RemoveControl(first);
    EXPECT_EQ(Probe::Alive(), alive + 1);
    EXPECT_FALSE(Contains(host.pm.GetControls(), first));
    EXPECT_EQ(host.pm.GetHoverControl(), nullptr);
    EXPECT_EQ(host.pm.GetFocusControl(), nullptr);

    // The click and the drag hit the place where the removed control was, which would use any
    // hover, focus or pressed pointer that had been kept.
    host.Click(20, 20);
    host.Move(30, 30, MK_LBUTTON);
    const int ticks = Probe::Ticks();
    EXPECT_TRUE(
        VexilTest::PumpUntil([&] { return Probe::Ticks() > ticks + 4; }, 2000)); // the second ticks on

    // An area's pointer is not looked for among the controls.
    host.pm.RemoveControl(area);
    EXPECT_TRUE(Contains(host.pm.GetAreas(), area));
    // Null is accepted and removes nothing.
    host.pm.RemoveControl(nullptr);

    // Makes the second probe the hover control, so that ClearControls has a live hover pointer to
    // drop.
    host.Move(120, 20);
    EXPECT_EQ(host.pm.GetHoverControl(), second);
    host.pm.ClearControls();
    EXPECT_EQ(Probe::Alive(), alive);
    EXPECT_TRUE(host.pm.GetControls()->empty());
    EXPECT_EQ(host.pm.GetHoverControl(), nullptr);
    // The first pump lets work already under way finish before the counter is sampled. The second,
    // longer one must then leave it unchanged.
    VexilTest::PumpMessages(30);
    const int ticksAfterClear = Probe::Ticks();
    VexilTest::PumpMessages(60);
    EXPECT_EQ(Probe::Ticks(), ticksAfterClear);
    host.Click(120, 20);

    host.pm.ClearAreaControls();
    EXPECT_TRUE(host.pm.GetAreas()->empty());

    // Fills both lists again and sets a hover control, so that ClearAllControls is tried on a
    // manager that has been cleared once and used again.
    host.Adopt(new Probe(&parent, 7, CRect(10, 10, 60, 60)));
    host.pm.CreateArea(&parent, L"CArea", 10, CRect(0, 0, 400, 300));
    host.Move(20, 20);
    host.pm.ClearAllControls();
    EXPECT_TRUE(host.pm.GetControls()->empty());
    EXPECT_TRUE(host.pm.GetAreas()->empty());
    EXPECT_EQ(Probe::Alive(), alive);
    host.Click(20, 20);
    // UpdateWindow sends the paint message at once, so the window is painted with both lists empty
    // before the test ends.
    InvalidateRect(host.hwnd(), nullptr, FALSE);
    UpdateWindow(host.hwnd());
}

// Controls of the application's own classes join the lists through AddControl and AddArea.
TEST_F(Factory_InWindow, AddedControlsAreManagedRoutedAndDeletedWithTheWindow) {
    const int aliveBefore = Probe::Alive();
    auto* control = new Probe(&parent, 600, CRect(10, 10, 50, 50));
    auto* area = new Probe(&parent, 601, CRect(60, 10, 90, 50));
    auto* child = new Probe(control, 602, CRect(20, 20, 30, 30));
    // AddControl hands back its argument, so a caller can create and add in one expression. The
    // parent joins the manager before its child is added, and null comes back as null without an
    // entry.
    EXPECT_EQ(host.pm.AddControl(control), control);
    EXPECT_EQ(host.pm.AddArea(area), area);
    EXPECT_EQ(control->AddControl(child), child);
    EXPECT_EQ(host.pm.AddControl(nullptr), nullptr);

    EXPECT_EQ(control->GetManager(), &host.pm);
    EXPECT_EQ(area->GetManager(), &host.pm);
    EXPECT_EQ(child->GetManager(), &host.pm);
    EXPECT_TRUE(Contains(host.pm.GetControls(), control));
    EXPECT_TRUE(Contains(host.pm.GetAreas(), area));
    EXPECT_TRUE(Contains(control->GetControls(), child));
    EXPECT_EQ(host.pm.GetControl(602), child);

    // A press reaches the added child through its added parent.
    ::SendMessageW(host.hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(25, 25));
    ::SendMessageW(host.hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 25));
    ::SendMessageW(host.hwnd(), WM_LBUTTONUP, 0, MAKELPARAM(25, 25));
    // The point (25, 25) lies in both the child (20 to 30) and its parent (10 to 50). The deeper
    // control takes the press and the parent's own hook sees nothing.
    EXPECT_EQ(child->presses, 1);
    EXPECT_EQ(control->presses, 0);

    ::DestroyWindow(host.hwnd());
    // DestroyWindow returns after the window is gone, so all three probes must be deleted by now:
    // the lists take ownership of what is added, and a control owns its children.
    EXPECT_EQ(Probe::Alive(), aliveBefore);
}
