#include "SkinSlots.h"

#include "MRender.h"

namespace DUI {

void RenderSkinSlots(HDC target, HDC mem, const CRect& rc, int nSlots, Gdiplus::Image* image, int frameWidth,
                     int frameHeight, int nCorner) {
    if (!mem)
        return;
    const int w = rc.Width();
    const int h = rc.Height();
    for (int i = 0; i < nSlots; ++i)
        MRender::BitBlt(mem, i * w, 0, w, h, target, rc.left, rc.top);
    if (!image || frameWidth <= 0 || frameHeight <= 0)
        return;
    Gdiplus::Graphics g(mem);
    for (int i = 0; i < nSlots; ++i)
        MRender::DrawImageFrame(g, image, CRect(i * w, 0, i * w + w, h), i * frameWidth, 0, frameWidth,
                                frameHeight, nCorner);
}

void CopySkinSlot(HDC target, HDC mem, const CRect& rc, int nSlot) {
    if (!mem)
        return;
    MRender::BitBlt(target, rc.left, rc.top, rc.Width(), rc.Height(), mem, nSlot * rc.Width(), 0);
}

} // namespace DUI
