#pragma once

// The show-mode drawer of the picture controls (MPicture, CPhotoFrame, CSliderPicture): one image (frame
// fw x fh) laid over a W x H area from (0, 0) in one of the modes of enumShowMode.
#include <windows.h>
#include <gdiplus.h>

#include "MEnums.h"
#include "MGeometry.h"

namespace DUI {

struct ShowModeLook {
    enumShowMode mode;
    UINT align;          // mode 0: DT_LEFT, DT_CENTER, DT_RIGHT
    UINT vAlign;         // mode 0: DT_TOP, DT_VCENTER, DT_BOTTOM
    int cornerSize;      // mode 3
    const int* margins;  // mode 4: left, top, right, bottom
    const CRect* custom; // mode 5 (null: the mode draws nothing)
};

// Nothing for a null image, an empty frame or an unknown mode.
void DrawInShowMode(Gdiplus::Graphics& g, Gdiplus::Image* image, int fw, int fh, int W, int H,
                    const ShowModeLook& look);

} // namespace DUI
