// Every operation below is single precision and in the written order: the pickers' colours depend on the
// exact rounding (the build uses SSE arithmetic, never x87 or fast-math).
#include "MColorConvert.h"

namespace DUI {

namespace {

const float kOneThird = 1.0f / 3.0f;  // 0.33333334
const float kTwoThirds = 2.0f / 3.0f; // 0.6666667

// The fraction is cut off, not rounded: 0.5 gives 127 from 127.5, and 1.0 gives 255.
BYTE Channel(float value) {
    return static_cast<BYTE>(static_cast<int>(value * 255.0f) & 0xFF);
}

} // namespace

float HueToRgb(float p, float q, float h) {
    // HslToRgb passes a hue shifted by a third either way, so a single wrap is enough: hue 0.9
    // arrives as 1.2333 for red and becomes 0.2333.
    if (h < 0.0f)
        h += 1.0f;
    if (h > 1.0f)
        h -= 1.0f;
    if (6.0f * h < 1.0f)
        return ((q - p) * 6.0f) * h + p;
    if (2.0f * h < 1.0f)
        return q;
    if (3.0f * h < 2.0f)
        return ((kTwoThirds - h) * (q - p)) * 6.0f + p;
    return p;
}

COLORREF HslToRgb(float h, float s, float l) {
    // Without saturation the hue has no effect and the lightness alone sets the grey level.
    if (s == 0.0f) {
        const BYTE v = Channel(l);
        return RGB(v, v, v);
    }
    const float q = l < 0.5f ? (1.0f + s) * l : (s + l) - s * l;
    const float p = 2.0f * l - q;
    const BYTE r = Channel(HueToRgb(p, q, h + kOneThird));
    const BYTE g = Channel(HueToRgb(p, q, h));
    const BYTE b = Channel(HueToRgb(p, q, h - kOneThird));
    return RGB(r, g, b);
}

void RgbToHsl(COLORREF color, float& h, float& s, float& l) {
    const float r = GetRValue(color) / 255.0f;
    const float g = GetGValue(color) / 255.0f;
    const float b = GetBValue(color) / 255.0f;
    float min = r < g ? r : g;
    if (b < min)
        min = b;
    float max = r > g ? r : g;
    if (b > max)
        max = b;
    const float delta = max - min;
    l = (max + min) * 0.5f;
    // Grey has no hue, and leaving here keeps the divisions by delta below from dividing by zero.
    if (delta == 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = l < 0.5f ? delta / (max + min) : delta / (2.0f - max - min);
    // For pure green delta is 1, so dr and db are both 1/6 + 1/2 = 0.6667 and the hue becomes 1/3
    // + dr - db = 0.3333.
    const float dr = ((max - r) / 6.0f + delta * 0.5f) / delta;
    const float dg = ((max - g) / 6.0f + delta * 0.5f) / delta;
    const float db = ((max - b) / 6.0f + delta * 0.5f) / delta;
    if (r == max)
        h = db - dg;
    else if (g == max)
        h = kOneThird + dr - db;
    else
        h = kTwoThirds + dg - dr;
    if (h < 0.0f)
        h += 1.0f;
    if (h > 1.0f)
        h -= 1.0f;
}

} // namespace DUI
