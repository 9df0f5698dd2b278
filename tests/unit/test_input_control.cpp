// Input descent through the control tree: point translation, hot child, presses, double clicks, keys,
// ticks, accelerators and cursors.
#include <gtest/gtest.h>

#include "test_input_support.h"

using namespace InputTest;

namespace {

// A top-level parent probe covering the window, with its children.
struct Tree {
    // Declared before parent, so the window is already built when the constructor adds the control
    // to it.
    Window window;
    // Refers to a control held by the window's tree; nothing here deletes it.
    Probe* parent;
    Tree() { parent = window.Add(10, CRect(0, 0, 300, 200)); }
};

} // namespace

TEST(Input_Descent, ScrollBarIdsGetTheUntranslatedPoint) {
    Window window;
    // This container adds 100 to y for its children, as if its content were scrolled by that much.
    // The point (20, 30) in the window becomes (20, 130) for an ordinary child, while a child with
    // a scroll bar id is left out of the shift.
    auto* panel = window.Add<ShiftingProbe>(10, CRect(0, 0, 300, 200));
    Probe* bar = panel->AddChild(DUI::MID_VSCROLL, CRect(0, 0, 300, 100));
    // The rectangle is in content coordinates, so it may reach down to 300 although the container
    // ends at 200.
    Probe* content = panel->AddChild(5, CRect(0, 100, 300, 300));

    window.Move(20, 30);
    ASSERT_NE(bar->Last(Event::Move), nullptr);
    ASSERT_NE(content->Last(Event::Move), nullptr);
    EXPECT_EQ(bar->Last(Event::Move)->pt, CPoint(20, 30));
    EXPECT_EQ(content->Last(Event::Move)->pt, CPoint(20, 130));

    // Both contain their own point; the later child takes the press, with the shifted point.
    window.Down(20, 30);
    ASSERT_EQ(content->Count(Event::Down), 1);
    EXPECT_EQ(content->Last(Event::Down)->pt, CPoint(20, 130));
    EXPECT_EQ(bar->Count(Event::Down), 0);
    window.Up(20, 30);
    EXPECT_EQ(content->Count(Event::Up), 1);
}

TEST(Input_Descent, ScrollBarTakesAPressAtItsUntranslatedPoint) {
    Window window;
    auto* panel = window.Add<ShiftingProbe>(10, CRect(0, 0, 300, 200));
    Probe* content = panel->AddChild(5, CRect(0, 0, 300, 100));
    // At (40, 195) only the unshifted point hits the bar, which spans 190 to 200. Shifted, it
    // would be (40, 295), which lies outside the bar and also outside the content child's 0 to
    // 100.
    Probe* bar = panel->AddChild(DUI::MID_HSCROLL, CRect(0, 190, 300, 200));

    // The move comes before the press, as with a real mouse, so that the container has already
    // seen the pointer at this place.
    window.Move(40, 195);
    window.Down(40, 195);
    ASSERT_EQ(bar->Count(Event::Down), 1);
    EXPECT_EQ(bar->Last(Event::Down)->pt, CPoint(40, 195));
    EXPECT_EQ(content->Count(Event::Down), 0);
}

TEST(Input_Descent, HotChildKeepsTheMouseWhileThePressLasts) {
    Tree tree;
    Window& window = tree.window;
    Probe* button = tree.parent->AddChild(1001, CRect(10, 10, 50, 50));

    window.Move(20, 20);
    window.Down(20, 20);
    ASSERT_EQ(button->Count(Event::Down), 1);
    // The point is far outside the child's 10 to 50, yet the move still reaches it because the
    // press began there. Without this a button could not notice that the pointer had left it.
    window.Move(250, 150, MK_LBUTTON);
    ASSERT_NE(button->Last(Event::Move), nullptr);
    EXPECT_EQ(button->Last(Event::Move)->pt, CPoint(250, 150));
    window.Up(250, 150);
    ASSERT_EQ(button->Count(Event::Up), 1);
    // The release has to reach the child even from outside, or it would stay in the pressed state.
    EXPECT_FALSE(button->pressed);
    // Released outside: pressed, but no click.
    ASSERT_EQ(window.parent.notes.size(), 1u);
    EXPECT_EQ(window.parent.notes[0], Note(1001, DUI::MNC_PRESSED));
}

// A press inside a scrolled container near its lower edge: the content point lies below the container's
// rectangle, yet the press is the container's and its child keeps the mouse until the release.
TEST(Input_Descent, PressInScrolledContainerKeepsChildPressedUntilRelease) {
    Window window;
    auto* panel = window.Add<ShiftingProbe>(10, CRect(0, 0, 300, 200));
    // In content coordinates the row spans 150 to 300. A press at window y 120 becomes 220, inside
    // the row but below the container's own lower edge of 200, so the container must be tested
    // with the unshifted point.
    Probe* row = panel->AddChild(5, CRect(0, 150, 300, 300));

    window.Move(20, 120);
    window.Down(20, 120); // content (20, 220)
    ASSERT_EQ(row->Count(Event::Down), 1);
    EXPECT_TRUE(panel->IsMouseDown());
    window.Move(20, 10, MK_LBUTTON); // content (20, 110): outside the row
    EXPECT_EQ(row->Last(Event::Move)->pt, CPoint(20, 110));
    // The release at y 10 becomes 110, above the row, and is delivered to it all the same. The
    // container's own release hook stays silent because its child had the press.
    window.Up(20, 10);
    EXPECT_EQ(row->Count(Event::Up), 1);
    EXPECT_FALSE(row->pressed);
    EXPECT_EQ(panel->Count(Event::Up), 0);
}

TEST(Input_Descent, LaterOfTwoOverlappingChildrenTakesThePress) {
    Tree tree;
    Probe* first = tree.parent->AddChild(1001, CRect(10, 10, 100, 100));
    Probe* second = tree.parent->AddChild(1002, CRect(50, 50, 150, 150));
    // The point lies in both rectangles, 10 to 100 and 50 to 150. The order in which the children
    // were added decides, and the last one wins.
    tree.window.Move(70, 70);
    tree.window.Down(70, 70);
    EXPECT_EQ(first->Count(Event::Down), 0);
    EXPECT_EQ(second->Count(Event::Down), 1);
    EXPECT_EQ(tree.parent->GetHotControl(), second);
}

TEST(Input_Descent, PressMakesTheLeafTheFocusControl) {
    Tree tree;
    Probe* child = tree.parent->AddChild(1001, CRect(10, 10, 100, 100));
    tree.window.Move(20, 20);
    tree.window.Down(20, 20);
    tree.window.Up(20, 20);
    // The manager records the leaf that took the press and not the top-level control that it
    // routes through.
    EXPECT_EQ(tree.window.pm().GetFocusControl(), child);
    EXPECT_TRUE(child->IsFocusControl());
    EXPECT_FALSE(tree.parent->IsFocusControl());
    // The top-level control held the focus for the press and gave it to its leaf.
    ASSERT_NE(tree.parent->Last(Event::Focus), nullptr);
    EXPECT_EQ(tree.parent->Last(Event::Focus)->a, FALSE);
    ASSERT_NE(child->Last(Event::Focus), nullptr);
    EXPECT_EQ(child->Last(Event::Focus)->a, TRUE);
}

// A child that was hot at the last move and has since been hidden or disabled does not take the press;
// the container takes it as the leaf.
TEST(Input_Descent, PressDoesNotReachAHotChildThatWasHiddenOrDisabled) {
    // Each case builds its own tree, because the first one leaves its child hidden.
    for (bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hidden" : "disabled");
        Tree tree;
        Probe* child = tree.parent->AddChild(1001, CRect(10, 10, 100, 100));
        // With this answer the child claims the move and becomes the hot child, which the
        // assertion below confirms before its state is changed.
        child->moveAnswer = TRUE;
        tree.window.Move(20, 20);
        ASSERT_EQ(tree.parent->GetHotControl(), child);
        if (hide)
            child->SetVisible(FALSE);
        else
            child->SetEnabled(FALSE);

        // No move comes between the change and the press, so the container still remembers the
        // child as hot. It has to check the child again at the press, or a control that cannot be
        // used would react.
        tree.window.Down(20, 20);
        EXPECT_EQ(child->Count(Event::Down), 0);
        EXPECT_EQ(tree.parent->Count(Event::Down), 1);
        // The stale hot child is dropped at the press, so the release that follows does not reach
        // it either.
        EXPECT_EQ(tree.parent->GetHotControl(), nullptr);
        EXPECT_NE(tree.window.pm().GetFocusControl(), child);
        tree.window.Up(20, 20);
        EXPECT_EQ(child->Count(Event::Up), 0);
    }
}

TEST(Input_Descent, DoubleClickWithoutTheFlagArrivesAsASecondPress) {
    struct Case {
        bool child;  // the probe is a child of a container, or the top-level control itself
        BOOL dblClk; // its m_bDblClk
        // Without the flag the sequence gives two presses and no double click; with it, one press
        // and one double click.
        int downs;   // presses it sees for down, up, double click, up
        int dblClicks;
    };
    // The top-level control and a child are reached along different paths, so each is tried with
    // the flag off and on.
    for (const Case& c : {Case{false, FALSE, 2, 0}, Case{false, TRUE, 1, 1}, Case{true, FALSE, 2, 0},
                          Case{true, TRUE, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "child " << c.child << " dblclk " << c.dblClk);
        Window window;
        Probe* probe = nullptr;
        if (c.child)
            probe = window.Add(10, CRect(0, 0, 300, 200))->AddChild(1001, CRect(10, 10, 100, 100));
        else
            probe = window.Add(1001, CRect(10, 10, 100, 100));
        probe->SetDblClk(c.dblClk);
        window.Move(20, 20);
        window.Down(20, 20);
        window.Up(20, 20);
        // Windows sends this message in place of the second button-down, so no second press
        // arrives by itself. A control that does not want double clicks would lose every other
        // click of a fast series if it were not turned into a press.
        window.Send(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
        window.Up(20, 20);
        EXPECT_EQ(probe->Count(Event::Down), c.downs);
        EXPECT_EQ(probe->Count(Event::DblClk), c.dblClicks);
    }
}

TEST(Input_Descent, DoubleClickNotificationCarriesTheFlags) {
    Window window;
    Probe* probe = window.Add(1001, CRect(10, 10, 100, 100));
    probe->SetDblClk(TRUE);
    // Two settings are involved: SetDblClk lets the control receive double clicks, and this one
    // makes it report them to the parent object.
    probe->SetNotifyDblClk(TRUE);
    window.Move(20, 20);
    // Sent without a press before it, so the double click is the only notification that can
    // appear.
    window.Send(WM_LBUTTONDBLCLK, 20, 20, MK_LBUTTON);
    ASSERT_EQ(window.parent.notes.size(), 1u);
    EXPECT_EQ(window.parent.notes[0], Note(1001, DUI::MNC_DBLCLICKED));
    // The first value of the notification is the key-state flags that came with the mouse message.
    EXPECT_EQ(window.parent.params[0].first, static_cast<UINT>(MK_LBUTTON));
}

TEST(Input_Descent, KeysFollowAFocusedChildAndAHiddenOneSwallowsThem) {
    Tree tree;
    // Added first, so it would be asked before the focused child if the key took the ordinary
    // walk.
    Probe* other = tree.parent->AddChild(1001, CRect(0, 0, 10, 10));
    Probe* editing = tree.parent->AddChild(1002, CRect(10, 10, 20, 20));
    editing->SetFocusedFlag(TRUE);
    // The focused child refuses the key, yet neither its sibling nor the container is asked
    // afterwards. A focused child ends the search whatever it answers.
    editing->keyAnswer = FALSE;

    EXPECT_FALSE(tree.parent->OnKeyDown('A', 1, 0));
    EXPECT_EQ(editing->Count(Event::Key), 1);
    EXPECT_EQ(other->Count(Event::Key), 0);
    EXPECT_EQ(tree.parent->Count(Event::Key), 0);

    // Hiding the child does not clear its focused flag. The key is then dropped: the child's count
    // stays at 1 and nobody else receives it.
    editing->SetVisible(FALSE);
    EXPECT_FALSE(tree.parent->OnKeyDown('B', 1, 0));
    EXPECT_EQ(editing->Count(Event::Key), 1);
    EXPECT_EQ(other->Count(Event::Key), 0);
    EXPECT_EQ(tree.parent->Count(Event::Key), 0);
}

TEST(Input_Descent, KeyWalksOwnHookThenChildrenAndNotifies) {
    Tree tree;
    tree.parent->keyAnswer = FALSE;
    tree.parent->SetNotifyKeyDown(TRUE);
    Probe* first = tree.parent->AddChild(1001, CRect(0, 0, 10, 10));
    Probe* second = tree.parent->AddChild(1002, CRect(10, 10, 20, 20));
    // The container and the first child both refuse, so the walk goes on to the second, whose
    // acceptance becomes the result.
    first->keyAnswer = FALSE;

    EXPECT_TRUE(tree.parent->OnKeyDown('K', 1, DUI::MKM_CTRL));
    EXPECT_EQ(tree.parent->Count(Event::Key), 1);
    EXPECT_EQ(first->Count(Event::Key), 1);
    EXPECT_EQ(second->Count(Event::Key), 1);
    ASSERT_EQ(tree.window.parent.notes.size(), 1u);
    EXPECT_EQ(tree.window.parent.notes[0], Note(10, DUI::MNC_KEYDOWN));
    EXPECT_EQ(tree.window.parent.params[0], std::make_pair(static_cast<UINT>('K'), static_cast<LONG>(0x11)));

    // Now nobody takes the key and the result is FALSE, but the parent object is still told. The
    // notification reports the key itself, not that it was handled.
    second->keyAnswer = FALSE;
    EXPECT_FALSE(tree.parent->OnKeyDown('L', 1, 0));
    EXPECT_EQ(tree.window.parent.notes.size(), 2u); // notified also when nobody took it
}

TEST(Input_Descent, AcceleratorMatchesKeyAndModifierExactly) {
    Window window;
    Probe* probe = window.Add(1001, CRect(0, 0, 10, 10));
    struct Case {
        UINT accel, accelModifier, vk, modifier;
        BOOL expected;
    };
    // The first row shows that a control without an accelerator does not match, even for key 0
    // with no modifier. The third needs Ctrl and does not get it, the fourth has the wrong key,
    // and the last shows that a key without modifier can match.
    for (const Case& c : {Case{0, 0, 0, 0, FALSE}, Case{'S', DUI::MKM_CTRL, 'S', DUI::MKM_CTRL, TRUE},
                          Case{'S', DUI::MKM_CTRL, 'S', 0, FALSE}, Case{'S', 0, 'T', 0, FALSE},
                          Case{VK_F2, 0, VK_F2, 0, TRUE}}) {
        probe->SetAccel(c.accel, c.accelModifier);
        // Calls the control's own key hook directly, so the result does not depend on the walk
        // through the tree.
        EXPECT_EQ(probe->CallOnControlKeyDown(c.vk, 1, c.modifier), c.expected) << c.accel << " " << c.vk;
    }
}

TEST(Input_Descent, TickSkipsHiddenChildAndItsSubtree) {
    Tree tree;
    Probe* hidden = tree.parent->AddChild(1001, CRect(0, 0, 10, 10));
    Probe* below = hidden->AddChild(1002, CRect(0, 0, 10, 10));
    Probe* ticking = tree.parent->AddChild(1003, CRect(0, 0, 10, 10));
    Probe* idle = tree.parent->AddChild(1004, CRect(0, 0, 10, 10));
    Probe* belowIdle = idle->AddChild(1005, CRect(0, 0, 10, 10));
    // The hidden child and the one below it are marked to run as well, so only visibility can keep
    // the tick from them.
    for (Probe* p : {hidden, below, ticking, belowIdle})
        p->SetRunTimer(TRUE);
    hidden->SetVisible(FALSE, FALSE);

    EXPECT_TRUE(tree.parent->OnTimer());
    EXPECT_EQ(tree.parent->Count(Event::Tick), 1);
    EXPECT_EQ(ticking->Count(Event::Tick), 1);
    EXPECT_EQ(hidden->Count(Event::Tick), 0);
    EXPECT_EQ(below->Count(Event::Tick), 0);
    EXPECT_EQ(idle->Count(Event::Tick), 0);
    // This child is marked to run but its parent is not, and the tick does not get past the
    // parent. A control that needs ticks must have the flag set on the containers between it and
    // the ticked control too.
    EXPECT_EQ(belowIdle->Count(Event::Tick), 0);
}

TEST(Input_Descent, LosingFocusReachesEveryChild) {
    Tree tree;
    Probe* child = tree.parent->AddChild(1001, CRect(0, 0, 10, 10));
    Probe* grandchild = child->AddChild(1002, CRect(0, 0, 10, 10));
    // Gaining the focus is not passed down. Losing it is, through every level, so that a
    // descendant holding the focus state can give it up.
    EXPECT_EQ(tree.parent->OnFocus(TRUE), FALSE);
    EXPECT_EQ(child->Count(Event::Focus), 0);
    tree.parent->OnFocus(FALSE);
    ASSERT_NE(grandchild->Last(Event::Focus), nullptr);
    EXPECT_EQ(grandchild->Last(Event::Focus)->a, FALSE);
}

TEST(Input_Descent, WheelOverDisabledControlIsNotTaken) {
    Tree tree;
    Probe* child = tree.parent->AddChild(1001, CRect(10, 10, 100, 100));
    // The container refuses the wheel, so the event has to go down to the child whenever the
    // container lets it through.
    tree.parent->scrollAnswer = FALSE;
    tree.window.Move(20, 20);

    tree.parent->SetEnabled(FALSE);
    // A disabled container stops the wheel for its whole subtree although the child itself is
    // enabled, and the message is answered as not taken.
    EXPECT_EQ(tree.window.Wheel(-120, 20, 20), 0);
    EXPECT_EQ(tree.parent->Count(Event::Scroll), 0);
    EXPECT_EQ(child->Count(Event::Scroll), 0);

    tree.parent->SetEnabled(TRUE);
    EXPECT_EQ(tree.window.Wheel(-120, 20, 20), 1);
    EXPECT_EQ(child->Count(Event::Scroll), 1);
}

TEST(Input_Cursor, NamesSelectSharedSystemCursorsCaseSensitively) {
    Window window;
    Probe* probe = window.Add(1001, CRect(10, 10, 100, 100));
    // No cursor is set until a name is accepted.
    EXPECT_EQ(probe->GetCursor(), nullptr);
    struct Case {
        const wchar_t* name;
        LPCWSTR id;
    } cases[] = {{L"arrow", IDC_ARROW},   {L"wait", IDC_WAIT}, {L"cross", IDC_CROSS}, {L"sizewe", IDC_SIZEWE},
                 {L"sizens", IDC_SIZENS}, {L"hand", IDC_HAND}, {L"help", IDC_HELP}};
    for (const Case& c : cases) {
        wchar_t own[16];
        wcscpy(own, c.name); // the caller's own buffer, not the library's literal
        // The answer is 0 for known and ignored names alike, so a caller has to read the cursor
        // back to learn whether the name was accepted.
        EXPECT_EQ(probe->SetCursorEx(own), 0);
        // Loading a system cursor gives the same shared handle each time, which is why handles can
        // be compared. Such a cursor must not be destroyed.
        EXPECT_EQ(probe->GetCursor(), LoadCursorW(nullptr, c.id)) << c.name;
    }
    probe->SetCursorEx(L"hand");
    // An ignored name, an empty one or null leaves the earlier cursor in place and does not reset
    // it.
    for (const wchar_t* ignored : {L"Hand", L"HAND", L"pointer", L"", static_cast<const wchar_t*>(nullptr)}) {
        EXPECT_EQ(probe->SetCursorEx(ignored), 0);
        EXPECT_EQ(probe->GetCursor(), LoadCursorW(nullptr, IDC_HAND));
    }
}

TEST(Input_Cursor, CursorIsAppliedOnlyInsideTheControl) {
    Window window;
    Probe* probe = window.Add(1001, CRect(10, 10, 100, 100));
    // The point is inside, but no cursor was chosen, so the control leaves the choice to others.
    EXPECT_FALSE(probe->CallOnControlSetCursor(0, CPoint(20, 20)));
    probe->SetCursorEx(L"cross");
    // Sets a known starting cursor, so that the check after the outside point can prove that
    // nothing was changed.
    SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    // x = 200 is beyond the right edge at 100, so the control declines even though it has a
    // cursor.
    EXPECT_FALSE(probe->CallOnControlSetCursor(0, CPoint(200, 20)));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
    EXPECT_TRUE(probe->CallOnControlSetCursor(0, CPoint(20, 20)));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_CROSS));
}
