#include "controls/RetainedSlots.h"

#include <climits>
#include <memory>

#include "MRender.h"

namespace DUI {

bool PrepareSlots(MControl& control, HDC& target, int count) {
    const CRect rc = control.GetRect();
    const int w = rc.Width();
    const int h = rc.Height();
    const long long total = static_cast<long long>(w) * count;
    if (w <= 0 || h <= 0 || count < 1 || total > INT_MAX) {
        control.UpdateMemDC(target, 0, 0);
        return false;
    }
    control.UpdateMemDC(target, static_cast<int>(total), h);
    HDC mem = control.GetMemDC();
    if (!mem)
        return false;
    for (int i = 0; i < count; ++i)
        MRender::BitBlt(mem, i * w, 0, w, h, target, rc.left, rc.top);
    return true;
}

CRect SlotRect(const MControl& control, int slot) {
    const CRect rc = control.GetRect();
    const int x = slot * rc.Width();
    return CRect(x, 0, x + rc.Width(), rc.Height());
}

void ShowSlot(MControl& control, HDC& target, int slot) {
    HDC mem = control.GetMemDC();
    if (!mem)
        return;
    const CRect rc = control.GetRect();
    MRender::BitBlt(target, rc.left, rc.top, rc.Width(), rc.Height(), mem, slot * rc.Width(), 0);
}

void DrawStripFrame(Gdiplus::Graphics& g, Gdiplus::Image* strip, int frameWidth, int frameHeight, int index,
                    int x, int y) {
    if (!strip || frameWidth <= 0 || frameHeight <= 0)
        return;
    g.DrawImage(strip, Gdiplus::Rect(x, y, frameWidth, frameHeight), index * frameWidth, 0, frameWidth,
                frameHeight, Gdiplus::UnitPixel);
}

void DrawStripFrameStretched(Gdiplus::Graphics& g, Gdiplus::Image* strip, int frameWidth, int frameHeight,
                             int index, const CRect& dst) {
    if (!strip || frameWidth <= 0 || frameHeight <= 0 || dst.IsRectEmpty())
        return;
    // The frame on its own, so that the edges of the stretch clamp to it and do not blend in the
    // neighbouring frames (GDI+ samples beyond the source rectangle when it scales).
    std::unique_ptr<Gdiplus::Bitmap> frame;
    if (strip->GetType() == Gdiplus::ImageTypeBitmap)
        frame.reset(static_cast<Gdiplus::Bitmap*>(strip)->Clone(index * frameWidth, 0, frameWidth, frameHeight,
                                                                 PixelFormat32bppARGB));
    const bool alone = frame && frame->GetLastStatus() == Gdiplus::Ok;
    Gdiplus::ImageAttributes attributes;
    attributes.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    g.DrawImage(alone ? frame.get() : strip, Gdiplus::Rect(dst.left, dst.top, dst.Width(), dst.Height()),
                alone ? 0 : index * frameWidth, 0, frameWidth, frameHeight, Gdiplus::UnitPixel, &attributes);
}

void DrawStripSlots(Gdiplus::Graphics& g, const MControl& control, Gdiplus::Image* strip, int frameWidth,
                    int frameHeight, int count, int margin) {
    if (!strip || frameWidth <= 0 || frameHeight <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const CRect slot = SlotRect(control, i);
        if (margin < 0)
            DrawStripFrame(g, strip, frameWidth, frameHeight, i, slot.left, slot.top);
        else
            MRender::DrawImageFrame(g, strip, slot, i * frameWidth, 0, frameWidth, frameHeight, margin);
    }
}

} // namespace DUI
