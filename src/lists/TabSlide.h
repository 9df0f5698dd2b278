#pragma once

// The two pages of a running tab slide, each drawn once at the slide's first paint into a bitmap in the
// coordinates of the host window (as wide as the control's right edge and as high as its bottom edge).
#include <windows.h>

#include "MRender.h"

namespace DUI {

// A memory DC holding one of the library's slot bitmaps (the fast path of MRender::BitBlt).
class SlotDC {
public:
    SlotDC(HDC reference, int cx, int cy)
        : m_dc(::CreateCompatibleDC(reference)),
          m_bitmap(MRender::CreateSlotBitmap(reference, cx, cy, nullptr)),
          m_old(m_dc && m_bitmap ? ::SelectObject(m_dc, m_bitmap) : nullptr) {}
    ~SlotDC() {
        if (m_old)
            ::SelectObject(m_dc, m_old);
        if (m_dc)
            ::DeleteDC(m_dc);
        MRender::DeleteSlotBitmap(m_bitmap);
    }
    SlotDC(const SlotDC&) = delete;
    SlotDC& operator=(const SlotDC&) = delete;

    HDC dc() const { return m_dc; }
    explicit operator bool() const { return m_old != nullptr; }

private:
    HDC m_dc;
    HBITMAP m_bitmap;
    HGDIOBJ m_old;
};

struct TabSlideFrames {
    TabSlideFrames(HDC reference, int cx, int cy)
        : oldPage(reference, cx, cy), newPage(reference, cx, cy), prevIndex(-1), nextIndex(-1) {}

    SlotDC oldPage;
    SlotDC newPage;
    int prevIndex; // the tabs whose pages these are
    int nextIndex;
};

} // namespace DUI
