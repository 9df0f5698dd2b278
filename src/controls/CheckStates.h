#pragma once

// The state machine of the check and radio boxes. The base states are the push buttons' (0 normal, 1 hover,
// 2 pressed, 3 disabled); a box with eight slots adds 4 while its check is set, a four-slot selectable
// button shows 2 (selected) while checked and enabled.
#include <windows.h>

#include "controls/PushStates.h"

namespace DUI {

struct CheckStates {
    static int Of(int base, BOOL check, bool eightSlots) {
        if (eightSlots)
            return check ? base + 4 : base;
        return check && base != kPushDisabled ? static_cast<int>(kPushPressed) : base;
    }
    // A move while enabled and not pressed: hover inside, normal outside. TRUE when the state changed.
    static bool Move(int& state, BOOL enabled, BOOL pressed, BOOL check, bool inside, bool eightSlots) {
        if (!enabled || pressed)
            return false;
        return PushStates::Set(state, Of(inside ? kPushHover : kPushNormal, check, eightSlots));
    }
    // A press inside while enabled: the state becomes pressed (with the check's offset); `changed` tells
    // whether it was already. FALSE when the press is not taken.
    static bool Press(int& state, BOOL enabled, bool inside, BOOL check, bool eightSlots, bool& changed) {
        changed = false;
        if (!enabled || !inside)
            return false;
        changed = PushStates::Set(state, Of(kPushPressed, check, eightSlots));
        return true;
    }
    // The state after a release with the (new) check.
    static int AfterRelease(BOOL check, bool inside, bool eightSlots) {
        return Of(inside ? kPushHover : kPushNormal, check, eightSlots);
    }
    static int ForEnabled(BOOL enabled, BOOL check, bool eightSlots) {
        return Of(PushStates::ForEnabled(enabled), check, eightSlots);
    }
    // Stores a new check (any non-zero value is TRUE) and the normal state that goes with it; tells what
    // changed, so that the caller resets its group or repaints only then.
    struct Change {
        bool check;
        bool state;
    };
    static Change Store(BOOL& stored, int& state, int check, bool eightSlots) {
        const BOOL value = check ? TRUE : FALSE;
        const bool checkChanged = value != stored;
        stored = value;
        return {checkChanged, PushStates::Set(state, Of(kPushNormal, value, eightSlots))};
    }
};

} // namespace DUI

namespace DUI {

// The input steps of an eight-state box (radio or check box), on references to its fields. Each answers
// whether the state changed; the control repaints and notifies around them.
struct BoxInput {
    int& state;
    BOOL& check;
    BOOL& pressed;
    BOOL& focus;

    bool Move(BOOL enabled, bool inside) {
        return CheckStates::Move(state, enabled, pressed, check, inside, true);
    }
    // A press inside while enabled marks the box pressed; pressing a checked box gives it the Space key.
    bool Press(BOOL enabled, bool inside) {
        bool changed = false;
        if (!CheckStates::Press(state, enabled, inside, check, true, changed))
            return false;
        pressed = TRUE;
        if (check)
            focus = TRUE;
        return changed;
    }
    // A release while enabled: `click` tells whether it completes a press inside; the state follows the
    // check as it is after onClick ran.
    template <class OnClick> bool Release(BOOL enabled, bool inside, OnClick onClick) {
        const bool click = enabled && inside && pressed;
        pressed = FALSE;
        if (!enabled)
            return false;
        if (click)
            onClick();
        return PushStates::Set(state, CheckStates::AfterRelease(check, inside, true));
    }
    bool Enable(BOOL enabled) {
        return PushStates::Set(state, CheckStates::ForEnabled(enabled, check, true));
    }
};

} // namespace DUI
