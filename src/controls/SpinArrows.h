#pragma once

// The arrow buttons and the wrapping step shared by the two spin boxes.

#include "MPanel.h"

namespace DUI {

enum : UINT {
    kSpinUpId = 30,
    kSpinDownId = 31,
};

// Makes the two image-button arrows as children of the panel (ids 30 and 31, four-frame skins), visible and
// in the given enabled state; null where the factory gives none.
void CreateSpinArrows(MPanel& panel, BOOL bEnabled, MControl*& up, MControl*& down);

// One step: up above the maximum wraps to the minimum, down below the minimum to the maximum.
int SpinStep(int value, int minValue, int maxValue, bool up);

// Gives each arrow the enabled state where it differs (each asks for its own re-render).
void EnableSpinArrows(MControl* up, MControl* down, BOOL bEnabled);

// The arrows' frame size, from the up arrow's skin (0 x 0 without one).
CSize SpinArrowSize(MControl* up);

} // namespace DUI
