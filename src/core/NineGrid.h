#pragma once

#include <windows.h>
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

} // namespace DUI
