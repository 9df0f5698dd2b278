/*
 * Lets GDI+ draw straight into the pixels of a 32-bit DIB section, so that alpha is kept, and
 * blends a separately kept sprite into such a bitmap. RetainedGraphics wraps the pixels as a
 * premultiplied bitmap and falls back to the plain device context when that fails. RetainedSprite
 * owns a pixel buffer: Begin clears and sizes it, and LayOver later blends it onto a target.
 */
#include "RetainedGraphics.h"

#include <algorithm>

namespace DUI {

RetainedGraphics::RetainedGraphics(HDC dc, HBITMAP bitmap) {
    DIBSECTION section = {};
    // GetObjectW fills a whole DIBSECTION only for a DIB section; other bitmaps yield a smaller
    // size and take the fallback.
    if (bitmap && ::GetObjectW(bitmap, sizeof(section), &section) == sizeof(section) && section.dsBm.bmBits &&
        section.dsBm.bmBitsPixel == 32) {
        ::GdiFlush(); // what GDI drew before is in the pixels
        const int width = section.dsBm.bmWidth;
        const int height = section.dsBm.bmHeight;
        const int stride = section.dsBm.bmWidthBytes;
        BYTE* bits = static_cast<BYTE*>(section.dsBm.bmBits);
        // Rows run bottom-up unless the section was made top-down.
        const bool bottomUp = section.dsBmih.biHeight > 0;
        // GDI+ wants the top row first. With height 3 and stride 16, a bottom-up section starts at
        // byte 32 and runs with stride -16.
        BYTE* first = bottomUp ? bits + static_cast<size_t>(height - 1) * stride : bits;
        m_pixels.reset(
            new Gdiplus::Bitmap(width, height, bottomUp ? -stride : stride, PixelFormat32bppPARGB, first));
        if (m_pixels->GetLastStatus() == Gdiplus::Ok)
            m_graphics.reset(new Gdiplus::Graphics(m_pixels.get()));
    }
    if (!m_graphics || m_graphics->GetLastStatus() != Gdiplus::Ok) {
        // The graphics object is replaced before the bitmap it may be drawing on is released.
        m_graphics.reset(new Gdiplus::Graphics(dc));
        m_pixels.reset();
    }
}

RetainedGraphics::~RetainedGraphics() {
    // Same order here: the graphics object uses the bitmap and must go first.
    m_graphics.reset();
    m_pixels.reset();
}

bool RetainedSprite::Begin(int cx, int cy) {
    // The old content is dropped even if the new size is refused, so a failed Begin leaves an
    // empty sprite that LayOver skips.
    Reset();
    if (cx <= 0 || cy <= 0 || cx > 4096 || cy > 4096)
        return false;
    m_pixels.assign(static_cast<size_t>(cx) * cy, 0);
    m_width = cx;
    m_height = cy;
    return true;
}

void RetainedSprite::Reset() {
    m_pixels.clear();
    m_width = m_height = 0;
    m_key = CString();
}

void RetainedSprite::LayOver(HBITMAP target, int x, int y, const CRect& clip) const {
    DIBSECTION section = {};
    if (m_pixels.empty() || !target || ::GetObjectW(target, sizeof(section), &section) != sizeof(section) ||
        !section.dsBm.bmBits || section.dsBm.bmBitsPixel != 32)
        return;
    const int width = section.dsBm.bmWidth;
    const int height = section.dsBm.bmHeight;
    // The area is cut to the sprite, the clip and the target, so the loops below need no bounds
    // checks.
    const int left = std::max({x, static_cast<int>(clip.left), 0});
    const int right = std::min({x + m_width, static_cast<int>(clip.right), width});
    const int top = std::max({y, static_cast<int>(clip.top), 0});
    const int bottom = std::min({y + m_height, static_cast<int>(clip.bottom), height});
    if (left >= right || top >= bottom)
        return;
    ::GdiFlush(); // what GDI drew before is in the pixels
    BYTE* bits = static_cast<BYTE*>(section.dsBm.bmBits);
    const bool bottomUp = section.dsBmih.biHeight > 0;
    for (int row = top; row < bottom; ++row) {
        uint32_t* out =
            reinterpret_cast<uint32_t*>(bits + static_cast<size_t>(bottomUp ? height - 1 - row : row) *
                                                   section.dsBm.bmWidthBytes);
        // Shifted by -x so that the target's column indexes both rows.
        const uint32_t* in = m_pixels.data() + static_cast<size_t>(row - y) * m_width - x;
        for (int column = left; column < right; ++column) {
            const uint32_t s = in[column];
            const uint32_t rest = 255 - (s >> 24);
            // Alpha 0 leaves the target pixel as it is.
            if (rest == 255)
                continue;
            const uint32_t d = out[column];
            uint32_t result = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // The source is premultiplied, so it is added unscaled; 127 rounds the target's
                // share. Source 128 with alpha 128 over 255 gives 128 + (255 * 127 + 127) / 255 =
                // 255.
                const uint32_t channel = ((s >> shift) & 0xFF) + (((d >> shift) & 0xFF) * rest + 127) / 255;
                // The cap keeps a channel from spilling into the next one.
                result |= std::min<uint32_t>(channel, 255) << shift;
            }
            out[column] = result;
        }
    }
}

} // namespace DUI
