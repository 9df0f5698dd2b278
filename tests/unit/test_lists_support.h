#pragma once

// Pieces shared by the tests of the combo boxes, the menu and the loading window.
#include <algorithm>
#include <cstdint>

#include "test_paint_support.h"

namespace ListsTest {

// The brightest channel value within rc: white text reads above 0xE0, the grey of a disabled title near 0x80.
inline int Brightest(const PaintTest::FrameDib& dib, const CRect& rc) {
    int best = 0;
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            const uint32_t p = dib.Pixel(x, y);
            best = std::max({best, int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)});
        }
    return best;
}

// Draws the control (with its areas and children) over an opaque black background into the DIB.
inline void PaintOnBlack(PaintTest::FrameDib& dib, DUI::MControl* control) {
    dib.Clear(0xFF000000);
    HDC dc = dib.dc();
    control->Draw(dc, CRect(0, 0, dib.width(), dib.height()));
    ::GdiFlush();
}

} // namespace ListsTest
