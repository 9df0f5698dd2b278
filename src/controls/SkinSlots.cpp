/*
 * Fills the state slots of a skinned control and copies one out.
 */
#include "SkinSlots.h"

#include "controls/RetainedSlots.h"

namespace DUI {

// Both forward to the one slot drawer of controls/RetainedSlots.h.
void RenderSkinSlots(HDC target, HDC mem, const CRect& rc, int nSlots, Gdiplus::Image* image, int frameWidth,
                     int frameHeight, int nCorner) {
    if (!mem)
        return;
    CopyUnderIntoSlots(target, mem, rc, nSlots);
    // Tested after the copy, so that without a usable image the slots still hold the background.
    if (!image || frameWidth <= 0 || frameHeight <= 0)
        return;
    Gdiplus::Graphics g(mem);
    // DrawStripSlots takes a negative margin as unscaled, so a negative corner becomes 0 and the
    // frame still fills the slot.
    DrawStripSlots(g, CSize(rc.Width(), rc.Height()), image, frameWidth, frameHeight, nSlots,
                   nCorner < 0 ? 0 : nCorner);
}

void CopySkinSlot(HDC target, HDC mem, const CRect& rc, int nSlot) {
    CopySlotOut(target, mem, rc, nSlot);
}

} // namespace DUI
