#pragma once

// GDI+ drawing into a control's retained bitmap. The library's retained bitmaps are DIB sections (made
// compatible with the window's 32-bit surface), and GDI+ draws far faster into pixels it owns than
// through a DC: the graphics then write the bitmap's pixels directly. Any other bitmap is drawn through
// its DC.

#include <windows.h>
#include <gdiplus.h>

#include <memory>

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

} // namespace DUI
