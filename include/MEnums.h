#pragma once

// Global enumerations shared by the window classes and the paint manager.

// How a window draws its back image: 0 at its natural size from the client origin, 1 as a nine-grid
// frame over the whole client area with the corner size given beside the mode; other values draw nothing.
enum enumBackMode : int {
    BACK_MODE_NORMAL = 0,
    BACK_MODE_FRAME = 1,
};

// Kind of a speech-bubble tip: AIRBLADDER_TYPE_STAY stays until hidden; every other kind hides after 5000 ms.
enum AIRBLADDER_TYPE : int {
    AIRBLADDER_TYPE_DEFAULT = 1,
    AIRBLADDER_TYPE_STAY = 4,
    AIRBLADDER_TYPE_BUTTON = 5,
};

// Placement of a speech bubble relative to its anchor point.
enum AIRBLADDER_MODE : int {
    AIRBLADDER_MODE_NONE = 0,
    AIRBLADDER_MODE_RIGHT_BELOW = 1,
    AIRBLADDER_MODE_LEFT = 2,
    AIRBLADDER_MODE_BELOW = 3,
    AIRBLADDER_MODE_ABOVE = 4,
    AIRBLADDER_MODE_RIGHT_RAISED = 5,
};
