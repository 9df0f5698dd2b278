// The paint manager's routing of window messages: hover, presses, wheel, keys, Tab, tooltip, leave and
// deactivation, and what happens to input after the control it was going to is removed.
#include <gtest/gtest.h>

#include <iterator>

#include "MAirBladder.h"
#include "test_input_support.h"

using namespace InputTest;

// The two rectangles overlap from 50 to 110 on both axes, so (80, 80) lies in both and only the
// order of adding can decide. The later control wins, and the press and release that follow reach
// it alone.
TEST(Input_Hover, LaterOfTwoOverlappingControlsIsHoveredAndClickNotifiesPressThenClick) {
    Window window;
    Probe* first = window.Add(1, CRect(10, 10, 110, 110));
    Probe* second = window.Add(2, CRect(50, 50, 150, 150));

    window.Move(80, 80);
    EXPECT_EQ(window.pm().GetHoverControl(), second);
    EXPECT_EQ(first->Count(Event::Move), 1); // everybody sees the search move
    EXPECT_EQ(second->Count(Event::Move), 1);

    window.Down(80, 80);
    window.Up(80, 80);
    EXPECT_EQ(first->Count(Event::Down), 0);
    EXPECT_EQ(second->Count(Event::Down), 1);
    EXPECT_EQ(second->Count(Event::Up), 1);
    ASSERT_EQ(window.parent.notes.size(), 2u);
    EXPECT_EQ(window.parent.notes[0], Note(2, DUI::MNC_PRESSED));
    EXPECT_EQ(window.parent.notes[1], Note(2, DUI::MNC_CLICKED));
    // A release inside keeps the control hovered; the next move inside goes to it alone.
    EXPECT_EQ(window.pm().GetHoverControl(), second);
    // (90, 90) still lies in the first control too. Its move count stays at 1 because no new
    // search runs while the point remains inside the hovered control.
    window.Move(90, 90);
    EXPECT_EQ(first->Count(Event::Move), 1);
    EXPECT_EQ(second->Count(Event::Move), 2);
}

TEST(Input_Hover, ControlThatTakesNoInputIsNeverHovered) {
    Window window;
    Probe* below = window.Add(1, CRect(10, 10, 110, 110));
    Probe* glass = window.Add(2, CRect(0, 0, 300, 200));
    // The glass lies over the whole window and was added last, so it would win at (20, 20) if it
    // took input. Turning that off lets the control below be found there, and at (200, 150), where
    // only the glass lies, nothing is hovered.
    glass->SetRresponse(FALSE);
    window.Move(20, 20);
    EXPECT_EQ(window.pm().GetHoverControl(), below);
    window.Move(200, 150);
    EXPECT_EQ(window.pm().GetHoverControl(), nullptr);
}

TEST(Input_Press, WhileTheButtonIsHeldNoOtherControlGetsMoves) {
    Window window;
    Probe* pressed = window.Add(1, CRect(10, 10, 100, 100));
    Probe* other = window.Add(2, CRect(150, 10, 250, 100));
    window.Move(20, 20);
    window.Down(20, 20);
    // The search move at (20, 20) may already have reached this control, so the count so far is
    // the baseline and not zero.
    const int otherMoves = other->Count(Event::Move);

    window.Move(200, 50, MK_LBUTTON);  // over the other control
    window.Move(-40, 300, MK_LBUTTON); // outside the window
    EXPECT_EQ(other->Count(Event::Move), otherMoves);
    EXPECT_EQ(window.pm().GetHoverControl(), pressed);

    // The release outside the window still reaches the pressed control, which then is no longer hovered.
    window.Up(-40, 300);
    ASSERT_EQ(pressed->Count(Event::Up), 1);
    EXPECT_EQ(pressed->Last(Event::Up)->pt, CPoint(-40, 300));
    EXPECT_FALSE(pressed->pressed);
    // The probe reports a click only when its rectangle contains the release point. At (-40, 300)
    // it does not, so the press notification stays the only one.
    EXPECT_EQ(window.parent.notes.size(), 1u); // pressed, not clicked
    EXPECT_EQ(window.pm().GetHoverControl(), nullptr);

    // The release left no hover control behind, so this move searches again and can find the other
    // control.
    window.Move(200, 50);
    EXPECT_EQ(window.pm().GetHoverControl(), other);
}

TEST(Input_Press, PressOnNothingDropsTheFocus) {
    Window window;
    Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20);
    ASSERT_EQ(window.pm().GetFocusControl(), probe);
    // The move has to come before the press: it takes the hover off the probe, so the press at
    // (200, 150) finds no control to go to. Without it the probe would still be the hover control.
    window.Move(200, 150);
    window.Down(200, 150);
    window.Up(200, 150);
    EXPECT_EQ(window.pm().GetFocusControl(), nullptr);
    ASSERT_NE(probe->Last(Event::Focus), nullptr);
    EXPECT_EQ(probe->Last(Event::Focus)->a, FALSE);
}

TEST(Input_Press, RightButtonGoesToTheHoverControl) {
    Window window;
    Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
    window.Move(20, 20);
    window.Send(WM_RBUTTONDOWN, 20, 20, MK_RBUTTON);
    // The release comes at a different point with no move in between, and still reaches the same
    // probe. Afterwards the probe has the focus, as after a left click, but no capture is left.
    window.Send(WM_RBUTTONUP, 30, 30);
    EXPECT_EQ(probe->Count(Event::RDown), 1);
    EXPECT_EQ(probe->Count(Event::RUp), 1);
    EXPECT_EQ(window.pm().GetFocusControl(), probe);
    EXPECT_FALSE(window.pm().IsCaptured());
}

// One notch is 120 units and makes one step: -360 gives three steps in direction 1, 240 gives two
// in direction 0. A turn of 60 either way is less than a notch, so it makes no step and answers 0.
TEST(Input_Wheel, NotchesBecomeScrollSteps) {
    struct Case {
        short delta;
        LRESULT answer;
        int steps;
        UINT direction;
    };
    for (const Case& c : {Case{-360, 1, 3, 1}, Case{60, 0, 0, 0}, Case{-60, 0, 0, 0}, Case{240, 1, 2, 0},
                          Case{-120, 1, 1, 1}}) {
        SCOPED_TRACE(c.delta);
        // Each case gets its own window, so neither recorded events nor part of a turn can carry
        // over from the case before.
        Window window;
        Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
        window.Move(20, 20);
        EXPECT_EQ(window.Wheel(c.delta, 20, 20), c.answer);
        ASSERT_EQ(probe->Count(Event::Scroll), c.steps);
        for (const Event& e : probe->events)
            if (e.kind == Event::Scroll) {
                EXPECT_EQ(e.a, c.direction);
                // Window::Wheel converts the point to screen coordinates, as the message requires.
                // Getting (20, 20) back shows that the manager converted it to client coordinates
                // before calling the hook.
                EXPECT_EQ(e.pt, CPoint(20, 20)); // client coordinates
            }
    }
}

TEST(Input_Wheel, StepNobodyTakesAnswersFalse) {
    Window window;
    Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
    // A probe that refuses the step makes the manager go on looking for a taker. The turn of -240
    // is two steps and each is offered twice, which gives the 2 x 2 = 4 events expected below.
    probe->scrollAnswer = FALSE;
    window.Move(20, 20);
    EXPECT_EQ(window.Wheel(-240, 20, 20), 0);
    // Offered to the hover control, then to each top-level control: twice per step.
    EXPECT_EQ(probe->Count(Event::Scroll), 4);
}

TEST(Input_Keys, KeysGoToTheHoverControlWithTheModifierCode) {
    struct Case {
        std::vector<int> held;
        UINT code;
    };
    // Shift, Ctrl and Alt alone give the value of their own virtual key, and Ctrl with Alt gives
    // 0x13. Shift counts only when it is alone: added to any of the other combinations, it leaves
    // the code unchanged.
    const Case cases[] = {{{}, 0},
                          {{VK_SHIFT}, 0x10},
                          {{VK_CONTROL}, 0x11},
                          {{VK_MENU}, 0x12},
                          {{VK_CONTROL, VK_SHIFT}, 0x11},
                          {{VK_MENU, VK_SHIFT}, 0x12},
                          {{VK_MENU, VK_CONTROL}, 0x13},
                          {{VK_MENU, VK_CONTROL, VK_SHIFT}, 0x13}};
    Window window;
    Probe* focused = window.Add(1, CRect(10, 10, 100, 100));
    Probe* hovered = window.Add(2, CRect(150, 10, 250, 100));
    // The click gives the first probe the focus, then the move puts the hover on the second. With
    // the two apart, the test can tell which of them decides where a key goes.
    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20);
    window.Move(200, 50);
    ASSERT_EQ(window.pm().GetFocusControl(), focused);
    ASSERT_EQ(window.pm().GetHoverControl(), hovered);

    for (const Case& c : cases) {
        // The modifiers last for one pass of the loop, since the destructor restores the saved
        // state. SendMessageW runs the window procedure on this same thread before it returns, so
        // the handler sees exactly these keys.
        HeldKeys keys(c.held);
        SendMessageW(window.hwnd(), WM_KEYDOWN, 'Q', 1);
        ASSERT_NE(hovered->Last(Event::Key), nullptr);
        EXPECT_EQ(hovered->Last(Event::Key)->a, static_cast<UINT>('Q'));
        EXPECT_EQ(hovered->Last(Event::Key)->b, c.code);
    }
    EXPECT_EQ(focused->Count(Event::Key), 0);
    // Key releases reach nobody.
    SendMessageW(window.hwnd(), WM_KEYUP, 'Q', 1);
    // Last would also return the event of an earlier pass, so this total matters as well: eight
    // cases must have left exactly eight key events, and the release none.
    EXPECT_EQ(hovered->Count(Event::Key), static_cast<int>(std::size(cases)));
}

TEST(Input_Keys, WithoutHoverTheFirstControlThatTakesTheKeyGetsIt) {
    Window window;
    Probe* first = window.Add(1, CRect(10, 10, 100, 100));
    Probe* second = window.Add(2, CRect(150, 10, 250, 100));
    Probe* third = window.Add(3, CRect(150, 110, 250, 190));
    // No move was sent, so there is no hover control and the top-level controls are asked in the
    // order they were added. The first refuses, the second accepts by default, and the third is
    // therefore never asked.
    first->keyAnswer = FALSE;
    SendMessageW(window.hwnd(), WM_KEYDOWN, VK_RETURN, 1);
    EXPECT_EQ(first->Count(Event::Key), 1);
    EXPECT_EQ(second->Count(Event::Key), 1);
    EXPECT_EQ(third->Count(Event::Key), 0);
}

namespace {

// These are posted between the Tab keys, so they take their turn in the queue and change or read
// the state at the right moment inside the modal loop.
enum : UINT {
    WM_RECORD_FOCUS = WM_APP + 1, // append the manager's focus control to the record
    WM_HOLD_KEYS = WM_APP + 2,    // wParam 0: no modifier, 1: Shift, 2: Ctrl, 3: Alt
};

// Handles the two test messages before the base class passes anything to the manager, so the
// manager never sees them.
class TabHost : public Host {
public:
    std::vector<DUI::MControl*> record;
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (msg == WM_RECORD_FOCUS) {
            record.push_back(pm.GetFocusControl());
            return 0;
        }
        if (msg == WM_HOLD_KEYS) {
            // The table starts all zero and replaces the state of every key, so a modifier from an
            // earlier message is released without a separate step. Setting the 0x80 bit marks a
            // key as down.
            BYTE state[256] = {};
            const int keys[] = {0, VK_SHIFT, VK_CONTROL, VK_MENU};
            if (wParam > 0 && wParam < 4)
                state[keys[wParam]] = 0x80;
            SetKeyboardState(state);
            return 0;
        }
        return Host::OnWindowMessage(msg, wParam, lParam);
    }
};

// Timer callback that keeps a failing test from hanging: if the posted WM_CLOSE has not ended the
// modal loop after ten seconds, it destroys the window.
void CALLBACK CloseStuckWindow(HWND hWnd, UINT, UINT_PTR, DWORD) {
    DestroyWindow(hWnd);
}

} // namespace

TEST(Input_Tab, TabAndShiftTabCycleThroughTabStopsInShowModal) {
    // Declared before the host so that it is destroyed after it, because the controls keep a
    // pointer to it. It is given no manager, so it answers repaint requests with 0.
    RecordingParent parent;
    TabHost host;
    ASSERT_NE(host.Open(60, 60, 300, 200, WS_POPUP), nullptr);
    DUI::PaintManager& pm = host.pm;
    Probe* a = AddTopLevel(pm, &parent, 1, CRect(0, 0, 50, 50));
    Probe* b = AddTopLevel(pm, &parent, 2, CRect(50, 0, 100, 50));
    Probe* c = AddTopLevel(pm, &parent, 3, CRect(100, 0, 150, 50));
    Probe* hidden = AddTopLevel(pm, &parent, 4, CRect(150, 0, 200, 50));
    Probe* disabled = AddTopLevel(pm, &parent, 5, CRect(200, 0, 250, 50));
    // The hidden and the disabled control are tab stops too, so only their state can be the reason
    // they are skipped. For b it is the reverse: visible and enabled, but not a tab stop.
    for (Probe* p : {a, c, hidden, disabled})
        p->SetTabStop(TRUE);
    b->SetTabStop(FALSE);
    hidden->SetVisible(FALSE, FALSE);
    disabled->SetEnabled(FALSE);

    const HWND hWnd = host.GetSafeHwnd();
    // Posts a modifier state, a Tab press and a request to record the focus, in that order. They
    // are posted because a sent message bypasses the message loop, and with it
    // PreTranslateMessage, where Tab is handled.
    auto tab = [&](WPARAM keys) {
        PostMessageW(hWnd, WM_HOLD_KEYS, keys, 0);
        PostMessageW(hWnd, WM_KEYDOWN, VK_TAB, 0x000F0001);
        PostMessageW(hWnd, WM_RECORD_FOCUS, 0, 0);
    };
    tab(0);
    tab(0);
    tab(0); // wraps around
    tab(1); // Shift+Tab
    tab(1);
    tab(2); // Ctrl+Tab: nothing
    tab(3); // Alt+Tab: nothing
    PostMessageW(hWnd, WM_HOLD_KEYS, 0, 0);
    PostMessageW(hWnd, WM_CLOSE, 0, 0);
    SetTimer(hWnd, 1, 10000, CloseStuckWindow);

    // WM_HOLD_KEYS overwrites the whole keyboard table of this thread, so it is saved before the
    // loop and put back afterwards for the tests that follow.
    BYTE saved[256];
    GetKeyboardState(saved);
    host.ShowModal();
    SetKeyboardState(saved);

    // From no focus, Tab goes to a, then c, then wraps to a. Shift+Tab wraps back to c and then
    // returns to a. Ctrl+Tab and Alt+Tab leave it at a, which gives the last two entries.
    const std::vector<DUI::MControl*> expected = {a, c, a, c, a, a, a};
    EXPECT_EQ(host.record, expected);
}

TEST(Input_Tab, TabIsConsumedOnlyWhenTheFocusMoves) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* only = window.Add(1, CRect(0, 0, 50, 50));
    only->SetTabStop(TRUE);
    // Clears the modifiers for the whole test, so a key that happens to be held on the machine
    // cannot turn this Tab into another combination.
    HeldKeys none({});
    MSG tab = {window.hwnd(), WM_KEYDOWN, VK_TAB, 0x000F0001, 0, {0, 0}};

    EXPECT_TRUE(pm.PreTranslateMessage(&tab));
    EXPECT_EQ(pm.GetFocusControl(), only);
    EXPECT_FALSE(pm.PreTranslateMessage(&tab)); // the only focusable control already has the focus
    EXPECT_EQ(pm.GetFocusControl(), only);

    // A focus control that is not top-level (a child inside a container): Tab drops the focus.
    Probe* child = only->AddChild(7, CRect(0, 0, 10, 10));
    // Losing the focus counts as a change, so the Tab is consumed although the tab stop does not
    // receive the focus in the same step.
    pm.SetFocusControl(child);
    EXPECT_TRUE(pm.PreTranslateMessage(&tab));
    EXPECT_EQ(pm.GetFocusControl(), nullptr);
    EXPECT_FALSE(pm.PreTranslateMessage(nullptr));
}

TEST(Input_Tab, SetFocusControlTellsOldAndNewControl) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* a = window.Add(1, CRect(0, 0, 50, 50));
    Probe* b = window.Add(2, CRect(50, 0, 100, 50));
    pm.SetFocusControl(a);
    pm.SetFocusControl(a); // no change, nobody is told
    pm.SetFocusControl(b);
    // The two events are one gain and one loss, so the repeated call added nothing. Indexing into
    // events works here because no mouse or key message is sent and only focus events are
    // recorded.
    ASSERT_EQ(a->Count(Event::Focus), 2);
    EXPECT_EQ(a->events[0].a, TRUE);
    EXPECT_EQ(a->events[1].a, FALSE);
    ASSERT_EQ(b->Count(Event::Focus), 1);
    EXPECT_EQ(b->Last(Event::Focus)->a, TRUE);
    EXPECT_TRUE(b->IsFocusControl());
    pm.SetFocusControl(nullptr);
    EXPECT_EQ(pm.GetFocusControl(), nullptr);
    EXPECT_EQ(b->Last(Event::Focus)->a, FALSE);
}

TEST(Input_Tooltip, HoveringAControlShowsItsTooltipText) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* a = window.Add(1, CRect(10, 10, 100, 100));
    Probe* b = window.Add(2, CRect(150, 10, 250, 100));
    Probe* silent = window.Add(3, CRect(10, 120, 100, 190));
    a->SetTooltip(L"Alpha tip");
    b->SetTooltip(L"Beta tip");
    silent->SetTooltip(nullptr);
    EXPECT_TRUE(silent->GetTooltip().IsEmpty());

    // The point is on the left edge of the silent control, which still counts as inside. Hovering
    // it creates no tooltip window; the first text to show does that.
    window.Move(10, 150); // a control without a text asks nothing
    EXPECT_EQ(pm.GetTooltipWindow(), nullptr);

    window.Move(20, 20);
    HWND tip = pm.GetTooltipWindow();
    ASSERT_NE(tip, nullptr);
    wchar_t className[64] = {};
    GetClassNameW(tip, className, 64);
    EXPECT_STREQ(className, L"tooltips_class32");
    EXPECT_EQ(GetWindow(tip, GW_OWNER), window.hwnd());
    EXPECT_EQ(TooltipText(pm), L"Alpha tip");
    EXPECT_EQ(pm.GetTooltipCtrlID(), 1);

    window.Move(200, 50);
    EXPECT_EQ(TooltipText(pm), L"Beta tip");
    EXPECT_EQ(pm.GetTooltipCtrlID(), 2);
    EXPECT_EQ(pm.GetTooltipWindow(), tip); // one tooltip window per manager

    window.Move(280, 150); // over nothing
    // An empty string here means that the window still exists with its text cleared, since
    // TooltipText returns a different marker when there is no window.
    EXPECT_EQ(TooltipText(pm), L"");
    EXPECT_EQ(pm.GetTooltipCtrlID(), 0);
}

TEST(Input_Tooltip, ShownAtOnceByTheControlAndClearedAgain) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    pm.SetTooltip(L"", CRect());
    pm.SetTooltip(nullptr, CRect());
    EXPECT_EQ(pm.GetTooltipWindow(), nullptr); // an empty text before any tooltip does nothing

    Probe* probe = window.Add(7, CRect(10, 10, 100, 100));
    probe->SetTooltip(CString(L"Now"), CRect(10, 10, 100, 100));
    EXPECT_EQ(TooltipText(pm), L"Now");
    EXPECT_EQ(pm.GetTooltipCtrlID(), 7);
    EXPECT_TRUE(probe->GetTooltip().IsEmpty()); // shown, not stored
    probe->ClearTooltip();
    EXPECT_EQ(TooltipText(pm), L"");
    EXPECT_EQ(pm.GetTooltipCtrlID(), 0);
}

TEST(Input_Leave, LeavingTheWindowClearsTheHoverUnlessPressed) {
    Window window;
    Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
    window.Move(20, 20);
    SendMessageW(window.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(window.pm().GetHoverControl(), nullptr);
    EXPECT_EQ(probe->Last(Event::Move)->pt, CPoint(-1, -1));

    window.Move(20, 20);
    window.Down(20, 20);
    // While the button is down, leaving the window does not end the press. The probe stays
    // hovered, so the release inside it still produces the click.
    SendMessageW(window.hwnd(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(window.pm().GetHoverControl(), probe);
    window.Up(20, 20);
    EXPECT_EQ(window.parent.notes.back(), Note(1, DUI::MNC_CLICKED));
}

TEST(Input_Leave, DeactivationReleasesAPressedControlWithoutAClick) {
    Window window;
    Probe* probe = window.Add(1, CRect(10, 10, 100, 100));
    window.Move(20, 20);
    window.Down(20, 20);
    SendMessageW(window.hwnd(), WM_NCACTIVATE, FALSE, 0);
    ASSERT_EQ(probe->Count(Event::Up), 1);
    // The manager makes up a release at (-1, -1), a point outside the probe's rectangle. The probe
    // thus resets its pressed state but reports no click, and the single notification counted
    // below is the press.
    EXPECT_EQ(probe->Last(Event::Up)->pt, CPoint(-1, -1));
    EXPECT_FALSE(probe->pressed);
    EXPECT_EQ(window.pm().GetHoverControl(), nullptr);
    EXPECT_FALSE(window.pm().IsCaptured());
    EXPECT_EQ(window.parent.notes.size(), 1u);

    // Not pressed: the hover control is told that the mouse left it.
    window.Move(20, 20);
    SendMessageW(window.hwnd(), WM_NCACTIVATE, FALSE, 0);
    EXPECT_EQ(probe->Last(Event::Move)->pt, CPoint(-1, -1));
    EXPECT_EQ(window.pm().GetHoverControl(), nullptr);
}

TEST(Input_Bubble, BubbleIsMadeOnFirstUseAndHiddenOnlyByItsOwner) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    EXPECT_FALSE(pm.ShowAirBladder(TRUE, 7)); // no bubble yet
    EXPECT_EQ(pm.GetAirBladder(), nullptr);

    EXPECT_EQ(pm.SetAirBladderMsg(L"Saved", POINT{40, 40}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW), 1);
    DUI::MAirBladder* bubble = pm.GetAirBladder();
    ASSERT_NE(bubble, nullptr);
    HWND hBubble = bubble->GetSafeHwnd();
    ASSERT_TRUE(IsWindow(hBubble));
    wchar_t title[64] = {};
    GetWindowTextW(hBubble, title, 64);
    EXPECT_STREQ(title, L"AirBladder Window");
    // For a pop-up window GetParent returns the owner, so this also holds if the bubble is not a
    // child window.
    EXPECT_EQ(GetParent(hBubble), window.hwnd());
    EXPECT_EQ(bubble->GetText(), CString(L"Saved"));

    // The same object is used again.
    pm.SetAirBladderMsg(L"Again", POINT{40, 40}, AIRBLADDER_TYPE_STAY, AIRBLADDER_MODE_BELOW);
    EXPECT_EQ(pm.GetAirBladder(), bubble);

    // Showing the bubble with id 7 makes that control its owner. A hide request from 5 is then
    // refused, while one from 7, or one with id 0, succeeds.
    pm.ShowAirBladder(TRUE, 7);
    EXPECT_TRUE(IsWindowVisible(hBubble));
    EXPECT_FALSE(pm.ShowAirBladder(FALSE, 5)); // another control may not hide it
    EXPECT_TRUE(IsWindowVisible(hBubble));
    pm.ShowAirBladder(FALSE, 7);
    EXPECT_FALSE(IsWindowVisible(hBubble));
    pm.ShowAirBladder(TRUE, 7);
    pm.ShowAirBladder(FALSE, 0); // no owner: always allowed
    EXPECT_FALSE(IsWindowVisible(hBubble));
}

// Removing a control drops every reference the routing holds to it: the probe's memory is poisoned on
// delete, so any later call into it crashes the test.
TEST(Input_Cleanup, RemovedHoverAndFocusControlIsNeverTouchedAgain) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* gone = window.Add(1, CRect(10, 10, 100, 100));
    Probe* stays = window.Add(2, CRect(150, 10, 250, 100));
    gone->SetTooltip(L"Going");
    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20);
    // These checks make sure that the manager refers to the probe in all three roles before it is
    // removed. Otherwise the checks after the removal would prove nothing.
    ASSERT_EQ(pm.GetHoverControl(), gone);
    ASSERT_EQ(pm.GetFocusControl(), gone);
    ASSERT_EQ(pm.GetTooltipCtrlID(), 1);

    pm.RemoveControl(gone);
    EXPECT_EQ(pm.GetHoverControl(), nullptr);
    EXPECT_EQ(pm.GetFocusControl(), nullptr);
    EXPECT_EQ(pm.GetTooltipCtrlID(), 0);

    // The point lies where the removed control was, and the messages go through each route that
    // could still hold the old pointer: move, press, key, wheel, leave and deactivation.
    window.Move(30, 30);
    window.Down(30, 30);
    window.Up(30, 30);
    SendMessageW(window.hwnd(), WM_KEYDOWN, 'A', 1);
    window.Wheel(-120, 30, 30);
    SendMessageW(window.hwnd(), WM_MOUSELEAVE, 0, 0);
    SendMessageW(window.hwnd(), WM_NCACTIVATE, FALSE, 0);
    window.Move(200, 50);
    EXPECT_EQ(pm.GetHoverControl(), stays);
    // The key was sent when nothing was hovered, so it went to the remaining control as the first
    // one to take it.
    EXPECT_EQ(stays->Count(Event::Key), 1);
}

TEST(Input_Cleanup, ControlRemovedWhilePressedLeavesNoStalePress) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* gone = window.Add(1, CRect(10, 10, 100, 100));
    Probe* stays = window.Add(2, CRect(150, 10, 250, 100));
    window.Move(20, 20);
    window.Down(20, 20);
    pm.RemoveControl(gone);
    // The button is still down as far as the messages tell, although the pressed control is gone.
    // The release must end the capture all the same, so that the next plain move can hover the
    // other control.
    window.Move(200, 50, MK_LBUTTON);
    window.Up(200, 50);
    EXPECT_FALSE(pm.IsCaptured());
    window.Move(200, 50);
    EXPECT_EQ(pm.GetHoverControl(), stays);
}

TEST(Input_Cleanup, RemovedHotAndFocusedChildIsNeverTouchedAgain) {
    Window window;
    DUI::PaintManager& pm = window.pm();
    Probe* container = window.Add(10, CRect(0, 0, 300, 200));
    container->keyAnswer = FALSE;
    Probe* gone = container->AddChild(1, CRect(10, 10, 100, 100));
    Probe* stays = container->AddChild(2, CRect(150, 10, 250, 100));
    // The child answers moves with TRUE and has its focus flag set before the click. The
    // assertions below confirm that it became both the container's hot control and the manager's
    // focus control.
    gone->moveAnswer = TRUE;
    gone->SetFocusedFlag(TRUE);
    window.Move(20, 20);
    window.Down(20, 20);
    window.Up(20, 20);
    ASSERT_EQ(container->GetHotControl(), gone);
    ASSERT_EQ(pm.GetFocusControl(), gone);

    // The child is removed through its container and not through the manager, yet the manager's
    // focus must be dropped too, along with the container's own hot control.
    container->RemoveControl(gone);
    EXPECT_EQ(container->GetHotControl(), nullptr);
    EXPECT_EQ(pm.GetFocusControl(), nullptr);

    window.Move(30, 30);
    window.Send(WM_LBUTTONDBLCLK, 30, 30, MK_LBUTTON);
    window.Down(30, 30);
    window.Up(30, 30);
    SendMessageW(window.hwnd(), WM_KEYDOWN, 'A', 1);
    window.Wheel(-120, 30, 30);
    // The tick is called directly on the container, so that the timer path is covered besides the
    // messages sent above.
    EXPECT_EQ(container->OnTimer(), TRUE);
    window.Move(200, 50);
    EXPECT_EQ(stays->Count(Event::Key), 1);
}
