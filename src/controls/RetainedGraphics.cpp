#include "RetainedGraphics.h"

namespace DUI {

RetainedGraphics::RetainedGraphics(HDC dc, HBITMAP bitmap) {
    DIBSECTION section = {};
    if (bitmap && ::GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits &&
        section.dsBm.bmBitsPixel == 32) {
        ::GdiFlush(); // what GDI drew before is in the pixels
        const int width = section.dsBm.bmWidth;
        const int height = section.dsBm.bmHeight;
        const int stride = section.dsBm.bmWidthBytes;
        BYTE* bits = static_cast<BYTE*>(section.dsBm.bmBits);
        // Rows run bottom-up unless the section was made top-down.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        BYTE* first = bottomUp ? bits + static_cast<size_t>(height - 1) * stride : bits;
        m_pixels.reset(
            new Gdiplus::Bitmap(width, height, bottomUp ? -stride : stride, PixelFormat32bppPARGB, first));
        if (m_pixels->GetLastStatus() == Gdiplus::Ok)
            m_graphics.reset(new Gdiplus::Graphics(m_pixels.get()));
    }
    if (!m_graphics || m_graphics->GetLastStatus() != Gdiplus::Ok) {
        m_graphics.reset(new Gdiplus::Graphics(dc));
        m_pixels.reset();
    }
}

RetainedGraphics::~RetainedGraphics() {
    m_graphics.reset();
    m_pixels.reset();
}

} // namespace DUI
