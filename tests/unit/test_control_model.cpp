/*
 * Checks the base control without a real host window: when it asks its parent for a repaint, how
 * its tree is searched, taken apart and drawn, and how positions become pixel values. A recording
 * parent collects requests and notifications, while a test control writes its draws, focus changes
 * and destruction to a log owned by the test, so that order can be checked by comparing logs. The
 * log has to be declared before the controls that write to it. Children made with new are handed
 * to a parent control, which deletes them; controls on the stack are never added to a tree.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "MControl.h"
#include "PaintManager.h"
#include "TestSupport.h"

using DUI::MControl;
using DUI::MObject;
using DUI::PaintManager;
using DUI::POSITION_ITEM;

namespace {

struct UpdateRequest {
    CRect rc;
    BOOL bRerender;
    MControl* sender;
};

// A parent that records the repaint requests and notifications it receives.
class RecordingParent : public MObject {
public:
    explicit RecordingParent(const wchar_t* className = nullptr) : m_className(className) {}
    const wchar_t* GetClassNameW() const override { return m_className; }
    LONG OnControlUpdate(CRect rc, BOOL bRerender, MControl* pSender) override {
        updates.push_back({rc, bRerender, pSender});
        return 0;
    }
    // The unusual result 5 lets a test see that SendMessageW hands back the parent's answer and
    // not a default of its own.
    LONG OnBaseMessage(UINT id, UINT code, UINT, LONG) override {
        notifications.push_back({id, code});
        return 5;
    }
    std::vector<UpdateRequest> updates;
    std::vector<std::pair<UINT, UINT>> notifications;

private:
    const wchar_t* m_className;
};

// A control whose drawing and destruction are logged; protected parts are opened for the tests. Deleted
// blocks are poisoned and kept, so a later use of a stale pointer fails loudly.
class ModelControl : public MControl {
public:
    // The log and the name are kept as bare pointers, so both have to outlive the control; the
    // tests pass string literals as names. A null log turns logging off.
    ModelControl(MObject* parent, UINT id, CRect rc, std::vector<std::wstring>* log = nullptr,
                 const wchar_t* name = L"")
        : MControl(parent, id, rc), m_log(log), m_name(name) {}
    ~ModelControl() override {
        // This body runs before the base destructor, which deletes the children. A parent's entry
        // therefore comes before those of its children in the log.
        if (m_log)
            m_log->push_back(std::wstring(L"~") + m_name);
    }
    static void* operator new(size_t size) { return ::operator new(size); }
    // The destructor is virtual, so size is that of the most derived object and the whole block is
    // overwritten, the pointer to the virtual functions included. Controls on the stack do not
    // pass through here.
    static void operator delete(void* p, size_t size) { std::memset(p, 0xDD, size); }

    BOOL SetControlFocus(BOOL bFocus) override {
        if (m_log)
            m_log->push_back(std::wstring(bFocus ? L"focus " : L"blur ") + m_name);
        return MControl::SetControlFocus(bFocus);
    }

    // This only stores the pointer. The parent given to the child's constructor has to be this
    // same control, and a manager has to be set on the child separately.
    void AddChild(MControl* c) { m_controls.push_back(c); }
    void AddArea(MControl* c) { m_areas.push_back(c); }
    void SetHot(MControl* c) { m_pHotControl = c; }
    int Position(int type, BOOL fromEnd, float value, int lo, int hi) {
        POSITION_ITEM item = {type, fromEnd, value};
        return PositionItem2Value(item, lo, hi);
    }
    HBITMAP MemBitmap() const { return m_hMemBitmap; }
    HBITMAP AnimateBitmap() const { return m_hAnimateBitmap; }

protected:
    void DrawControl(HDC&, CRect) override {
        if (m_log)
            m_log->push_back(std::wstring(L"draw ") + m_name);
    }

private:
    std::vector<std::wstring>* m_log;
    const wchar_t* m_name;
};

// Opens the manager's focus pointer, so a test can give a control the focus directly, without a
// focus call that would add an entry to the log.
class FocusManager : public PaintManager {
public:
    using PaintManager::m_pFocusControl;
};

} // namespace

// ---- repaint requests ----

TEST(ControlModel_Repaint, SetVisibleRequestsOnlyOnChange) {
    RecordingParent parent;
    ModelControl c(&parent, 1, CRect(0, 0, 10, 10));
    c.SetVisible(TRUE);
    EXPECT_TRUE(parent.updates.empty());
    c.SetVisible(FALSE);
    ASSERT_EQ(parent.updates.size(), 1u);
    EXPECT_EQ(parent.updates[0].rc, CRect(0, 0, 10, 10));
    EXPECT_TRUE(parent.updates[0].bRerender);
    EXPECT_EQ(parent.updates[0].sender, &c);
    EXPECT_FALSE(c.IsVisible());
    // The second argument turns off the request but not the change: the flag flips here and again
    // below, and the count of requests stays at 1.
    c.SetVisible(TRUE, FALSE);
    EXPECT_TRUE(c.IsVisible());
    c.SetVisible(FALSE, FALSE);
    EXPECT_FALSE(c.IsVisible());
    EXPECT_EQ(parent.updates.size(), 1u);
    c.SetVisible(TRUE); // a hidden control that shows asks too
    EXPECT_EQ(parent.updates.size(), 2u);
}

TEST(ControlModel_Repaint, SetRectRequestsTheUnionWhileVisible) {
    RecordingParent parent;
    ModelControl c(&parent, 1, CRect(0, 0, 10, 10));
    // The request covers the old and the new place, so the area the control leaves is repainted
    // too: 0, 0, 10, 10 joined with 20, 20, 30, 30 gives 0, 0, 30, 30.
    c.SetRect(CRect(20, 20, 30, 30));
    ASSERT_EQ(parent.updates.size(), 1u);
    EXPECT_EQ(parent.updates[0].rc, CRect(0, 0, 30, 30));
    EXPECT_TRUE(parent.updates[0].bRerender);
    EXPECT_EQ(c.GetRect(), CRect(20, 20, 30, 30));
    // The last two arguments are width and height, not right and bottom: 40 + 5 = 45 and 50 + 6 =
    // 56.
    c.SetRect(40, 50, 5, 6);
    EXPECT_EQ(c.GetRect(), CRect(40, 50, 45, 56));
    c.SetVisible(FALSE, FALSE);
    c.SetRect(CRect(0, 0, 1, 1));
    EXPECT_EQ(parent.updates.size(), 2u);
    EXPECT_EQ(c.GetRect(), CRect(0, 0, 1, 1));
}

TEST(ControlModel_Repaint, SetEnabledRequestsOnlyWhenVisible) {
    RecordingParent parent;
    ModelControl c(&parent, 1, CRect(0, 0, 10, 10));
    c.SetEnabled(TRUE);
    EXPECT_TRUE(parent.updates.empty());
    c.SetEnabled(FALSE);
    ASSERT_EQ(parent.updates.size(), 1u);
    EXPECT_TRUE(parent.updates[0].bRerender);
    c.SetVisible(FALSE, FALSE);
    c.SetEnabled(TRUE);
    EXPECT_TRUE(c.IsEnabled());
    EXPECT_EQ(parent.updates.size(), 1u);
}

TEST(ControlModel_Repaint, UpdateControlOverloadsAndNotifications) {
    RecordingParent parent;
    ModelControl c(&parent, 7, CRect(0, 0, 10, 10));
    c.UpdateControl(TRUE, FALSE);
    // This overload takes the rerender flag last, where the short form takes it first. Copying the
    // flags from one form to the other would swap their meaning.
    c.UpdateControl(CRect(1, 2, 3, 4), FALSE, TRUE);
    c.SetVisible(FALSE, FALSE);
    c.UpdateControl(FALSE, FALSE); // hidden, not forced: nothing
    c.UpdateControl(FALSE, TRUE);  // forced
    // This call gets through while the control is hidden, and the parent receives FALSE for
    // bRerender even though both arguments are TRUE. It makes the fourth request, as one of the
    // five calls was dropped.
    c.UpdateAControl(TRUE, TRUE);
    ASSERT_EQ(parent.updates.size(), 4u);
    EXPECT_TRUE(parent.updates[0].bRerender);
    EXPECT_EQ(parent.updates[1].rc, CRect(1, 2, 3, 4));
    EXPECT_TRUE(parent.updates[1].bRerender);
    EXPECT_FALSE(parent.updates[2].bRerender);
    EXPECT_FALSE(parent.updates[3].bRerender);
    EXPECT_EQ(c.SendMessageW(DUI::MNC_CLICKED, 0, 0), 5);
    ASSERT_EQ(parent.notifications.size(), 1u);
    EXPECT_EQ(parent.notifications[0], std::make_pair(7u, UINT(DUI::MNC_CLICKED)));
}

TEST(ControlModel_Repaint, WithoutAParentOnlyTheStateChanges) {
    ModelControl c(nullptr, 1, CRect(0, 0, 10, 10));
    c.SetRect(CRect(5, 5, 6, 6));
    c.SetVisible(FALSE);
    c.SetEnabled(FALSE);
    c.UpdateControl(TRUE, TRUE);
    EXPECT_EQ(c.SendMessageW(DUI::MNC_CLICKED, 0, 0), 0);
    EXPECT_EQ(c.GetRect(), CRect(5, 5, 6, 6));
    EXPECT_FALSE(c.IsVisible());
    EXPECT_FALSE(c.IsEnabled());
}

// ---- tree ----

TEST(ControlModel_Tree, GetControlIsDepthFirstControlsBeforeAreas) {
    ModelControl root(nullptr, 100, CRect(0, 0, 100, 100));
    auto* a = new ModelControl(&root, 1, CRect());
    auto* a1 = new ModelControl(a, 7, CRect());
    auto* b = new ModelControl(&root, 7, CRect());
    auto* area = new ModelControl(&root, 9, CRect());
    auto* areaChild = new ModelControl(area, 11, CRect());
    root.AddChild(a);
    a->AddChild(a1);
    root.AddChild(b);
    root.AddArea(area);
    area->AddChild(areaChild);
    EXPECT_EQ(root.GetControl(7), a1); // the grandchild before the later child
    EXPECT_EQ(root.GetControl(1), a);
    EXPECT_EQ(root.GetControl(9), area);
    EXPECT_EQ(root.GetControl(11), areaChild);
    EXPECT_EQ(root.GetControl(100), nullptr); // itself is not a descendant
    EXPECT_EQ(root.GetControl(55), nullptr);
    // The count covers direct children only: a and b, but neither the grandchild nor the area.
    EXPECT_EQ(root.GetControls()->size(), 2u);
}

TEST(ControlModel_Tree, RemoveControlClearsFocusAndHotAndDeletesAtOnce) {
    std::vector<std::wstring> log;
    FocusManager pm;
    ModelControl parent(nullptr, 1, CRect(0, 0, 100, 100), &log, L"parent");
    parent.SetManager(&pm);
    auto* child = new ModelControl(&parent, 2, CRect(0, 0, 10, 10), &log, L"child");
    child->SetManager(&pm);
    auto* other = new ModelControl(&parent, 3, CRect(0, 0, 10, 10), &log, L"other");
    parent.AddChild(child);
    parent.AddChild(other);
    parent.SetHot(child);
    // The focus is set by hand, so the first log entry can only come from RemoveControl taking it
    // away. That has to happen while the child still exists, as SetControlFocus is called on it.
    pm.m_pFocusControl = child;

    EXPECT_EQ(parent.RemoveControl(child), 0);
    EXPECT_EQ(pm.GetFocusControl(), nullptr);
    EXPECT_EQ(parent.GetHotControl(), nullptr);
    ASSERT_EQ(parent.GetControls()->size(), 1u);
    EXPECT_EQ(parent.GetControls()->at(0), other);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), L"blur child");
    EXPECT_EQ(log.back(), L"~child"); // deleted before RemoveControl returned
}

// The stranger lives on the stack, so deleting it would be an error in itself; the empty log shows
// that nothing was destroyed or lost the focus. The result is 0, the same as after a real removal,
// so callers can't tell the two apart by it.
TEST(ControlModel_Tree, RemoveControlOfAStrangerDeletesNothing) {
    std::vector<std::wstring> log;
    ModelControl parent(nullptr, 1, CRect(), &log, L"parent");
    ModelControl stranger(nullptr, 2, CRect(), &log, L"stranger");
    auto* child = new ModelControl(&parent, 3, CRect(), &log, L"child");
    parent.AddChild(child);
    parent.SetHot(child);
    EXPECT_EQ(parent.RemoveControl(&stranger), 0);
    EXPECT_EQ(parent.GetControls()->size(), 1u);
    EXPECT_EQ(parent.GetHotControl(), child);
    EXPECT_TRUE(log.empty());
}

TEST(ControlModel_Tree, RemoveAllAndDestructorDeleteTheWholeTree) {
    std::vector<std::wstring> log;
    {
        ModelControl root(nullptr, 1, CRect(), &log, L"root");
        auto* child = new ModelControl(&root, 2, CRect(), &log, L"child");
        child->AddChild(new ModelControl(child, 3, CRect(), &log, L"grandchild"));
        root.AddChild(child);
        root.AddArea(new ModelControl(&root, 4, CRect(), &log, L"area"));
        root.SetHot(child);
        root.RemoveAllControl();
        EXPECT_TRUE(root.GetControls()->empty());
        EXPECT_EQ(root.GetHotControl(), nullptr);
        // Areas go before children, and each subtree starts with its top: the child logs its own
        // end first, then its base destructor deletes the grandchild.
        EXPECT_EQ(log, (std::vector<std::wstring>{L"~area", L"~child", L"~grandchild"}));
        log.clear();
        root.AddChild(new ModelControl(&root, 5, CRect(), &log, L"late"));
    }
    EXPECT_EQ(log, (std::vector<std::wstring>{L"~root", L"~late"}));
}

TEST(ControlModel_Tree, DeletedControlLeavesItsManagersRecords) {
    // The manager is declared first so that it outlives the controls, which still refer to it
    // while they are being destroyed.
    FocusManager pm;
    ModelControl parent(nullptr, 1, CRect());
    parent.SetManager(&pm);
    auto* child = new ModelControl(&parent, 2, CRect());
    child->SetManager(&pm);
    parent.AddChild(child);
    pm.m_pFocusControl = child;
    parent.RemoveAllControl(); // deletes without RemoveControl's focus step
    EXPECT_EQ(pm.GetFocusControl(), nullptr);
}

// The walk goes up through the parent controls and fails at a hidden one, however far up it is. It
// succeeds at a parent named MDialog or at one without a class name. With no parent at all the
// answer is FALSE.
TEST(ControlModel_Tree, IsParentVisibleWalksUpToTheHostWindow) {
    RecordingParent dialog(L"MDialog");
    RecordingParent face; // a host's message face has no class name
    ModelControl top(&dialog, 1, CRect());
    top.SetVisible(FALSE, FALSE);
    EXPECT_TRUE(top.IsParentVisible()); // its own flag is not part of it
    ModelControl onFace(&face, 2, CRect());
    EXPECT_TRUE(onFace.IsParentVisible());

    ModelControl panel(&dialog, 3, CRect());
    ModelControl inner(&panel, 4, CRect());
    ModelControl leaf(&inner, 5, CRect());
    EXPECT_TRUE(leaf.IsParentVisible());
    panel.SetVisible(FALSE, FALSE);
    EXPECT_FALSE(leaf.IsParentVisible());
    EXPECT_FALSE(inner.IsParentVisible());

    ModelControl orphan(nullptr, 6, CRect());
    EXPECT_FALSE(orphan.IsParentVisible());
}

TEST(ControlModel_Tree, ClassNamesAndDefaults) {
    ModelControl c(nullptr, 3, CRect(1, 2, 3, 4));
    EXPECT_STREQ(c.GetClassNameW(), L"MControl");
    EXPECT_TRUE(c.IsClass(L"MControl"));
    EXPECT_FALSE(c.IsClass(L"mcontrol"));
    EXPECT_FALSE(c.IsClass(nullptr));
    RecordingParent nameless;
    // A missing class name matches nothing, not even an empty name.
    EXPECT_FALSE(nameless.IsClass(L""));
    EXPECT_EQ(c.GetControlID(), 3u);
    EXPECT_TRUE(c.IsVisible());
    EXPECT_TRUE(c.IsEnabled());
    EXPECT_TRUE(c.GetRresponse());
    EXPECT_FALSE(c.IsTabStop());
    EXPECT_FALSE(c.IsDragDrop());
    EXPECT_FALSE(c.IsRunTimer());
    EXPECT_FALSE(c.GetUpdate());
    EXPECT_EQ(c.GetManager(), nullptr);
    EXPECT_TRUE(c.PtInRect(CPoint(1, 2)));
    // The right and bottom edges do not belong to the rectangle, so 1, 2 is inside and 3, 4 is
    // not.
    EXPECT_FALSE(c.PtInRect(CPoint(3, 4)));
    c.SetVisible(FALSE, FALSE);
    EXPECT_FALSE(c.PtInRect(CPoint(1, 2)));
}

// ---- drawing ----

TEST(ControlModel_Draw, AreasUnderChildrenOverAndHiddenOnesSkipped) {
    std::vector<std::wstring> log;
    ModelControl root(nullptr, 1, CRect(0, 0, 100, 100), &log, L"root");
    auto* area = new ModelControl(&root, 2, CRect(0, 0, 50, 50), &log, L"area");
    auto* farArea = new ModelControl(&root, 3, CRect(200, 200, 250, 250), &log, L"far area");
    auto* child = new ModelControl(&root, 4, CRect(10, 10, 20, 20), &log, L"child");
    auto* hidden = new ModelControl(&root, 5, CRect(10, 10, 20, 20), &log, L"hidden");
    auto* outside = new ModelControl(&root, 6, CRect(300, 300, 310, 310), &log, L"outside");
    hidden->SetVisible(FALSE, FALSE);
    root.AddArea(area);
    root.AddArea(farArea);
    root.AddChild(child);
    root.AddChild(hidden);
    root.AddChild(outside); // drawn when the paint rectangle reaches it: nothing clips to the parent
    HDC dc = GetDC(nullptr);
    root.Draw(dc, CRect(0, 0, 400, 400));
    // The order is areas, the control itself, then children. The far area is left out although it
    // lies within the paint rectangle, because it does not overlap its parent's 100 x 100. The
    // child at 300 is outside the parent as well and is still drawn, so that test applies to areas
    // but not to children.
    EXPECT_EQ(log, (std::vector<std::wstring>{L"draw area", L"draw root", L"draw child", L"draw outside"}));
    log.clear();
    root.Draw(dc, CRect(500, 500, 600, 600));
    EXPECT_TRUE(log.empty());
    root.SetVisible(FALSE, FALSE);
    root.Draw(dc, CRect(0, 0, 400, 400));
    EXPECT_TRUE(log.empty());
    ReleaseDC(nullptr, dc);
}

TEST(ControlModel_Draw, SetUpdateReachesOverlappingChildrenOnly) {
    ModelControl root(nullptr, 1, CRect(0, 0, 100, 100));
    auto* inside = new ModelControl(&root, 2, CRect(10, 10, 20, 20));
    auto* apart = new ModelControl(&root, 3, CRect(200, 200, 220, 220));
    root.AddChild(inside);
    root.AddChild(apart);
    root.SetUpdate(TRUE, 0);
    EXPECT_TRUE(root.GetUpdate());
    EXPECT_TRUE(inside->GetUpdate());
    EXPECT_FALSE(apart->GetUpdate());
}

TEST(ControlModel_Draw, UpdateMemDcKeepsTheBitmapForTheSameSize) {
    ModelControl c(nullptr, 1, CRect(0, 0, 10, 10));
    HDC screen = GetDC(nullptr);
    c.UpdateMemDC(screen, 40, 10);
    EXPECT_TRUE(c.GetUpdate());
    HBITMAP first = c.MemBitmap();
    HDC firstDc = c.GetMemDC();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(firstDc, nullptr);
    // The flag is cleared so that the next call has to set it again, even though it keeps the
    // bitmap and has nothing to create.
    c.SetUpdate(FALSE, 0);
    c.UpdateMemDC(screen, 40, 10);
    EXPECT_TRUE(c.GetUpdate());
    EXPECT_EQ(c.MemBitmap(), first);
    EXPECT_EQ(c.GetMemDC(), firstDc);
    c.UpdateMemDC(screen, 80, 10);
    EXPECT_NE(c.MemBitmap(), nullptr);
    BITMAP info = {};
    // The size is read back because comparing handles would prove little: GDI may give a new
    // bitmap the value of one that was just deleted.
    GetObjectW(c.MemBitmap(), sizeof(info), &info);
    EXPECT_EQ(info.bmWidth, 80);
    c.UpdateAnimateDC(screen, 5, 5);
    HBITMAP anim = c.AnimateBitmap();
    EXPECT_NE(anim, nullptr);
    ReleaseDC(nullptr, screen);
}

// Type 2 is a percentage of the span added to lo: 33 percent of 10 to 20 is 3.3, cut to 3, which
// gives 13. Type 0 is an offset from lo or, with fromEnd, back from hi: 7.9 is cut to 7 and gives
// 17 or 50 - 7 = 43. The cut goes towards zero, so -3.7 becomes -3 and the result is 7, below lo.
TEST(ControlModel_Position, PositionItemToValue) {
    ModelControl c(nullptr, 1, CRect());
    // Type 1 counts from the middle: 10 in the range 0 to 100 gives 60, or 40 with fromEnd, and
    // the middle of 0 to 5 is cut to 2. A type outside these three, such as 3, gives 0, even where
    // 0 is not within the range.
    struct Case {
        int type;
        BOOL fromEnd;
        float value;
        int lo, hi, expected;
    } cases[] = {
        {2, FALSE, 150.0f, 0, 200, 200}, // percentages past 100 stop at the far bound
        {2, FALSE, 50.0f, 0, 200, 100},  {2, FALSE, 33.0f, 10, 20, 13}, {1, TRUE, 10.0f, 0, 100, 40},
        {1, FALSE, 10.0f, 0, 100, 60},   {1, FALSE, 0.0f, 0, 5, 2},     {0, FALSE, 7.9f, 10, 50, 17},
        {0, TRUE, 7.9f, 10, 50, 43},     {0, FALSE, -3.7f, 10, 50, 7},  {3, FALSE, 5.0f, 10, 50, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(c.Position(k.type, k.fromEnd, k.value, k.lo, k.hi), k.expected)
            << "type " << k.type << " fromEnd " << k.fromEnd << " value " << k.value;
}
