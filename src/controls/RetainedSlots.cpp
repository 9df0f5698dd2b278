/*
 * Keeps the state pictures of a control as equal slots in its memory bitmap, so that a change of
 * state costs one blit. PrepareSlots sizes the bitmap and seeds the slots with the pixels under
 * the control, the caller draws over them at SlotRect, and ShowSlot copies one slot back. The
 * three calls must be given the same slotWidth, because slot positions are worked out anew from it
 * and stored nowhere. The strip functions put frames of an image into those slots.
 */
#include "controls/RetainedSlots.h"

#include <climits>

#include "MRender.h"

namespace DUI {

void CopyUnderIntoSlots(HDC target, HDC mem, const CRect& rc, int count) {
    if (!mem)
        return;
    // The target must still show what lies beneath the control: a picture of the control already
    // painted there would be copied into the slots and show through the transparent parts of the
    // frames.
    for (int i = 0; i < count; ++i)
        MRender::BitBlt(mem, i * rc.Width(), 0, rc.Width(), rc.Height(), target, rc.left, rc.top);
}

void CopySlotOut(HDC target, HDC mem, const CRect& rc, int slot) {
    if (!mem)
        return;
    MRender::BitBlt(target, rc.left, rc.top, rc.Width(), rc.Height(), mem, slot * rc.Width(), 0);
}

namespace {

int SlotWidth(const MControl& control, int slotWidth) {
    return slotWidth > 0 ? slotWidth : control.GetRect().Width();
}

} // namespace

bool PrepareSlots(MControl& control, HDC& target, int count, int slotWidth) {
    const CRect rc = control.GetRect();
    const int w = SlotWidth(control, slotWidth);
    const int h = rc.Height();
    // Multiplied in 64 bits so that the test below sees the true product: 70000 x 40000 is
    // 2800000000, more than an int holds.
    const long long total = static_cast<long long>(w) * count;
    if (w <= 0 || h <= 0 || count < 1 || total > INT_MAX) {
        control.UpdateMemDC(target, 0, 0);
        return false;
    }
    control.UpdateMemDC(target, static_cast<int>(total), h);
    HDC mem = control.GetMemDC();
    if (!mem)
        return false;
    // The width of this rectangle is also the distance between slots: a slotWidth of 20 in a
    // control 100 wide seeds slots at x = 0, 20 and 40 from its leftmost 20 pixels.
    CopyUnderIntoSlots(target, mem, CRect(rc.left, rc.top, rc.left + w, rc.bottom), count);
    return true;
}

CRect SlotRect(const MControl& control, int slot, int slotWidth) {
    const int w = SlotWidth(control, slotWidth);
    const int x = slot * w;
    return CRect(x, 0, x + w, control.GetRect().Height());
}

void ShowSlot(MControl& control, HDC& target, int slot, int slotWidth) {
    const CRect rc = control.GetRect();
    const int w = SlotWidth(control, slotWidth);
    CopySlotOut(target, control.GetMemDC(), CRect(rc.left, rc.top, rc.left + w, rc.bottom), slot);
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
    // A nine-grid without margins: the one stretch of the library that does not bleed at the edges.
    MRender::DrawImageFrame(g, strip, dst, index * frameWidth, 0, frameWidth, frameHeight, 0);
}

void DrawStripSlots(Gdiplus::Graphics& g, const MControl& control, Gdiplus::Image* strip, int frameWidth,
                    int frameHeight, int count, int margin, int slotWidth) {
    const CRect rc = control.GetRect();
    DrawStripSlots(g, CSize(SlotWidth(control, slotWidth), rc.Height()), strip, frameWidth, frameHeight, count,
                   margin);
}

void DrawStripSlots(Gdiplus::Graphics& g, CSize size, Gdiplus::Image* strip, int frameWidth, int frameHeight,
                    int count, int margin) {
    if (!strip || frameWidth <= 0 || frameHeight <= 0)
        return;
    for (int i = 0; i < count; ++i) {
        const CRect slot(i * size.cx, 0, (i + 1) * size.cx, size.cy);
        // Unscaled frames are not clipped to the slot, so with a negative margin the frame should
        // be no larger than the slot.
        if (margin < 0)
            DrawStripFrame(g, strip, frameWidth, frameHeight, i, slot.left, slot.top);
        else
            MRender::DrawImageFrame(g, strip, slot, i * frameWidth, 0, frameWidth, frameHeight, margin);
    }
}

} // namespace DUI
