#pragma once

#include <windows.h>

#include <cstdint>
#include <gdiplus.h>

#include "MGeometry.h"

namespace DUI {

// The nine-grid of MRender::DrawImageFrameMID without its centre piece: the eight border pieces in the same
// order, for a caller that knows the centre would leave every pixel as it was.
void DrawImageFrameBorder(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy,
                          int sw, int sh, int l, int t, int r, int b);

// Whether every pixel of the image within src (image coordinates, clipped to the image) has alpha 0; an
// empty rectangle is clear. False for a null image or one whose pixels cannot be read.
bool IsClearImageRect(Gdiplus::Image* image, const CRect& src);

// Whether every pixel of the image within src (which must lie inside the image, not empty) is the same;
// argb then holds it. False for a null image or one whose pixels cannot be read.
bool IsUniformImageRect(Gdiplus::Image* image, const CRect& src, uint32_t& argb);

} // namespace DUI
