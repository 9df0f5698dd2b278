#pragma once

// Pieces shared by the drawn faces of the lists family (combo boxes, the colour swatch, menu rows): the
// retained strip of state frames, the state change with its repaint rule, and the title painter.

#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"
#include "MString.h"
#include "controls/TitlePainter.h"

namespace DUI {

// Makes the control's retained bitmap `frames` slots wide, each slot the control's size and holding a copy
// of what lies under the control in the target. Returns the bitmap's DC, or null when there is nothing to
// draw into (an empty rectangle, or a bitmap that cannot be made).
HDC PrepareStateFrames(MControl& control, HDC& target, int frames);

// Copies slot k of the retained bitmap to the control's place on the target.
void ShowStateFrame(MControl& control, HDC& target, int k);

// Sets a face state. A change asks the parent for a repaint without re-render while the control is
// visible; TRUE when the state changed.
BOOL ChangeFaceState(MControl& control, int& state, int next);

// The GDI+ font and layout of a drawn title.
struct TitleFont {
    Gdiplus::FontFamily* family; // null draws nothing
    float size;                  // pixels
    int style;                   // Gdiplus::FontStyle
    Gdiplus::TextRenderingHint hint;
    Gdiplus::StringAlignment align;
    Gdiplus::StringAlignment lineAlign;
    INT formatFlags;
};

// Draws text into layout with the font; nothing for an empty text or a missing family.
void DrawTitleText(Gdiplus::Graphics& g, const TitleFont& font, const CString& text,
                   const Gdiplus::RectF& layout, Gdiplus::Color color);

// The COLORREF of an ARGB colour (alpha dropped).
inline COLORREF ToColorRef(Gdiplus::Color color) {
    return ArgbToColorRef(color);
}

// The GDI+ alignment of a DT_ horizontal code (0 near, 1 centre, 2 far) or vertical code (0 near, 4 centre,
// 8 far); other codes give `otherwise`.
Gdiplus::StringAlignment AlignmentOf(UINT code, bool vertical, Gdiplus::StringAlignment otherwise);

} // namespace DUI
