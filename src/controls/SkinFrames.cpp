/*
 * Renders the state frames of a skinned control side by side into its retained bitmap, then shows
 * one of them by a blit. RenderSkinFrames must have succeeded with the same width and height
 * before ShowSkinFrame, which finds a frame at frame * width. MakeControlFont is separate and
 * builds the font for a face.
 */
#include "SkinFrames.h"

#include "MRender.h"

namespace DUI {

BOOL RenderSkinFrames(MControl& control, HDC& target, const CRect& rcTarget, int width, int height,
                      int frames, Gdiplus::Image* image, int frameWidth, int frameHeight, int corner,
                      const SkinFrameOverlay& overlay) {
    if (width <= 0 || height <= 0 || frames <= 0)
        return FALSE;
    control.UpdateMemDC(target, width * frames, height);
    HDC mem = control.GetMemDC();
    if (!mem)
        return FALSE;
    Gdiplus::Graphics g(mem);
    for (int i = 0; i < frames; ++i) {
        const CRect rcFrame(i * width, 0, (i + 1) * width, height);
        // The background goes in first, since the skin and the overlay blend over it; without an
        // image the frame is background and overlay alone.
        MRender::BitBlt(mem, rcFrame.left, 0, width, height, target, rcTarget.left, rcTarget.top);
        if (image)
            MRender::DrawImageFrame(g, image, rcFrame, i * frameWidth, 0, frameWidth, frameHeight, corner);
        if (overlay)
            overlay(g, i, rcFrame);
    }
    return TRUE;
}

void ShowSkinFrame(MControl& control, HDC& target, const CRect& rcTarget, int width, int height, int frame) {
    HDC mem = control.GetMemDC();
    if (!mem || width <= 0 || height <= 0)
        return;
    MRender::BitBlt(target, rcTarget.left, rcTarget.top, width, height, mem, frame * width, 0);
}

std::unique_ptr<Gdiplus::Font> MakeControlFont(MControlFont& control, const wchar_t* face, float px,
                                               int style) {
    std::unique_ptr<Gdiplus::Font> font;
    if (Gdiplus::FontFamily* family = control.GetFontFamily(face))
        font.reset(new Gdiplus::Font(family, px, style, Gdiplus::UnitPixel));
    // Reached both when the control has no such family and when the family could not give a usable
    // font, for instance in this style.
    if (!font || font->GetLastStatus() != Gdiplus::Ok)
        font.reset(new Gdiplus::Font(face, px, style, Gdiplus::UnitPixel));
    if (font->GetLastStatus() != Gdiplus::Ok)
        font.reset();
    return font;
}

} // namespace DUI
