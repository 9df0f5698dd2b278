#pragma once

// The four-state mouse machine of the push buttons: 0 normal, 1 hover, 2 pressed, 3 disabled. Each step
// takes the current state (written through StoreShared, so a tick on the timer thread reads it whole) and
// says what changed; the control decides the cursor, the notifications and the repaint around it.
#include <windows.h>

#include "controls/SharedFields.h"
#include "core/SystemCursors.h"

namespace DUI {

enum PushState : int {
    kPushNormal = 0,
    kPushHover = 1,
    kPushPressed = 2,
    kPushDisabled = 3,
};

struct PushStates {
    // A move while enabled and not pressed: hover inside, normal outside. TRUE when the state changed.
    static bool Move(int& state, BOOL enabled, bool inside) {
        if (!enabled || state == kPushPressed)
            return false;
        return Set(state, inside ? kPushHover : kPushNormal);
    }
    // A press: taken while enabled and inside, where the state becomes pressed. `changed` tells whether
    // it was pressed already.
    static bool Press(int& state, BOOL enabled, bool inside, bool& changed) {
        changed = false;
        if (!enabled || !inside)
            return false;
        changed = Set(state, kPushPressed);
        return true;
    }
    // A release while enabled: hover inside (a click when it was pressed), normal outside. TRUE when the
    // state changed.
    static bool Release(int& state, BOOL enabled, bool inside, bool& click) {
        click = false;
        if (!enabled)
            return false;
        click = inside && state == kPushPressed;
        return Set(state, inside ? kPushHover : kPushNormal);
    }
    // The state an enabling or disabling leaves.
    static int ForEnabled(BOOL enabled) { return enabled ? kPushNormal : kPushDisabled; }

    // The button's cursor: the hand is shown at once (unless it shows already); the arrow only becomes the
    // button's cursor, and the window's own cursor comes back with the next move outside the button.
    static void ShowCursor(HCURSOR& field, LPCWSTR id) {
        field = SystemCursor(id);
        if (id == IDC_HAND)
            ShowCursorShape(field);
    }

    static bool Set(int& state, int value) {
        if (state == value)
            return false;
        StoreShared(state, value);
        return true;
    }
};

} // namespace DUI
