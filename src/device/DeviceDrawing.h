#pragma once

// Drawing pieces shared by the device-configuration controls: the background copy into a retained bitmap,
// skin and file images, boxed GDI+ text, and the battery's level segments (the gauge control and the device
// list's carousel draw them by one rule).

#include <windows.h>
#include <gdiplus.h>

#include "MControl.h"
#include "MGeometry.h"
#include "controls/SkinImages.h"
#include "MString.h"
#include "controls/RetainedSlots.h"

namespace DUI {

// The retained drawing of a control of one picture: when the control's picture is stale it is made anew
// at the control's size over a copy of what lies under the control (render(memoryDC)); then it is copied to
// the target at the control's place.
template <class Render> void DrawRetained(MControl& control, HDC& target, Render render) {
    if (!control.GetUpdate()) {
        if (!PrepareSlots(control, target, 1))
            return;
        render(control.GetMemDC());
    }
    ShowSlot(control, target, 0);
}

Gdiplus::Image* LoadImageFile(const wchar_t* path);

// Size of an image; (0, 0) for none.
CSize ImageSize(Gdiplus::Image* image);

// Deletes *image and stores replacement (which may be null) with its size.
void ReplaceImage(Gdiplus::Image*& image, int& width, int& height, Gdiplus::Image* replacement);

// Text in a box with the given alignments and the graphics' rendering hint, on one line when noWrap (the
// lists' title painter). Nothing for an empty text or no family.
void DrawBoxText(Gdiplus::Graphics& g, const CString& text, Gdiplus::FontFamily* family, float pixelSize,
                 int style, const Gdiplus::RectF& box, Gdiplus::StringAlignment align,
                 Gdiplus::StringAlignment lineAlign, Gdiplus::Color color, bool noWrap = true);

// A veil of the colour at a constant opacity over rc of dc, blended with GDI so that the pixels keep the
// opacity they had (a GDI+ fill would leave pixels that GDI drew almost transparent on a layered host).
void DrawVeil(HDC dc, const CRect& rc, COLORREF color, BYTE opacity);

// The battery's level segments: the level-segment image holds four segments of width m = (image width -
// 6) / 4, 2 px apart from x = 4; the fourth is cut from 5 px left of its place. From level 75 on four are
// drawn, from 50 three, from 25 two; from 0 to 24 one red bar of a segment's size; below 0 nothing. origin
// is the shell's top-left corner; segment j lands at origin + (4 + j (m + 2), 4).
void DrawLevelSegments(Gdiplus::Graphics& g, Gdiplus::Image* segments, int level, Gdiplus::PointF origin);

} // namespace DUI
