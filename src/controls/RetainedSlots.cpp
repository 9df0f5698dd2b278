#include "controls/RetainedSlots.h"

#include <climits>

#include "MRender.h"

namespace DUI {

namespace {

int SlotWidth(const MControl& control, int slotWidth) {
    return slotWidth > 0 ? slotWidth : control.GetRect().Width();
}

} // namespace

bool PrepareSlots(MControl& control, HDC& target, int count, int slotWidth) {
    const CRect rc = control.GetRect();
    const int w = SlotWidth(control, slotWidth);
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

CRect SlotRect(const MControl& control, int slot, int slotWidth) {
    const int w = SlotWidth(control, slotWidth);
    const int x = slot * w;
    return CRect(x, 0, x + w, control.GetRect().Height());
}

void ShowSlot(MControl& control, HDC& target, int slot, int slotWidth) {
    HDC mem = control.GetMemDC();
    if (!mem)
        return;
    const CRect rc = control.GetRect();
    const int w = SlotWidth(control, slotWidth);
    MRender::BitBlt(target, rc.left, rc.top, w, rc.Height(), mem, slot * w, 0);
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
    g.DrawImage(strip, Gdiplus::Rect(dst.left, dst.top, dst.Width(), dst.Height()), index * frameWidth, 0,
                frameWidth, frameHeight, Gdiplus::UnitPixel);
}

void DrawStripSlots(Gdiplus::Graphics& g, const MControl& control, Gdiplus::Image* strip, int frameWidth,
                    int frameHeight, int count, int margin, int slotWidth) {
    if (!strip || frameWidth <= 0 || frameHeight <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const CRect slot = SlotRect(control, i, slotWidth);
        if (margin < 0)
            DrawStripFrame(g, strip, frameWidth, frameHeight, i, slot.left, slot.top);
        else
            MRender::DrawImageFrame(g, strip, slot, i * frameWidth, 0, frameWidth, frameHeight, margin);
    }
}

} // namespace DUI
