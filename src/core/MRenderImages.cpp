// MRender: images, image strips, nine-grid frames, text, memory bitmaps and bitmap files.

#include "MRender.h"

#include <shellapi.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "GdiHandles.h"
#include "NineGrid.h"

namespace DUI {

namespace {

// Takes ownership of a GDI+ image and gives it to the caller only when it decoded.
Gdiplus::Image* KeepIfLoaded(Gdiplus::Image* image) {
    if (image && image->GetLastStatus() != Gdiplus::Ok) {
        delete image;
        return nullptr;
    }
    return image;
}

bool HasFraction(float value) {
    return value != std::floor(value);
}

Gdiplus::Size MeasureOutline(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                             const CString& text, const Gdiplus::RectF& layout, bool wrapped) {
    // A font whose family could not be made has no outlines to measure.
    if (!font.IsAvailable())
        return Gdiplus::Size(0, 0);

    Gdiplus::FontFamily family;
    font.GetFamily(&family);
    Gdiplus::GraphicsPath path;
    const wchar_t* chars = text;
    if (text.GetLength() > 0)
        path.AddString(chars, text.GetLength(), &family, font.GetStyle(), font.GetSize(), layout, &format);

    Gdiplus::RectF bounds;
    path.GetBounds(&bounds, nullptr, nullptr);
    const float lineSpacing = font.GetHeight(0.0f);

    const int width = static_cast<int>(std::ceil(bounds.Width));
    int height;
    if (!wrapped) {
        height = static_cast<int>(lineSpacing + (HasFraction(lineSpacing) ? 4.0f : 1.0f));
    } else {
        const int line = static_cast<int>(lineSpacing + (HasFraction(lineSpacing) ? 2.0f : 1.0f));
        const int outline = static_cast<int>(bounds.Height + (HasFraction(bounds.Height) ? 2.0f : 1.0f));
        height = outline > line ? outline + 5 : line + 1;
    }
    return Gdiplus::Size(width, height);
}

// How many source pixels beyond the nearest two a filter of the interpolation mode reads around each
// sample when drawing at the scale: none for the two-by-two filters, one for the cubic ones, and a
// high-quality filter widens with the reduction when it shrinks.
float FilterReach(Gdiplus::InterpolationMode mode, float reduction) {
    float reach = 0.0f;
    if (mode == Gdiplus::InterpolationModeBicubic || mode == Gdiplus::InterpolationModeHighQualityBicubic)
        reach = 1.0f;
    if ((mode == Gdiplus::InterpolationModeHighQuality || mode == Gdiplus::InterpolationModeHighQualityBilinear ||
         mode == Gdiplus::InterpolationModeHighQualityBicubic) &&
        reduction > 1.0f)
        reach += reduction;
    return reach;
}

// The span of source pixels that a scaled piece is sampled from along one axis, moved in from the piece's
// edges so that the filter reads only the piece's own pixels, whether the system maps destination pixel
// corners or centres onto the source: half a pixel plus the reach at the start, one plus the reach at
// the end. False when the piece is too narrow for that.
bool InsetSpan(int start, int length, int drawn, Gdiplus::InterpolationMode mode, float& from, float& size) {
    from = static_cast<float>(start);
    size = static_cast<float>(length);
    if (drawn == length)
        return true;
    const float reach = FilterReach(mode, static_cast<float>(length) / static_cast<float>(drawn));
    from += 0.5f + reach;
    size -= 1.5f + 2.0f * reach;
    return size >= 0.5f;
}

void DrawPiece(Gdiplus::Graphics& g, Gdiplus::Image* image, int dx, int dy, int dw, int dh, int sx, int sy,
               int sw, int sh) {
    if (dw <= 0 || dh <= 0 || sw <= 0 || sh <= 0)
        return;
    const Gdiplus::Rect dst(dx, dy, dw, dh);
    if (dw == sw && dh == sh) {
        g.DrawImage(image, dst, sx, sy, sw, sh, Gdiplus::UnitPixel);
        return;
    }
    // Every sample of a piece of one colour is that colour: a fill gives its pixels without the scaled draw,
    // which costs many times more (under Wine's GDI+ some half a microsecond a pixel).
    uint32_t argb = 0;
    if (IsUniformImageRect(image, CRect(sx, sy, sx + sw, sy + sh), argb)) {
        Gdiplus::SolidBrush fill{Gdiplus::Color(argb)};
        g.FillRectangle(&fill, dst);
        return;
    }
    // A scaled piece is drawn straight from the image, sampled far enough inside its own rectangle that no
    // neighbouring piece's colour is read; the image's outer edges are mirrored so that a piece there does
    // not fade. Its destination reaches a little beyond the piece's rectangle and is clipped to it: a
    // scaled draw may otherwise leave its first column or row unpainted (seen under Wine) where rounding
    // puts the first pixel's centre just outside.
    Gdiplus::ImageAttributes edges;
    edges.SetWrapMode(Gdiplus::WrapModeTileFlipXY);
    const Gdiplus::InterpolationMode mode = g.GetInterpolationMode();
    const Gdiplus::GraphicsState state = g.Save();
    g.SetClip(dst, Gdiplus::CombineModeIntersect);
    constexpr float kOver = 0.25f;
    const Gdiplus::RectF over(dx - kOver, dy - kOver, dw + 2 * kOver, dh + 2 * kOver);
    float fx, fw, fy, fh;
    if (mode != Gdiplus::InterpolationModeNearestNeighbor && InsetSpan(sx, sw, dw, mode, fx, fw) &&
        InsetSpan(sy, sh, dh, mode, fy, fh)) {
        g.DrawImage(image, over, fx, fy, fw, fh, Gdiplus::UnitPixel, &edges);
    } else {
        // A piece a few pixels across has no shading worth filtering: each destination pixel takes the
        // source pixel under its centre.
        g.SetInterpolationMode(Gdiplus::InterpolationModeNearestNeighbor);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.DrawImage(image, over, static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sw),
                    static_cast<float>(sh), Gdiplus::UnitPixel, &edges);
    }
    g.Restore(state);
}

// Bits per pixel of a bitmap file written for the screen's colour depth.
WORD FileBitsForScreen() {
    int depth = 24;
    HDC display = ::CreateDCW(L"DISPLAY", nullptr, nullptr, nullptr);
    if (display) {
        depth = ::GetDeviceCaps(display, PLANES) * ::GetDeviceCaps(display, BITSPIXEL);
        ::DeleteDC(display);
    }
    if (depth <= 1)
        return 1;
    if (depth <= 4)
        return 4;
    if (depth <= 8)
        return 8;
    return 24;
}

bool WriteAll(HANDLE file, const void* data, DWORD size) {
    DWORD written = 0;
    return ::WriteFile(file, data, size, &written, nullptr) && written == size;
}

// Owns a global memory block and its lock.
class GlobalBlock {
public:
    explicit GlobalBlock(SIZE_T size) : m_handle(::GlobalAlloc(GHND, size)), m_data(nullptr) {
        if (m_handle)
            m_data = static_cast<BYTE*>(::GlobalLock(m_handle));
    }
    ~GlobalBlock() {
        if (m_data)
            ::GlobalUnlock(m_handle);
        if (m_handle)
            ::GlobalFree(m_handle);
    }
    GlobalBlock(const GlobalBlock&) = delete;
    GlobalBlock& operator=(const GlobalBlock&) = delete;

    BYTE* data() const { return m_data; }

private:
    HGLOBAL m_handle;
    BYTE* m_data;
};

} // namespace

// ---- images ----

Gdiplus::Image* MRender::LoadImageFromFile(CString path) {
    const wchar_t* name = path;
    return KeepIfLoaded(new Gdiplus::Image(name));
}

Gdiplus::Image* MRender::LoadImageFromFileEx(CString path, int cx, int cy) {
    Gdiplus::Image* image = LoadImageFromFile(path);
    if (!image)
        return nullptr;
    if (cx == 0 && cy == 0) {
        cx = static_cast<int>(image->GetWidth());
        cy = static_cast<int>(image->GetHeight());
    }
    Gdiplus::Image* thumbnail =
        image->GetThumbnailImage(static_cast<UINT>(cx), static_cast<UINT>(cy), nullptr, nullptr);
    delete image;
    return KeepIfLoaded(thumbnail);
}

Gdiplus::Image* MRender::LoadImageFromMemory(const void* data, UINT size) {
    if (!data || size == 0)
        return nullptr;
    // The stream owns the block; GDI+ keeps the stream for the life of the image.
    HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, size);
    if (!block)
        return nullptr;
    void* bytes = ::GlobalLock(block);
    if (!bytes) {
        ::GlobalFree(block);
        return nullptr;
    }
    std::memcpy(bytes, data, size);
    ::GlobalUnlock(block);

    IStream* stream = nullptr;
    if (FAILED(::CreateStreamOnHGlobal(block, TRUE, &stream)) || !stream) {
        ::GlobalFree(block);
        return nullptr;
    }
    Gdiplus::Image* image = new Gdiplus::Image(stream);
    stream->Release();
    return KeepIfLoaded(image);
}

Gdiplus::Image* MRender::LoadImageFromIDResource(UINT id, CString type, HINSTANCE module) {
    const wchar_t* typeName = type;
    HRSRC info = ::FindResourceW(module, MAKEINTRESOURCEW(id & 0xFFFF), typeName);
    if (!info)
        return nullptr;
    const DWORD size = ::SizeofResource(module, info);
    HGLOBAL resource = ::LoadResource(module, info);
    if (!resource || size == 0)
        return nullptr;
    const void* data = ::LockResource(resource);
    Gdiplus::Image* image = LoadImageFromMemory(data, size);
    ::FreeResource(resource);
    return image;
}

HICON MRender::LoadIconFromFile(CString path) {
    // The shell may write the path of the icon's source file into the buffer.
    wchar_t buffer[MAX_PATH] = {};
    const wchar_t* name = path;
    ::lstrcpynW(buffer, name ? name : L"", MAX_PATH);
    WORD index = 0;
    return ::ExtractAssociatedIconW(nullptr, buffer, &index);
}

// ---- image strips ----

int MRender::GetFrameWidth(int imageWidth, int frames) {
    if (frames < 1 || imageWidth <= 0)
        return 0;
    return imageWidth / frames;
}

BOOL MRender::GetFrameRect(Gdiplus::Image* image, int frames, int index, CRect& src) {
    if (!image || frames < 1 || index < 0 || index >= frames)
        return FALSE;
    const int frameWidth = GetFrameWidth(static_cast<int>(image->GetWidth()), frames);
    const int height = static_cast<int>(image->GetHeight());
    if (frameWidth <= 0 || height <= 0)
        return FALSE;
    src = CRect(index * frameWidth, 0, (index + 1) * frameWidth, height);
    return TRUE;
}

// ---- nine-grid frames ----

void MRender::DrawImageFrame(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy,
                             int sw, int sh, int m) {
    DrawImageFrameMID(g, image, dst, sx, sy, sw, sh, m, m, m, m);
}

void MRender::DrawImageFrameMID(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy,
                                int sw, int sh, int l, int t, int r, int b) {
    if (!image)
        return;
    DrawImageFrameBorder(g, image, dst, sx, sy, sw, sh, l, t, r, b);
    const int L = dst.left, T = dst.top, R = dst.right, B = dst.bottom;
    // the centre
    DrawPiece(g, image, L + l, T + t, R - L - l - r, B - T - t - b, sx + l, sy + t, sw - l - r, sh - t - b);
}

void DrawImageFrameBorder(Gdiplus::Graphics& g, Gdiplus::Image* image, const CRect& dst, int sx, int sy,
                          int sw, int sh, int l, int t, int r, int b) {
    if (!image)
        return;
    const int L = dst.left, T = dst.top, R = dst.right, B = dst.bottom;
    const int midW = R - L - l - r, midH = B - T - t - b;
    const int srcMidW = sw - l - r, srcMidH = sh - t - b;

    DrawPiece(g, image, L, T, l, t, sx, sy, l, t);                                   // top-left
    DrawPiece(g, image, L, T + t, l, midH, sx, sy + t, l, srcMidH);                  // left edge
    DrawPiece(g, image, L, B - b, l, b, sx, sy + sh - b, l, b);                      // bottom-left
    DrawPiece(g, image, L + l, T, midW, t, sx + l, sy, srcMidW, t);                  // top edge
    DrawPiece(g, image, R - r, T, r, t, sx + sw - r, sy, r, t);                      // top-right
    DrawPiece(g, image, R - r, T + t, r, midH, sx + sw - r, sy + t, r, srcMidH);     // right edge
    DrawPiece(g, image, R - r, B - b, r, b, sx + sw - r, sy + sh - b, r, b);         // bottom-right
    DrawPiece(g, image, L + l, B - b, midW, b, sx + l, sy + sh - b, srcMidW, b);     // bottom edge
}

namespace {

// Calls visit(argb) for the pixels of the image within area (clipped to the image, not empty) until it
// answers false; false when the pixels cannot be read.
template <class Visit> bool VisitImagePixels(Gdiplus::Image* image, const CRect& area, Visit visit) {
    // The piece copied unscaled into a bitmap of its own, whose pixels can be read whatever the image is.
    const int w = area.Width(), h = area.Height();
    Gdiplus::Bitmap copy(w, h, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&copy);
        g.SetCompositingMode(Gdiplus::CompositingModeSourceCopy);
        if (g.DrawImage(image, Gdiplus::Rect(0, 0, w, h), area.left, area.top, w, h, Gdiplus::UnitPixel) !=
            Gdiplus::Ok)
            return false;
    }
    Gdiplus::BitmapData data;
    const Gdiplus::Rect whole(0, 0, w, h);
    if (copy.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    bool more = true;
    for (int y = 0; y < h && more; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<const BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < w && more; ++x)
            more = visit(row[x]);
    }
    copy.UnlockBits(&data);
    return true;
}

// The part of src inside the image; false when nothing is.
bool ClipToImage(Gdiplus::Image* image, const CRect& src, CRect& area) {
    const CRect bounds(0, 0, static_cast<int>(image->GetWidth()), static_cast<int>(image->GetHeight()));
    return area.IntersectRect(&src, &bounds) != FALSE;
}

} // namespace

bool IsClearImageRect(Gdiplus::Image* image, const CRect& src) {
    if (!image)
        return false;
    CRect area;
    if (!ClipToImage(image, src, area))
        return true;
    bool clear = true;
    return VisitImagePixels(image, area, [&clear](uint32_t argb) { return clear = (argb >> 24) == 0; }) && clear;
}

bool IsUniformImageRect(Gdiplus::Image* image, const CRect& src, uint32_t& argb) {
    CRect area;
    if (!image || !ClipToImage(image, src, area) || area != src)
        return false;
    bool first = true, uniform = true;
    const bool read = VisitImagePixels(image, area, [&](uint32_t pixel) {
        if (first) {
            argb = pixel;
            first = false;
        }
        return uniform = pixel == argb;
    });
    return read && uniform;
}

// ---- text ----

Gdiplus::Size MRender::GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                                     const CString& text) {
    return MeasureOutline(font, format, text, Gdiplus::RectF(0, 0, 0, 0), false);
}

Gdiplus::Size MRender::GetTextBounds(const Gdiplus::Font& font, const Gdiplus::StringFormat& format,
                                     int width, const CString& text) {
    return MeasureOutline(font, format, text, Gdiplus::RectF(0, 0, static_cast<float>(width), 0), true);
}

Gdiplus::Size MRender::GetTextBounds(const Gdiplus::Font& font, const CString& text) {
    Gdiplus::StringFormat format(Gdiplus::StringFormatFlagsNoWrap |
                                 Gdiplus::StringFormatFlagsMeasureTrailingSpaces);
    format.SetAlignment(Gdiplus::StringAlignmentNear);
    return MeasureOutline(font, format, text, Gdiplus::RectF(0, 0, 0, 0), false);
}

CPoint MRender::GetOriginPoint(int cw, int ch, int w, int h, UINT hAlign, UINT vAlign) {
    int x = 0;
    if (hAlign == DT_CENTER)
        x = (cw - w) / 2;
    else if (hAlign == DT_RIGHT)
        x = cw - w;
    int y = 0;
    if (vAlign == DT_VCENTER)
        y = (ch - h) / 2;
    else if (vAlign == DT_BOTTOM)
        y = ch - h;
    return CPoint(x, y);
}

CPoint MRender::GetOriginPoint(CRect rc, int w, int h, UINT hAlign, UINT vAlign) {
    const CPoint offset = GetOriginPoint(rc.Width(), rc.Height(), w, h, hAlign, vAlign);
    return CPoint(rc.left + offset.x, rc.top + 2 + offset.y);
}

int MRender::DrawTextW(HDC dc, CRect& rc, const wchar_t* text, DWORD color, HFONT font, UINT format) {
    if (!text)
        return 0;
    ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, color);
    int result;
    {
        ScopedSelectObject selectFont(dc, font);
        result = ::DrawTextW(dc, text, -1, &rc, format);
    }
    ::SetTextColor(dc, oldColor);
    return result;
}

LOGFONTW MRender::MakeLogFont(const wchar_t* face, int height, BOOL bold, BOOL underline, BOOL italic) {
    LOGFONTW lf = {};
    ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
    // lstrcpyn copies at most LF_FACESIZE - 1 characters and always terminates.
    ::lstrcpynW(lf.lfFaceName, face ? face : L"", LF_FACESIZE);
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfHeight = height;
    if (bold)
        lf.lfWeight = FW_BOLD;
    lf.lfUnderline = underline ? TRUE : FALSE;
    lf.lfItalic = italic ? TRUE : FALSE;
    return lf;
}

HFONT MRender::CreateGDIFont(const wchar_t* face, int height, BOOL bold, BOOL underline, BOOL italic) {
    const LOGFONTW lf = MakeLogFont(face, height, bold, underline, italic);
    return ::CreateFontIndirectW(&lf);
}

// ---- device contexts and bitmaps ----

HDC MRender::CreateCompatibleDC(HDC dc) {
    return ::CreateCompatibleDC(dc);
}

HBITMAP MRender::CreateCompatibleBitmap(HDC dc, int cx, int cy) {
    return ::CreateCompatibleBitmap(dc, cx, cy);
}

HBITMAP MRender::CreateARGB32Bitmap(HDC dc, int cx, int cy, BYTE** bits) {
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* pixels = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bits)
        *bits = bitmap ? static_cast<BYTE*>(pixels) : nullptr;
    return bitmap;
}

// ---- files ----

BOOL MRender::SaveBitmapToFile(HBITMAP bitmap, CString path) {
    BITMAP bm = {};
    if (!bitmap || ::GetObjectW(bitmap, sizeof(bm), &bm) != sizeof(bm) || bm.bmWidth <= 0 || bm.bmHeight == 0)
        return FALSE;

    const WORD bits = FileBitsForScreen();
    const int width = bm.bmWidth;
    const int height = bm.bmHeight < 0 ? -bm.bmHeight : bm.bmHeight;
    const uint64_t rowBytes = ((static_cast<uint64_t>(width) * bits + 31) / 32) * 4;
    const uint64_t pixelBytes = rowBytes * static_cast<uint64_t>(height);
    const DWORD paletteBytes = bits <= 8 ? 4u << bits : 0;
    const uint64_t blockBytes = sizeof(BITMAPINFOHEADER) + paletteBytes + pixelBytes;
    if (blockBytes + sizeof(BITMAPFILEHEADER) > 0x7FFFFFFF)
        return FALSE;

    // Everything is read into memory first, so a failure leaves no file behind.
    GlobalBlock block(static_cast<SIZE_T>(blockBytes));
    if (!block.data())
        return FALSE;
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(block.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = bits;
    header->biCompression = BI_RGB;

    int rows = 0;
    {
        ScreenDC screen;
        if (!screen)
            return FALSE;
        HPALETTE oldPalette =
            ::SelectPalette(screen.get(), static_cast<HPALETTE>(::GetStockObject(DEFAULT_PALETTE)), FALSE);
        ::RealizePalette(screen.get());
        rows = ::GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(height),
                           block.data() + sizeof(BITMAPINFOHEADER) + paletteBytes,
                           reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS);
        if (oldPalette) {
            ::SelectPalette(screen.get(), oldPalette, TRUE);
            ::RealizePalette(screen.get());
        }
    }
    if (rows != height)
        return FALSE;
    // GetDIBits may fill these in; the file keeps them 0.
    header->biSizeImage = 0;
    header->biXPelsPerMeter = 0;
    header->biYPelsPerMeter = 0;
    header->biClrUsed = 0;
    header->biClrImportant = 0;

    BITMAPFILEHEADER fileHeader = {};
    fileHeader.bfType = 0x4D42; // "BM"
    fileHeader.bfSize = static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + blockBytes);
    fileHeader.bfOffBits =
        static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER) + paletteBytes);

    const wchar_t* name = path;
    HANDLE file = ::CreateFileW(name, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return FALSE;
    const bool written = WriteAll(file, &fileHeader, sizeof(fileHeader)) &&
                         WriteAll(file, block.data(), static_cast<DWORD>(blockBytes));
    const bool closed = ::CloseHandle(file) != FALSE;
    if (!written || !closed) {
        ::DeleteFileW(name);
        return FALSE;
    }
    return TRUE;
}

} // namespace DUI
