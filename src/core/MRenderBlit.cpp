// MRender::BitBlt, the one copy into and out of retained slots. Between two 32-bit BI_RGB DIB sections under
// plain mapping it copies the rows itself, which costs a fraction of a GDI block copy; everything else goes
// to ::BitBlt.

#include "MRender.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>

#include "PixelRows.h"
#include "SlotSections.h"

namespace DUI {

namespace {

struct SlotRecord {
    const void* bits;
    int cx;
    int cy;
};

class SlotList {
public:
    void Add(HBITMAP bitmap, const SlotRecord& record) {
        AcquireSRWLockExclusive(&m_lock);
        m_sections[bitmap] = record;
        ReleaseSRWLockExclusive(&m_lock);
    }
    void Remove(HBITMAP bitmap) {
        AcquireSRWLockExclusive(&m_lock);
        m_sections.erase(bitmap);
        ReleaseSRWLockExclusive(&m_lock);
    }
    bool Find(HBITMAP bitmap, SlotRecord& record) {
        AcquireSRWLockShared(&m_lock);
        auto it = m_sections.find(bitmap);
        const bool found = it != m_sections.end();
        if (found)
            record = it->second;
        ReleaseSRWLockShared(&m_lock);
        return found;
    }

private:
    SRWLOCK m_lock = SRWLOCK_INIT;
    std::map<HBITMAP, SlotRecord> m_sections;
};

SlotList& Slots() {
    // Never destroyed: sections may be released by objects destroyed after this file's statics.
    static SlotList* slots = new SlotList;
    return *slots;
}

} // namespace

HBITMAP CreateSlotSection(HDC reference, int cx, int cy, BYTE** bits) {
    BYTE* pixels = nullptr;
    HBITMAP bitmap = MRender::CreateARGB32Bitmap(reference, cx, cy, &pixels);
    if (bitmap)
        Slots().Add(bitmap, SlotRecord{pixels, cx, cy});
    if (bits)
        *bits = pixels;
    return bitmap;
}

void ForgetSlotSection(HBITMAP bitmap) {
    if (bitmap)
        Slots().Remove(bitmap);
}

namespace {

// A memory DC's selected 32-bit BI_RGB DIB section under plain mapping, with the offset from the DC's
// logical coordinates to the bitmap's pixels.
struct PlainSurface {
    BYTE* bits = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;      // bytes from one row to the next in memory
    bool bottomUp = false;
    POINT offset = {};   // device = logical + offset

    BYTE* Row(int y) const {
        return bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride;
    }
};

bool PlainMapping(HDC dc, POINT& offset) {
    if (::GetMapMode(dc) != MM_TEXT || ::GetGraphicsMode(dc) != GM_COMPATIBLE || ::GetLayout(dc) != 0)
        return false;
    POINT viewport = {}, window = {};
    if (!::GetViewportOrgEx(dc, &viewport) || !::GetWindowOrgEx(dc, &window))
        return false;
    offset.x = viewport.x - window.x;
    offset.y = viewport.y - window.y;
    return true;
}

// A listed section is known by its handle (a selected bitmap cannot be deleted, and the library's sections
// leave the list before they are), so its pixels need not be asked of GDI.
bool GetPlainSurface(HDC dc, PlainSurface& surface) {
    if (!dc || ::GetObjectType(dc) != OBJ_MEMDC)
        return false;
    HBITMAP bitmap = static_cast<HBITMAP>(::GetCurrentObject(dc, OBJ_BITMAP));
    SlotRecord record = {};
    if (!bitmap || !Slots().Find(bitmap, record) || !record.bits)
        return false;
    if (!PlainMapping(dc, surface.offset))
        return false;
    surface.bits = static_cast<BYTE*>(const_cast<void*>(record.bits));
    surface.width = record.cx;
    surface.height = record.cy;
    surface.stride = record.cx * 4;
    surface.bottomUp = true;
    return surface.width > 0 && surface.height > 0;
}

// The region the clip queries below are written into: one for the process, made when the library loads (so
// that no paint leaves a GDI object behind that was not there before) and used under its lock.
struct ClipScratch {
    SRWLOCK lock = SRWLOCK_INIT;
    HRGN region = ::CreateRectRgn(0, 0, 0, 0);
};

ClipScratch g_clipScratch;

// Narrows bounds (device coordinates) to the DC's clip and meta regions. FALSE when one of them is not a
// single rectangle (GDI then does the copy); a memory DC has no other region.
bool NarrowToClip(HDC dc, RECT& bounds) {
    HRGN region = g_clipScratch.region;
    if (!region)
        return false;
    AcquireSRWLockExclusive(&g_clipScratch.lock);
    struct Unlock {
        ~Unlock() { ReleaseSRWLockExclusive(&g_clipScratch.lock); }
    } unlock;
    for (int which = 0; which < 2; ++which) {
        const int has = which == 0 ? ::GetClipRgn(dc, region) : ::GetMetaRgn(dc, region);
        if (has < 0)
            return false;
        if (has == 0)
            continue;
        RECT box = {};
        const int kind = ::GetRgnBox(region, &box);
        if (kind == NULLREGION) {
            if (which == 1)
                return false; // an empty meta region may stand for none: GDI decides
            bounds = RECT{0, 0, 0, 0};
            continue;
        }
        if (kind != SIMPLEREGION)
            return false;
        bounds.left = std::max(bounds.left, box.left);
        bounds.top = std::max(bounds.top, box.top);
        bounds.right = std::min(bounds.right, box.right);
        bounds.bottom = std::min(bounds.bottom, box.bottom);
    }
    return true;
}

// The rows of the block, copied in an order that reads every source row before it is overwritten when
// source and target are one bitmap (memmove handles the overlap within a row).
void CopyRows(const PlainSurface& target, int x, int y, const PlainSurface& source, int sx, int sy, int cx,
              int cy) {
    const size_t bytes = static_cast<size_t>(cx) * 4;
    // Rows are copied from the highest address down when the target lies above the source in memory.
    const bool descending = target.bits == source.bits && target.Row(y) > source.Row(sy);
    const bool lastRowFirst = descending != target.bottomUp; // in a bottom-up bitmap the last row is lowest
    const bool sameBitmap = target.bits == source.bits;
    for (int i = 0; i < cy; ++i) {
        const int row = lastRowFirst ? cy - 1 - i : i;
        BYTE* to = target.Row(y + row) + static_cast<size_t>(x) * 4;
        const BYTE* from = source.Row(sy + row) + static_cast<size_t>(sx) * 4;
        if (sameBitmap)
            std::memmove(to, from, bytes);
        else
            CopyPixelRow(reinterpret_cast<uint32_t*>(to), reinterpret_cast<const uint32_t*>(from), cx);
    }
}

// FALSE when the copy is not one the fast path makes exactly as GDI would; nothing is written then.
bool FastCopy(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy) {
    if (cx <= 0 || cy <= 0)
        return false;
    PlainSurface target, source;
    if (!GetPlainSurface(dst, target) || !GetPlainSurface(src, source))
        return false;
    // Where the target may be written: its bitmap, narrowed by a clip or meta region when one is set.
    RECT clip = {0, 0, target.width, target.height};
    if (!NarrowToClip(dst, clip))
        return false;

    // Device coordinates of both blocks; the target block is clipped to its bitmap and clip and to where
    // the source block lies inside the source bitmap.
    LONGLONG left = static_cast<LONGLONG>(x) + target.offset.x;
    LONGLONG top = static_cast<LONGLONG>(y) + target.offset.y;
    const LONGLONG shiftX = static_cast<LONGLONG>(sx) + source.offset.x - left;
    const LONGLONG shiftY = static_cast<LONGLONG>(sy) + source.offset.y - top;
    LONGLONG right = left + cx, bottom = top + cy;
    left = std::max({left, static_cast<LONGLONG>(clip.left), -shiftX});
    top = std::max({top, static_cast<LONGLONG>(clip.top), -shiftY});
    right = std::min({right, static_cast<LONGLONG>(clip.right), source.width - shiftX});
    bottom = std::min({bottom, static_cast<LONGLONG>(clip.bottom), source.height - shiftY});
    if (left >= right || top >= bottom)
        return true;
    ::GdiFlush(); // GDI's batched drawing into either bitmap lands first
    CopyRows(target, static_cast<int>(left), static_cast<int>(top), source, static_cast<int>(left + shiftX),
             static_cast<int>(top + shiftY), static_cast<int>(right - left), static_cast<int>(bottom - top));
    return true;
}

} // namespace

HBITMAP MRender::CreateSlotBitmap(HDC dc, int cx, int cy, BYTE** bits) {
    return CreateSlotSection(dc, cx, cy, bits);
}

void MRender::DeleteSlotBitmap(HBITMAP bitmap) {
    if (!bitmap)
        return;
    ForgetSlotSection(bitmap);
    ::DeleteObject(bitmap);
}

BOOL MRender::BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy) {
    return BitBlt(dst, x, y, cx, cy, src, sx, sy, SRCCOPY);
}

BOOL MRender::BitBlt(HDC dst, int x, int y, int cx, int cy, HDC src, int sx, int sy, DWORD rop) {
    if (rop == SRCCOPY && FastCopy(dst, x, y, cx, cy, src, sx, sy))
        return TRUE;
    return ::BitBlt(dst, x, y, cx, cy, src, sx, sy, rop);
}

} // namespace DUI
