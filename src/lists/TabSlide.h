#pragma once

// The two pages of a running tab slide, each drawn once at the slide's first paint into a bitmap in the
// coordinates of the host window (as wide as the control's right edge and as high as its bottom edge).
#include <windows.h>

#include "GdiHandles.h"

namespace DUI {

struct TabSlideFrames {
    TabSlideFrames(HDC reference, int cx, int cy)
        : oldPage(reference, cx, cy), newPage(reference, cx, cy), prevIndex(-1), nextIndex(-1) {}

    MemoryDC oldPage;
    MemoryDC newPage;
    int prevIndex; // the tabs whose pages these are
    int nextIndex;
};

} // namespace DUI
