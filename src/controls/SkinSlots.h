#pragma once

// Retained drawing of a skinned control whose state frames sit side by side in its memory bitmap.

#include <windows.h>
#include <gdiplus.h>

#include "MGeometry.h"

namespace DUI {

// Fills nSlots slots of rc's size, side by side from x = 0 in mem, each with what lies under rc on target
// and then, when image is not null, with frame i of the image (frames frameWidth x frameHeight side by side)
// drawn over slot i as a nine-grid of corner nCorner.
void RenderSkinSlots(HDC target, HDC mem, const CRect& rc, int nSlots, Gdiplus::Image* image, int frameWidth,
                     int frameHeight, int nCorner);

// Copies slot nSlot of mem to rc on target.
void CopySkinSlot(HDC target, HDC mem, const CRect& rc, int nSlot);

} // namespace DUI
