#pragma once

// The eight-slot drawer of the radio and check boxes: in slot i, frame i of the box strip unscaled at the
// slot's left edge, centred vertically, and the title after it, in the normal colour, the checked colour
// (slots 4 to 6) or grey (the disabled slots 3 and 7).
#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"
#include "MString.h"

namespace DUI {

struct BoxLook {
    Gdiplus::Image* strip;
    int frameWidth;
    int frameHeight;
    CString title;
    // GDI+ title (useGdi false): the font family (null draws no title), pixel size, style and hint.
    Gdiplus::FontFamily* family;
    int fontSize;
    Gdiplus::FontStyle fontStyle;
    Gdiplus::TextRenderingHint hint;
    // GDI title (useGdi true) in this font.
    bool useGdi;
    HFONT gdiFont;
    UINT align;  // DT_LEFT, DT_CENTER, DT_RIGHT
    UINT vAlign; // DT_TOP, DT_VCENTER, DT_BOTTOM
    Gdiplus::Color normalInk;
    Gdiplus::Color checkedInk;
};

// Renders the eight slots when the retained bitmap is stale, then shows slot `shown`.
void DrawBoxSlots(MControl& control, HDC& hdc, const BoxLook& look, int shown);

} // namespace DUI
