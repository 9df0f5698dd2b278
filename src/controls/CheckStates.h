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
};

} // namespace DUI
