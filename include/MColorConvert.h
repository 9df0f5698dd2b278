#pragma once

#include <windows.h>

#include "VexilExport.h"

namespace DUI {

// Conversions between a COLORREF (red in the low byte) and hue, saturation and lightness from 0 to 1, used
// by the colour pickers. They are computed in single precision with SSE arithmetic, so a colour converts
// to the same value on every run and every machine; the top byte of an input is ignored and a result's is
// 0. Exported so that applications and tests reach the pickers' exact values.

// One channel (0 to 1) of the HSL to RGB step for the hue h (wrapped once into 0 .. 1).
VEXIL_API float HueToRgb(float p, float q, float h);
// A colour from hue, saturation and lightness; each channel is truncated, not rounded.
VEXIL_API COLORREF HslToRgb(float h, float s, float l);
// Hue, saturation and lightness of the colour's low 24 bits; a grey gives hue and saturation 0.
VEXIL_API void RgbToHsl(COLORREF color, float& h, float& s, float& l);

} // namespace DUI
