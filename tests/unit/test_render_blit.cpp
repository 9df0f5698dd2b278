// MRender::BitBlt against ::BitBlt: the same copy made both ways into two identical set-ups must leave
// pixel-identical targets, for the fast path's copies (offsets, origins, clipping at every edge, one bitmap
// as source and target, top-down and bottom-up sections) and for the copies it leaves to GDI (24-bit and
// device bitmaps, a region that is not a rectangle, a mirrored DC, another raster operation).
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "MRender.h"

namespace {

// Slot: the library's own bottom-up section (the fast path's); the others are left to GDI.
enum class Kind { Slot, Dib32BottomUp, Dib32TopDown, Dib24, Device };
// Prepare builds the regions: Rect is a single rectangle, Complex a union of two that do not
// touch, whose bounding box is larger than the region itself.
enum class Clip { None, Rect, Complex };

// One copy and the state of both DCs. The table fills the fields by position, so a new field must
// be added to each row in the same place. With sameBitmap set, srcKind, srcSize and srcViewport
// have no effect on the copy, though a source surface of that kind and size is still created.
struct BlitCase {
    const char* name;
    Kind srcKind;
    Kind dstKind;
    bool sameBitmap; // the source is the target's own DC
    SIZE srcSize;
    SIZE dstSize;
    int x, y, cx, cy, sx, sy;
    POINT dstViewport; // SetViewportOrgEx of the target
    POINT dstWindow;   // SetWindowOrgEx of the target
    POINT srcViewport;
    Clip clip;
    bool mirrored; // LAYOUT_RTL on the target
    DWORD rop;
};

// GoogleTest prints the parameter of a failed case through this operator; without it the message
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const BlitCase& c) {
    return out << c.name;
}

// A memory DC holding a bitmap of the kind, filled with a pattern that differs in every channel (alpha too).
class Surface {
public:
    // The same kind, size and seed give the same pixels, which is what lets the test build two
    // equal set-ups.
    Surface(Kind kind, SIZE size, uint32_t seed) : m_size(size) {
        HDC screen = ::GetDC(nullptr);
        m_dc = ::CreateCompatibleDC(screen);
        if (kind == Kind::Device) {
            // The screen DC is passed because a new memory DC holds a 1 x 1 monochrome bitmap, and
            // a bitmap compatible with that would be monochrome too.
            m_bitmap = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        } else if (kind == Kind::Slot) {
            // Remembered for the destructor, which must hand a slot bitmap back to
            // DeleteSlotBitmap and not to DeleteObject.
            m_slot = true;
            m_bitmap = DUI::MRender::CreateSlotBitmap(screen, size.cx, size.cy, nullptr);
        } else {
            BITMAPINFO info = {};
            info.bmiHeader.biSize = sizeof(info.bmiHeader);
            info.bmiHeader.biWidth = size.cx;
            // A negative height makes the first row in memory the top one; a positive height makes
            // it the bottom one.
            info.bmiHeader.biHeight = kind == Kind::Dib32TopDown ? -size.cy : size.cy;
            info.bmiHeader.biPlanes = 1;
            info.bmiHeader.biBitCount = kind == Kind::Dib24 ? 24 : 32;
            info.bmiHeader.biCompression = BI_RGB;
            void* bits = nullptr;
            m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        }
        ::ReleaseDC(nullptr, screen);
        // The DC's first bitmap is kept because it has to be selected again before the surface's
        // own bitmap can be deleted.
        m_old = ::SelectObject(m_dc, m_bitmap);
        std::vector<uint32_t> pixels(static_cast<size_t>(size.cx) * size.cy);
        uint32_t state = seed;
        for (uint32_t& pixel : pixels) {
            // A linear congruential step that wraps modulo 2^32. It is repeatable: seed 7 always
            // starts with 7 * 1664525 + 1013904223 = 1025555898.
            state = state * 1664525u + 1013904223u;
            pixel = state;
        }
        // The pattern is described as 32-bit top-down whatever the bitmap's format, so pixels[0]
        // is the top left pixel for each kind and GDI converts on the way in.
        BITMAPINFO info = Info();
        ::SetDIBits(m_dc, m_bitmap, 0, size.cy, pixels.data(), &info, DIB_RGB_COLORS);
    }
    // The order matters: GDI does not delete a bitmap that is still selected into a DC, so it is
    // taken out first and the DC goes last.
    ~Surface() {
        ::SelectObject(m_dc, m_old);
        if (m_slot)
            DUI::MRender::DeleteSlotBitmap(m_bitmap);
        else
            ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    // A copy would hold the same handles and release them a second time.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }
    // The pixels as 32-bit top-down values.
    std::vector<uint32_t> Pixels() const {
        ::GdiFlush();
        // Sized for Info's layout: 32-bit rows need no padding, so a 64 x 50 surface gives exactly
        // 3200 values. The bitmap is selected again afterwards, so the DC stays usable.
        std::vector<uint32_t> pixels(static_cast<size_t>(m_size.cx) * m_size.cy);
        BITMAPINFO info = Info();
        ::SelectObject(m_dc, m_old); // GetDIBits wants the bitmap out of every DC
        ::GetDIBits(m_dc, m_bitmap, 0, m_size.cy, pixels.data(), &info, DIB_RGB_COLORS);
        ::SelectObject(m_dc, m_bitmap);
        return pixels;
    }

private:
    // Used for writing the pattern and for reading it back, so an index means the same point in
    // both directions and for each kind.
    BITMAPINFO Info() const {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_size.cx;
        info.bmiHeader.biHeight = -m_size.cy;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        return info;
    }

    SIZE m_size;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    bool m_slot = false;
};

// Applied alike to the library's pair and to GDI's. A logical point maps to device by subtracting
// the window origin and adding the viewport origin: in TargetOrigins (4, 4) becomes (4 + 2 + 6, 4
// - 5 - 3) = (12, -4), so the top four rows of the copy fall outside.
void Prepare(const BlitCase& c, HDC dst, HDC src) {
    if (c.mirrored)
        ::SetLayout(dst, LAYOUT_RTL);
    ::SetViewportOrgEx(dst, c.dstViewport.x, c.dstViewport.y, nullptr);
    ::SetWindowOrgEx(dst, c.dstWindow.x, c.dstWindow.y, nullptr);
    // When one DC is both source and target, setting the source origin would overwrite the target
    // origin set just above.
    if (src != dst)
        ::SetViewportOrgEx(src, c.srcViewport.x, c.srcViewport.y, nullptr);
    if (c.clip == Clip::Rect) {
        // SelectClipRgn works on a copy, so the region can be deleted at once. Its place does not
        // follow the viewport: in RectangleClipOrigin the picture moves by (3, 2) and the clip
        // stays.
        HRGN region = ::CreateRectRgn(5, 7, 41, 33); // device coordinates
        ::SelectClipRgn(dst, region);
        ::DeleteObject(region);
    } else if (c.clip == Clip::Complex) {
        // A point such as (22, 5) lies inside the bounding box but in neither rectangle, so a copy
        // clipped just to the box would differ from GDI's there.
        HRGN region = ::CreateRectRgn(0, 0, 20, 20);
        HRGN second = ::CreateRectRgn(25, 15, 60, 45);
        ::CombineRgn(region, region, second, RGN_OR);
        ::SelectClipRgn(dst, region);
        ::DeleteObject(second);
        ::DeleteObject(region);
    }
}

class Render_BitBlt : public testing::TestWithParam<BlitCase> {};

TEST_P(Render_BitBlt, PixelsAsGdiCopiesThem) {
    const BlitCase& c = GetParam();
    // Targets and sources use different seeds, so a pixel that was wrongly copied or wrongly left
    // alone shows up. The target's old content also enters the result of SRCINVERT.
    Surface libraryTarget(c.dstKind, c.dstSize, 7), gdiTarget(c.dstKind, c.dstSize, 7);
    Surface librarySource(c.srcKind, c.srcSize, 99), gdiSource(c.srcKind, c.srcSize, 99);
    // Each side reads from its own target, so what the library writes can't change the input of
    // the GDI copy.
    HDC librarySrc = c.sameBitmap ? libraryTarget.dc() : librarySource.dc();
    HDC gdiSrc = c.sameBitmap ? gdiTarget.dc() : gdiSource.dc();
    Prepare(c, libraryTarget.dc(), librarySrc);
    Prepare(c, gdiTarget.dc(), gdiSrc);

    const BOOL library =
        DUI::MRender::BitBlt(libraryTarget.dc(), c.x, c.y, c.cx, c.cy, librarySrc, c.sx, c.sy, c.rop);
    const BOOL gdi = ::BitBlt(gdiTarget.dc(), c.x, c.y, c.cx, c.cy, gdiSrc, c.sx, c.sy, c.rop);
    // A BOOL may be any non-zero value for success, so just the truth of the two results is
    // compared.
    EXPECT_EQ(library != FALSE, gdi != FALSE);

    const std::vector<uint32_t> expected = gdiTarget.Pixels();
    const std::vector<uint32_t> actual = libraryTarget.Pixels();
    ASSERT_EQ(actual.size(), expected.size());
    int differing = 0, first = -1;
    // All 32 bits are compared, alpha included. The index runs row by row from the top: with a
    // width of 64, index 200 is the point (8, 3).
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            ++differing;
            if (first < 0)
                first = static_cast<int>(i);
        }
    }
    // The streamed text is evaluated just when the check fails, and then first has been set, so
    // the -1 it starts with is not used as an index.
    EXPECT_EQ(differing, 0) << "first at (" << (first % c.dstSize.cx) << ", " << (first / c.dstSize.cx)
                            << "): " << std::hex << actual[first] << " instead of " << expected[first];
}

constexpr Kind kUp = Kind::Slot;
constexpr Kind kDown = Kind::Dib32TopDown;
constexpr Kind kPlain = Kind::Dib32BottomUp;
// Smaller than the target by 16 columns and 10 rows, so even the whole copy leaves a margin where
// stray writes would be seen.
constexpr SIZE kSrc = {48, 40};
constexpr SIZE kDst = {64, 50};
constexpr POINT kZero = {0, 0};

// ClippedRight starts at 50 with width 30, so 14 columns fit the 64 of the target;
// SourceClippedRight reads from 35, where 13 of its 30 columns exist. SameBitmapDownRight moves
// overlapping pixels by (6, 5), so its rows must be copied from the bottom up or they would be
// read after being overwritten; SameBitmapUpLeft moves them by (-8, -5) and needs the opposite
// order.
const BlitCase kCases[] = {
    // name                  src    dst    same   src   dst   x    y    cx  cy  sx   sy  dstVp     dstWin
    // srcVp     clip         mirr   rop
    {"Whole", kUp, kUp, false, kSrc, kDst, 0, 0, 48, 40, 0, 0, kZero, kZero, kZero, Clip::None, false,
     SRCCOPY},
    {"Offsets", kUp, kUp, false, kSrc, kDst, 9, 4, 20, 17, 13, 6, kZero, kZero, kZero, Clip::None, false,
     SRCCOPY},
    {"TopDownToBottomUp", kDown, kUp, false, kSrc, kDst, 3, 5, 30, 20, 2, 9, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"BottomUpToTopDown", kUp, kDown, false, kSrc, kDst, 3, 5, 30, 20, 2, 9, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"TargetOrigins",
     kUp,
     kUp,
     false,
     kSrc,
     kDst,
     4,
     4,
     30,
     20,
     0,
     0,
     {6, -3},
     {-2, 5},
     kZero,
     Clip::None,
     false,
     SRCCOPY},
    {"SourceOrigin",
     kUp,
     kUp,
     false,
     kSrc,
     kDst,
     4,
     4,
     30,
     20,
     5,
     5,
     kZero,
     kZero,
     {-4, 3},
     Clip::None,
     false,
     SRCCOPY},
    {"NegativeTarget", kUp, kUp, false, kSrc, kDst, -7, -5, 30, 20, 0, 0, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"NegativeSource", kUp, kUp, false, kSrc, kDst, 10, 10, 30, 20, -6, -4, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"NegativeOrigin",
     kUp,
     kUp,
     false,
     kSrc,
     kDst,
     0,
     0,
     30,
     20,
     0,
     0,
     {-9, -6},
     kZero,
     kZero,
     Clip::None,
     false,
     SRCCOPY},
    {"ClippedRight", kUp, kUp, false, kSrc, kDst, 50, 3, 30, 20, 0, 0, kZero, kZero, kZero, Clip::None, false,
     SRCCOPY},
    {"ClippedBottom", kUp, kUp, false, kSrc, kDst, 3, 40, 30, 20, 0, 0, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"SourceClippedRight", kUp, kUp, false, kSrc, kDst, 0, 0, 30, 20, 35, 0, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"SourceClippedBottom", kUp, kUp, false, kSrc, kDst, 0, 0, 30, 20, 0, 30, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"EntirelyOutside", kUp, kUp, false, kSrc, kDst, 70, 60, 10, 10, 0, 0, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"SourceOutside", kUp, kUp, false, kSrc, kDst, 0, 0, 10, 10, 60, 50, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"Empty", kUp, kUp, false, kSrc, kDst, 5, 5, 0, 10, 0, 0, kZero, kZero, kZero, Clip::None, false,
     SRCCOPY},
    {"SameBitmapDownRight", kUp, kUp, true, kDst, kDst, 8, 6, 40, 30, 2, 1, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"SameBitmapUpLeft", kUp, kUp, true, kDst, kDst, 1, 2, 40, 30, 9, 7, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"SameBitmapTopDown", kDown, kDown, true, kDst, kDst, 3, 9, 40, 30, 5, 2, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"RectangleClip", kUp, kUp, false, kSrc, kDst, 0, 0, 48, 40, 0, 0, kZero, kZero, kZero, Clip::Rect, false,
     SRCCOPY},
    {"RectangleClipOrigin",
     kUp,
     kUp,
     false,
     kSrc,
     kDst,
     0,
     0,
     48,
     40,
     0,
     0,
     {3, 2},
     kZero,
     kZero,
     Clip::Rect,
     false,
     SRCCOPY},
    {"ComplexClip", kUp, kUp, false, kSrc, kDst, 0, 0, 48, 40, 0, 0, kZero, kZero, kZero, Clip::Complex,
     false, SRCCOPY},
    {"Mirrored", kUp, kUp, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero, Clip::None, true,
     SRCCOPY},
    {"Source24Bit", Kind::Dib24, kUp, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"Target24Bit", kUp, Kind::Dib24, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"DeviceSource", Kind::Device, kUp, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero,
     Clip::None, false, SRCCOPY},
    {"DeviceTarget", kUp, Kind::Device, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero,
     Clip::None, false, SRCCOPY},
    {"PlainSections", kPlain, kPlain, false, kSrc, kDst, 9, 4, 20, 17, 13, 6, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"TopDownSections", kDown, kDown, false, kSrc, kDst, 9, 4, 20, 17, 13, 6, kZero, kZero, kZero, Clip::None,
     false, SRCCOPY},
    {"OtherRop", kUp, kUp, false, kSrc, kDst, 4, 3, 30, 20, 1, 2, kZero, kZero, kZero, Clip::None, false,
     SRCINVERT},
};

INSTANTIATE_TEST_SUITE_P(Cases, Render_BitBlt, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BlitCase>& info) {
                             // The name becomes the last part of the test's full name, so it must
                             // be unique in the table and hold just letters, digits and
                             // underscores.
                             return std::string(info.param.name);
                         });

} // namespace
