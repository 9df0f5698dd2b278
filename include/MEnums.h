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

// How a picture is laid over its control: 0 frame 0 at its natural size, placed by the control's alignment;
// 1 tiled from the top-left corner; 2 stretched; 3 a nine-grid with the corner size given with the mode;
// 4 a nine-grid with four margins; 5 a custom source rectangle stretched (MPicture only). Other values draw
// no picture.
enum enumShowMode : int {
    SHOW_MODE_NORMAL = 0,
    SHOW_MODE_TILE = 1,
    SHOW_MODE_STRETCH = 2,
    SHOW_MODE_FRAME = 3,
    SHOW_MODE_FRAME_MID = 4,
    SHOW_MODE_CUSTOM = 5,
};

namespace DUI {

// The direction a CSliderPicture slides in: 1 left to right, 2 top to bottom, 3 right to left.
enum SLIDER_MODE : int {
    SLIDER_MODE_LEFT_TO_RIGHT = 1,
    SLIDER_MODE_TOP_TO_BOTTOM = 2,
    SLIDER_MODE_RIGHT_TO_LEFT = 3,
};

} // namespace DUI
