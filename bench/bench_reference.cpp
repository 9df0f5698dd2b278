// The harness's own calibration figure: an 800x600 BitBlt timed against itself. Its ratio shows the noise
// of a run (expect about 1.0x).
#include <windows.h>

#include <memory>

#include "BenchHarness.h"

namespace {

// One copy closure, handed over as both sides of the pair, blits between two memory DCs that each
// hold their own 32-bit DIB section; the closure's shared pointers keep both surfaces alive
// between calls.
class Surface {
public:
    Surface(int width, int height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A negative height makes the DIB top-down, so its first row in memory is the top one.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_dc = CreateCompatibleDC(nullptr);
        m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        m_old = SelectObject(m_dc, m_bitmap);
    }
    ~Surface() {
        // GDI does not delete a bitmap that is still selected into a DC, so the original object
        // goes back first.
        SelectObject(m_dc, m_old);
        DeleteObject(m_bitmap);
        DeleteDC(m_dc);
    }
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;
    HDC Dc() const { return m_dc; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

const VexilBench::Figure blitAgainstItself("BitBlt 800x600 (calibration)", 1.5, [] {
    auto source = std::make_shared<Surface>(800, 600);
    auto target = std::make_shared<Surface>(800, 600);
    auto blit = [source, target] {
        BitBlt(target->Dc(), 0, 0, 800, 600, source->Dc(), 0, 0, SRCCOPY);
        // GDI batches calls per thread; flushing makes the copy finish inside the timed call.
        GdiFlush();
    };
    return VexilBench::Pair{blit, blit};
});

} // namespace
