// The slot copy: one 80x60 block from a control's retained slot into the paint surface, through
// MRender::BitBlt (its row-copy path) against ::BitBlt between the same two bitmaps.
#include <windows.h>

#include <memory>

#include "BenchHarness.h"
#include "MRender.h"

namespace {

// Both sides of the figure copy between these same two bitmaps, so only the copy routine differs;
// set-up and teardown stay outside the timed calls.
struct SlotPair {
    SlotPair() {
        HDC screen = ::GetDC(nullptr);
        surfaceDC = ::CreateCompatibleDC(screen);
        slotDC = ::CreateCompatibleDC(screen);
        surface = DUI::MRender::CreateSlotBitmap(screen, 800, 600, nullptr);
        slot = DUI::MRender::CreateSlotBitmap(screen, 320, 60, nullptr);
        ::ReleaseDC(nullptr, screen);
        // The DC's original bitmap is kept so the destructor can put it back: GDI does not delete
        // a bitmap still selected into a DC.
        oldSurface = ::SelectObject(surfaceDC, surface);
        oldSlot = ::SelectObject(slotDC, slot);
        RECT rc = {0, 0, 320, 60};
        ::FillRect(slotDC, &rc, static_cast<HBRUSH>(::GetStockObject(GRAY_BRUSH)));
    }
    ~SlotPair() {
        ::SelectObject(surfaceDC, oldSurface);
        ::SelectObject(slotDC, oldSlot);
        DUI::MRender::DeleteSlotBitmap(surface);
        DUI::MRender::DeleteSlotBitmap(slot);
        ::DeleteDC(surfaceDC);
        ::DeleteDC(slotDC);
    }
    // A copy would release the same bitmaps and DCs twice.
    SlotPair(const SlotPair&) = delete;
    SlotPair& operator=(const SlotPair&) = delete;

    HDC surfaceDC, slotDC;
    HBITMAP surface, slot;
    HGDIOBJ oldSurface, oldSlot;
};

// The goal 0.6 means that if ::BitBlt's median is 10 us, MRender's may be at most 6 us.
const VexilBench::Figure slotCopy("slot copy 80x60: MRender vs ::BitBlt", 0.6, [] {
    auto pair = std::make_shared<SlotPair>();
    // Source x 80 to 159 is the second of four 80-pixel blocks in the 320-wide slot. Each lambda's
    // shared_ptr keeps the DCs alive between samples.
    return VexilBench::Pair{[pair] { DUI::MRender::BitBlt(pair->surfaceDC, 240, 300, 80, 60, pair->slotDC, 80, 0); },
                            [pair] { ::BitBlt(pair->surfaceDC, 240, 300, 80, 60, pair->slotDC, 80, 0, SRCCOPY); }};
});

} // namespace
