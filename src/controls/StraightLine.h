#pragma once

#include <windows.h>
#include <gdiplus.h>

namespace DUI {

// An axis-aligned line (x1 == x2 or y1 == y2) of the given width, filled where a pen would draw it.
void FillStraightLine(Gdiplus::Graphics& g, const Gdiplus::Color& color, float width, float x1, float y1,
                      float x2, float y2);

} // namespace DUI
