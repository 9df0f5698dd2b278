#pragma once

// GDI+ drawing into a control's retained bitmap. The library's retained bitmaps are DIB sections (made
// compatible with the window's 32-bit surface), and GDI+ draws far faster into pixels it owns than
// through a DC: the graphics then write the bitmap's pixels directly. Any other bitmap is drawn through
// its DC.

#include <windows.h>
#include <gdiplus.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "MGeometry.h"
#include "MString.h"

namespace DUI {

class RetainedGraphics {
public:
    RetainedGraphics(HDC dc, HBITMAP bitmap);
    ~RetainedGraphics();
    RetainedGraphics(const RetainedGraphics&) = delete;
    RetainedGraphics& operator=(const RetainedGraphics&) = delete;

    Gdiplus::Graphics& get() { return *m_graphics; }

private:
    std::unique_ptr<Gdiplus::Bitmap> m_pixels;
    std::unique_ptr<Gdiplus::Graphics> m_graphics;
};

// A small picture drawn once with GDI+ over transparent pixels and then laid over retained bitmaps where it
// is needed: a moving thumb or ring costs a blend of its own pixels, not a GDI+ drawing per move. Laying it
// over is premultiplied source-over, what GDI+ does when it draws the picture there itself.
class RetainedSprite {
public:
    // Draws the picture anew, cx x cy, with draw(Gdiplus::Graphics&) over transparent pixels; key names
    // what it is drawn with, and a sprite already drawn with the same key and size is kept.
    template <class Draw> void Make(const CString& key, int cx, int cy, Draw draw) {
        if (!m_pixels.empty() && key == m_key && cx == m_width && cy == m_height)
            return;
        if (!Begin(cx, cy))
            return;
        {
            Gdiplus::Bitmap canvas(cx, cy, cx * 4, PixelFormat32bppPARGB, reinterpret_cast<BYTE*>(m_pixels.data()));
            Gdiplus::Graphics g(&canvas);
            draw(g);
        }
        m_key = key;
    }
    // Forgets the picture: the next Make draws it again.
    void Reset();
    bool IsReady() const { return !m_pixels.empty(); }
    // Lays the picture with its top-left corner at (x, y) of a 32-bit DIB section, only within clip (in the
    // bitmap's coordinates, cut to the bitmap). Nothing for any other bitmap.
    void LayOver(HBITMAP target, int x, int y, const CRect& clip) const;

private:
    bool Begin(int cx, int cy);

    std::vector<uint32_t> m_pixels; // premultiplied, top-down rows
    int m_width = 0;
    int m_height = 0;
    CString m_key;
};

} // namespace DUI
