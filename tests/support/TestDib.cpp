/*
 * Holds a 32-bit bitmap selected into a memory DC, so that what GDI draws there can be read and
 * written as plain memory. The pixel pointer is set only when both the DC and the bitmap were
 * created, and the methods test it before touching memory. Each direct access follows a GdiFlush,
 * since GDI may still hold batched drawing.
 */
#include "TestSupport.h"

#include <cstdlib>

namespace VexilTest {

TestDib::TestDib(int width, int height) : m_width(width), m_height(height) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    m_dc = CreateCompatibleDC(nullptr);
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (m_dc && m_bitmap) {
        m_oldBitmap = SelectObject(m_dc, m_bitmap);
        m_bits = static_cast<uint32_t*>(bits);
    }
}

// The old bitmap goes back first, because a bitmap still selected into a DC cannot be deleted.
TestDib::~TestDib() {
    if (m_oldBitmap)
        SelectObject(m_dc, m_oldBitmap);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    if (m_dc)
        DeleteDC(m_dc);
}

void TestDib::Fill(uint32_t argb) {
    if (!m_bits)
        return;
    GdiFlush();
    for (int i = 0; i < m_width * m_height; ++i)
        m_bits[i] = argb;
}

// A point outside gives 0, just like a pixel whose value is 0. Rows of 32-bit pixels have no
// padding: at width 10, (3, 2) is element 23.
uint32_t TestDib::Pixel(int x, int y) const {
    if (!m_bits || x < 0 || y < 0 || x >= m_width || y >= m_height)
        return 0;
    GdiFlush();
    return m_bits[y * m_width + x];
}

// The rectangle is clipped to the bitmap, its right and bottom edges excluded: -5 to 20 on a width
// of 10 becomes 0 to 10. An empty or inverted one counts 0.
int TestDib::CountPixels(const RECT& rect, const std::function<bool(uint32_t)>& predicate) const {
    if (!m_bits)
        return 0;
    GdiFlush();
    const int left = rect.left < 0 ? 0 : int(rect.left);
    const int top = rect.top < 0 ? 0 : int(rect.top);
    const int right = rect.right > m_width ? m_width : int(rect.right);
    const int bottom = rect.bottom > m_height ? m_height : int(rect.bottom);
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (predicate(m_bits[y * m_width + x]))
                ++count;
    return count;
}

int TestDib::CountPixels(const std::function<bool(uint32_t)>& predicate) const {
    return CountPixels(RECT{0, 0, m_width, m_height}, predicate);
}

// Compares the three low bytes separately and ignores the top one. 0xFF102030 and 0x00122030
// differ by 2 in one byte, so they match at tolerance 2 but not at 1.
bool NearColor(uint32_t a, uint32_t b, int tolerance) {
    for (int shift = 0; shift <= 16; shift += 8) {
        const int difference = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
        if (std::abs(difference) > tolerance)
            return false;
    }
    return true;
}

} // namespace VexilTest
