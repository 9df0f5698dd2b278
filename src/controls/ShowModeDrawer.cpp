/*
 * Lays one image frame over an area that starts at (0, 0), with look.mode choosing how. The normal
 * and tile modes copy pixels at their own size, while the others stretch through MRender. A mode
 * reads just its own fields of the look.
 */
#include "controls/ShowModeDrawer.h"

#include <algorithm>

#include "MRender.h"

namespace DUI {

void DrawInShowMode(Gdiplus::Graphics& g, Gdiplus::Image* image, int fw, int fh, int W, int H,
                    const ShowModeLook& look) {
    if (!image || fw <= 0 || fh <= 0 || W <= 0 || H <= 0)
        return;
    const CRect whole(0, 0, W, H);
    switch (look.mode) {
    case SHOW_MODE_NORMAL: {
        // Centring 40 pixels in 100 gives x = 30; an image 120 wide gives -10, so it overhangs
        // both sides equally.
        const int x = look.align == DT_LEFT ? 0 : look.align == DT_RIGHT ? W - fw : (W - fw) / 2;
        const int y = look.vAlign == DT_TOP ? 0 : look.vAlign == DT_BOTTOM ? H - fh : (H - fh) / 2;
        g.DrawImage(image, Gdiplus::Rect(x, y, fw, fh), 0, 0, fw, fh, Gdiplus::UnitPixel);
        break;
    }
    case SHOW_MODE_TILE:
        // The inclusive bound takes in a partial last column: W = 100 and fw = 40 give columns at
        // 0, 40 and 80, the last cut to 20. With W = 80 the third column has width 0 and is
        // skipped.
        for (int c = 0; c <= W / fw; ++c) {
            for (int r = 0; r <= H / fh; ++r) {
                const int x = c * fw;
                const int y = r * fh;
                const int w = std::min(fw, W - x);
                const int h = std::min(fh, H - y);
                if (w > 0 && h > 0)
                    g.DrawImage(image, Gdiplus::Rect(x, y, w, h), 0, 0, w, h, Gdiplus::UnitPixel);
            }
        }
        break;
    case SHOW_MODE_STRETCH:
        MRender::DrawImageFrame(g, image, whole, 0, 0, fw, fh, 0);
        break;
    case SHOW_MODE_FRAME:
        MRender::DrawImageFrame(g, image, whole, 0, 0, fw, fh, look.cornerSize);
        break;
    case SHOW_MODE_FRAME_MID:
        if (look.margins)
            MRender::DrawImageFrameMID(g, image, whole, 0, 0, fw, fh, look.margins[0], look.margins[1],
                                       look.margins[2], look.margins[3]);
        break;
    case SHOW_MODE_CUSTOM:
        // Here custom is the part of the image to take, not a place in the area.
        if (look.custom && !look.custom->IsRectEmpty())
            MRender::DrawImageFrame(g, image, whole, look.custom->left, look.custom->top,
                                    look.custom->Width(), look.custom->Height(), 0);
        break;
    default:
        break;
    }
}

} // namespace DUI
