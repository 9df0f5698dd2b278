// The window's OLE drop target: registration, turning dropped data into a bitmap for the window, and the
// drag image of a control.

#include "PaintManager.h"

#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstdint>

#include "GdiHandles.h"

namespace DUI {

namespace {

// Dropped pictures larger than this along either axis are refused (a DIB) or cut (a metafile): foreign
// data must not make the library allocate without limit.
constexpr LONG kMaxDropExtent = 8192;

FORMATETC MakeFormat(CLIPFORMAT cf, DWORD tymed) {
    FORMATETC format = {};
    format.cfFormat = cf;
    format.ptd = nullptr;
    format.dwAspect = DVASPECT_CONTENT;
    format.lindex = -1;
    format.tymed = tymed;
    return format;
}

class GlobalLocked {
public:
    explicit GlobalLocked(HGLOBAL h)
        : m_h(h), m_p(h ? GlobalLock(h) : nullptr), m_size(m_p ? GlobalSize(h) : 0) {}
    ~GlobalLocked() {
        if (m_p)
            GlobalUnlock(m_h);
    }
    GlobalLocked(const GlobalLocked&) = delete;
    GlobalLocked& operator=(const GlobalLocked&) = delete;

    const uint8_t* data() const { return static_cast<const uint8_t*>(m_p); }
    SIZE_T size() const { return m_size; }

private:
    HGLOBAL m_h;
    void* m_p;
    SIZE_T m_size;
};

// Offset of the pixel bits in a packed DIB of the given size, after the header and its colour table; 0 when
// the header, the table or the bits do not fit, or the picture is not one the library draws.
size_t PackedDibBitsOffset(const uint8_t* data, size_t size) {
    if (size < sizeof(DWORD))
        return 0;
    DWORD headerSize = *reinterpret_cast<const DWORD*>(data);
    if (headerSize > size)
        return 0;
    uint64_t width = 0;
    uint64_t height = 0;
    uint64_t bitCount = 0;
    uint64_t tableSize = 0;
    uint64_t bitsSize = 0;
    if (headerSize == sizeof(BITMAPCOREHEADER)) {
        const auto* core = reinterpret_cast<const BITMAPCOREHEADER*>(data);
        width = core->bcWidth;
        height = core->bcHeight;
        bitCount = core->bcBitCount;
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24)
            return 0;
        tableSize = bitCount == 1 ? 6 : bitCount == 4 ? 48 : bitCount == 8 ? 768 : 0;
        bitsSize = ((width * bitCount + 31) / 32) * 4 * height;
    } else if (headerSize >= sizeof(BITMAPINFOHEADER)) {
        const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(data);
        if (info->biWidth <= 0 || info->biHeight == 0 || info->biHeight == LONG_MIN || info->biPlanes != 1)
            return 0;
        width = static_cast<uint64_t>(info->biWidth);
        height = static_cast<uint64_t>(info->biHeight < 0 ? -static_cast<int64_t>(info->biHeight)
                                                          : info->biHeight);
        bitCount = info->biBitCount;
        if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
            bitCount != 32)
            return 0;
        uint64_t colours = info->biClrUsed;
        if (colours == 0)
            colours = bitCount == 1 ? 2 : bitCount == 4 ? 16 : bitCount == 8 ? 256 : 0;
        tableSize = colours * 4;
        // The three masks follow a plain info header; the larger headers hold them inside.
        if (info->biCompression == BI_BITFIELDS && headerSize == sizeof(BITMAPINFOHEADER))
            tableSize += 12;
        switch (info->biCompression) {
        case BI_RGB:
        case BI_BITFIELDS:
            bitsSize = ((width * bitCount + 31) / 32) * 4 * height;
            break;
        case BI_RLE8:
        case BI_RLE4:
            if (info->biSizeImage == 0 || info->biHeight < 0)
                return 0;
            bitsSize = info->biSizeImage;
            break;
        default:
            return 0; // JPEG, PNG and the rest are not drawn from a drop
        }
    } else {
        return 0;
    }
    if (width == 0 || height == 0 || width > kMaxDropExtent || height > kMaxDropExtent)
        return 0;
    uint64_t offset = uint64_t(headerSize) + tableSize;
    if (offset + bitsSize > size)
        return 0;
    return static_cast<size_t>(offset);
}

// A well-formed DROPFILES block: the file list starts inside it and ends with its double terminator there.
bool IsWellFormedDropFiles(const uint8_t* data, size_t size) {
    if (size < sizeof(DROPFILES))
        return false;
    const auto* drop = reinterpret_cast<const DROPFILES*>(data);
    if (drop->pFiles < sizeof(DROPFILES) || drop->pFiles >= size)
        return false;
    if (drop->fWide) {
        size_t count = (size - drop->pFiles) / sizeof(wchar_t);
        const auto* names = reinterpret_cast<const wchar_t*>(data + drop->pFiles);
        for (size_t i = 0; i + 1 < count; ++i) {
            if (names[i] == 0 && names[i + 1] == 0)
                return true;
        }
        return false;
    }
    const char* names = reinterpret_cast<const char*>(data + drop->pFiles);
    size_t count = size - drop->pFiles;
    for (size_t i = 0; i + 1 < count; ++i) {
        if (names[i] == 0 && names[i + 1] == 0)
            return true;
    }
    return false;
}

} // namespace

// The drop target is part of the manager (the constructor marks it embedded): OLE's references never
// delete it, and DestroyData revokes the registration while the window still exists.
BOOL PaintManager::InitDragDrop() {
    AddRef();
    HRESULT hr = ::RegisterDragDrop(m_hWndPaint, static_cast<IDropTarget*>(this));
    Release(); // the registration holds its own reference
    if (FAILED(hr))
        return FALSE;
    SetTargetWnd(m_hWndPaint);
    FORMATETC formats[] = {
        MakeFormat(CF_BITMAP, TYMED_GDI),
        MakeFormat(CF_DIB, TYMED_HGLOBAL),
        MakeFormat(CF_HDROP, TYMED_HGLOBAL),
        MakeFormat(CF_ENHMETAFILE, TYMED_ENHMF),
    };
    for (FORMATETC& format : formats)
        AddSuportedFormat(format);
    return TRUE;
}

namespace {

// Hands a bitmap to the window as its new picture; the window owns it from then on and returns the
// picture it replaces, which is deleted. FALSE (nothing sent) when the window is gone.
bool HandBitmapToWindow(PaintManager& manager, HBITMAP bitmap) {
    HWND hWnd = manager.GetPaintWnd();
    if (!bitmap || !hWnd || !IsWindow(hWnd))
        return false;
    auto old = reinterpret_cast<HGDIOBJ>(
        manager.SendMessageW(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    if (old && old != bitmap)
        DeleteObject(old);
    return true;
}

HBITMAP BitmapFromPackedDib(HGLOBAL hDib) {
    GlobalLocked dib(hDib);
    if (!dib.data())
        return nullptr;
    size_t bitsOffset = PackedDibBitsOffset(dib.data(), dib.size());
    if (!bitsOffset)
        return nullptr;
    ScreenDC screen;
    const auto* header = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
    return CreateDIBitmap(screen.get(), header, CBM_INIT, dib.data() + bitsOffset,
                          reinterpret_cast<const BITMAPINFO*>(dib.data()), DIB_RGB_COLORS);
}

HBITMAP BitmapFromMetafile(HWND hWnd, HENHMETAFILE hemf) {
    ENHMETAHEADER header = {};
    if (!hemf || !GetEnhMetaFileHeader(hemf, sizeof(header), &header))
        return nullptr;
    LONG width = std::min(header.rclBounds.right, kMaxDropExtent);
    LONG height = std::min(header.rclBounds.bottom, kMaxDropExtent);
    if (width <= 0 || height <= 0)
        return nullptr;
    HDC dc = GetDC(hWnd);
    if (!dc)
        return nullptr;
    // The frame is in 0.01 mm; the device's size in millimetres and pixels converts it.
    int horzSize = GetDeviceCaps(dc, HORZSIZE);
    int vertSize = GetDeviceCaps(dc, VERTSIZE);
    float xScale = horzSize > 0 ? float(GetDeviceCaps(dc, HORZRES)) / float(horzSize * 100) : 0.0f;
    float yScale = vertSize > 0 ? float(GetDeviceCaps(dc, VERTRES)) / float(vertSize * 100) : 0.0f;
    RECT frame = {static_cast<LONG>(float(header.rclFrame.left) * xScale),
                  static_cast<LONG>(float(header.rclFrame.top) * yScale),
                  static_cast<LONG>(float(header.rclFrame.right) * xScale),
                  static_cast<LONG>(float(header.rclFrame.bottom) * yScale)};
    HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
    if (bitmap) {
        ScopedDC memDC(CreateCompatibleDC(dc));
        if (memDC) {
            ScopedSelectObject select(memDC.get(), bitmap);
            PlayEnhMetaFile(memDC.get(), hemf, &frame);
        }
    }
    ReleaseDC(hWnd, dc);
    return bitmap;
}

HBITMAP BitmapFromDropFiles(HGLOBAL hDrop) {
    wchar_t path[MAX_PATH] = {};
    {
        GlobalLocked files(hDrop);
        if (!files.data() || !IsWellFormedDropFiles(files.data(), files.size()))
            return nullptr;
        HDROP drop = static_cast<HDROP>(hDrop);
        if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 0)
            return nullptr;
        if (!DragQueryFileW(drop, 0, path, MAX_PATH))
            return nullptr;
    }
    return static_cast<HBITMAP>(
        LoadImageW(nullptr, path, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE));
}

} // namespace

bool PaintManager::OnDrop(FORMATETC* pFmt, STGMEDIUM& medium, DWORD*) {
    const bool live = m_hWndPaint && IsWindow(m_hWndPaint);
    // A drag that started on this window ends its own press once the drag loop returns (the pressed control
    // gets no release for it: a drag is not a click).
    const bool ownDrag = m_bDragArmed && m_bLButtonPressed;
    if (live && !ownDrag) {
        // The drag loop swallowed the button release: the window gets one, where the cursor is.
        POINT cursor = {};
        GetCursorPos(&cursor);
        ::ScreenToClient(m_hWndPaint, &cursor);
        ::SendMessageW(m_hWndPaint, WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
    }
    if (!pFmt)
        return true;

    if (pFmt->cfFormat == CF_DIB && medium.tymed == TYMED_HGLOBAL) {
        if (live) {
            HBITMAP bitmap = BitmapFromPackedDib(medium.hGlobal);
            if (bitmap && !HandBitmapToWindow(*this, bitmap))
                DeleteObject(bitmap);
        }
        return true;
    }
    if (pFmt->cfFormat == CF_BITMAP && medium.tymed == TYMED_GDI) {
        HBITMAP bitmap = medium.hBitmap;
        if (!bitmap)
            return true;
        if (medium.pUnkForRelease) {
            // The source keeps its bitmap: the window gets a copy, and the medium is released as usual.
            auto copy = static_cast<HBITMAP>(OleDuplicateData(bitmap, CF_BITMAP, 0));
            if (copy && !HandBitmapToWindow(*this, copy))
                DeleteObject(copy);
            return true;
        }
        // Handed over, the bitmap belongs to the window; otherwise the medium is released.
        return !HandBitmapToWindow(*this, bitmap);
    }
    if (pFmt->cfFormat == CF_ENHMETAFILE && medium.tymed == TYMED_ENHMF) {
        if (live) {
            HBITMAP bitmap = BitmapFromMetafile(m_hWndPaint, medium.hEnhMetaFile);
            if (bitmap && !HandBitmapToWindow(*this, bitmap))
                DeleteObject(bitmap);
        }
        return true;
    }
    if (pFmt->cfFormat == CF_HDROP && medium.tymed == TYMED_HGLOBAL) {
        if (live) {
            HBITMAP bitmap = BitmapFromDropFiles(medium.hGlobal);
            if (bitmap && !HandBitmapToWindow(*this, bitmap))
                DeleteObject(bitmap);
        }
        return true;
    }
    return true;
}

HBITMAP PaintManager::GetDropBitmap(MControl* p, const CRect& rc, DWORD) {
    if (!p)
        return nullptr;
    const CRect control = p->GetRect();
    const int width = rc.Width();
    const int height = rc.Height();
    if (control.right <= 0 || control.bottom <= 0 || width <= 0 || height <= 0)
        return nullptr;

    ScreenDC screen;
    HDC paintDC = m_hDcPaint ? m_hDcPaint : screen.get();

    // The control drawn at its window position.
    ScopedDC drawDC(CreateCompatibleDC(paintDC));
    ScopedBitmap drawBitmap(CreateCompatibleBitmap(paintDC, control.right, control.bottom));
    if (!drawDC || !drawBitmap)
        return nullptr;
    ScopedSelectObject selectDraw(drawDC.get(), drawBitmap.get());
    HDC hdc = drawDC.get();
    p->Draw(hdc, control);

    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height; // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP result = CreateDIBSection(paintDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!result)
        return nullptr;
    ScopedDC copyDC(CreateCompatibleDC(paintDC));
    if (!copyDC) {
        DeleteObject(result);
        return nullptr;
    }
    {
        ScopedSelectObject selectCopy(copyDC.get(), result);
        BitBlt(copyDC.get(), 0, 0, width, height, drawDC.get(), control.left + rc.left, control.top + rc.top,
               SRCCOPY);
    }
    return result;
}

} // namespace DUI
