// The window's OLE drop target: registration, turning dropped data into a bitmap for the window, and the
// drag image of a control.

#include "PaintManager.h"

#include <shellapi.h>

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "DropHandOver.h"
#include "GdiHandles.h"

namespace DUI {

namespace {

// Dropped pictures larger than this along either axis are refused (a DIB) or cut (a metafile): foreign
// data must not make the library allocate without limit.
constexpr LONG kMaxDropExtent = 8192;
// A dropped metafile is read into memory to be checked before it is played.
constexpr UINT kMaxMetafileBytes = 64u << 20;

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


uint32_t ReadU32(const uint8_t* p) {
    uint32_t value;
    std::memcpy(&value, p, sizeof(value));
    return value;
}

// Handle-table indices that a metafile record names: a record that creates an object stores it in the
// table at its index (never 0, the metafile's own slot); one that selects or deletes an object names a
// table entry or, with the high bit set, a stock object.
bool HandleIndicesFit(const uint8_t* record, uint32_t type, uint32_t size, uint32_t handles) {
    auto created = [&](size_t offset) {
        if (size < offset + 4)
            return false;
        uint32_t index = ReadU32(record + offset);
        return index >= 1 && index < handles;
    };
    auto named = [&](size_t offset) {
        if (size < offset + 4)
            return false;
        uint32_t index = ReadU32(record + offset);
        return (index & 0x80000000u) ? (index & 0x7FFFFFFFu) <= STOCK_LAST : index >= 1 && index < handles;
    };
    switch (type) {
    case EMR_CREATEPEN:
        return created(offsetof(EMRCREATEPEN, ihPen)) && size >= sizeof(EMRCREATEPEN);
    case EMR_CREATEBRUSHINDIRECT:
        return created(offsetof(EMRCREATEBRUSHINDIRECT, ihBrush)) && size >= sizeof(EMRCREATEBRUSHINDIRECT);
    case EMR_EXTCREATEFONTINDIRECTW:
        return created(offsetof(EMREXTCREATEFONTINDIRECTW, ihFont)) &&
               size >= offsetof(EMREXTCREATEFONTINDIRECTW, elfw) + sizeof(LOGFONTW);
    case EMR_CREATEPALETTE:
        return created(offsetof(EMRCREATEPALETTE, ihPal)) && size >= sizeof(EMRCREATEPALETTE);
    case EMR_EXTCREATEPEN:
        return created(offsetof(EMREXTCREATEPEN, ihPen)) && size >= sizeof(EMREXTCREATEPEN);
    case EMR_CREATEMONOBRUSH:
        return created(offsetof(EMRCREATEMONOBRUSH, ihBrush)) && size >= sizeof(EMRCREATEMONOBRUSH);
    case EMR_CREATEDIBPATTERNBRUSHPT:
        return created(offsetof(EMRCREATEDIBPATTERNBRUSHPT, ihBrush)) &&
               size >= sizeof(EMRCREATEDIBPATTERNBRUSHPT);
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT:
        return named(offsetof(EMRSELECTOBJECT, ihObject));
    case EMR_SELECTPALETTE:
        return named(offsetof(EMRSELECTPALETTE, ihPal));
    default:
        return true;
    }
}

// Poly-records whose point count must fit in the record: (type, offset of the count, offset of the points,
// size of one point).
bool PointsFit(const uint8_t* record, uint32_t type, uint32_t size) {
    size_t countAt = 0, pointsAt = 0, pointSize = 0;
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO:
        countAt = offsetof(EMRPOLYLINE, cptl), pointsAt = offsetof(EMRPOLYLINE, aptl), pointSize = 8;
        break;
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16:
        countAt = offsetof(EMRPOLYLINE16, cpts), pointsAt = offsetof(EMRPOLYLINE16, apts), pointSize = 4;
        break;
    default:
        return true;
    }
    if (size < pointsAt)
        return false;
    return uint64_t(ReadU32(record + countAt)) * pointSize <= size - pointsAt;
}

// Whether a foreign metafile is one the player can be trusted with: a header record of a sane size first,
// records that each lie within the file, are at least 8 bytes and a multiple of 4 long, with the handle
// indices and point counts that they name within bounds, and one end-of-file record, the last.
bool IsWellFormedMetafile(HENHMETAFILE hemf) {
    const UINT size = GetEnhMetaFileBits(hemf, 0, nullptr);
    if (size < sizeof(ENHMETAHEADER) || size > kMaxMetafileBytes || size % 4 != 0)
        return false;
    std::vector<uint8_t> bytes(size);
    if (GetEnhMetaFileBits(hemf, size, bytes.data()) != size)
        return false;
    ENHMETAHEADER header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    // The header holds at least the pixel-format fields; whatever it points at lies inside it.
    constexpr uint32_t kMinHeader = offsetof(ENHMETAHEADER, szlMicrometers);
    if (header.iType != EMR_HEADER || header.nSize < kMinHeader || header.nSize % 4 != 0 ||
        header.nSize > size || header.dSignature != ENHMETA_SIGNATURE || header.nBytes != size)
        return false;
    if (header.nDescription &&
        (header.offDescription < kMinHeader ||
         uint64_t(header.offDescription) + uint64_t(header.nDescription) * 2 > header.nSize))
        return false;
    if (header.cbPixelFormat &&
        (header.offPixelFormat < kMinHeader ||
         uint64_t(header.offPixelFormat) + header.cbPixelFormat > header.nSize))
        return false;
    if (header.nHandles < 1 || header.szlDevice.cx <= 0 || header.szlDevice.cy <= 0 ||
        header.szlMillimeters.cx <= 0 || header.szlMillimeters.cy <= 0 ||
        header.rclFrame.right <= header.rclFrame.left || header.rclFrame.bottom <= header.rclFrame.top)
        return false;

    uint32_t records = 1;
    uint32_t offset = header.nSize;
    bool ended = false;
    while (offset < size) {
        if (ended || size - offset < 8)
            return false;
        const uint8_t* record = bytes.data() + offset;
        const uint32_t type = ReadU32(record);
        const uint32_t length = ReadU32(record + 4);
        if (length < 8 || length % 4 != 0 || length > size - offset)
            return false;
        if (type == EMR_HEADER || type < EMR_HEADER || type > EMR_MAX)
            return false;
        if (!HandleIndicesFit(record, type, length, header.nHandles) || !PointsFit(record, type, length))
            return false;
        ended = type == EMR_EOF;
        ++records;
        offset += length;
    }
    return ended && records == header.nRecords;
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

// The picture being offered to a window of this thread with STM_SETIMAGE, and whether the message reached
// the manager's own handling unanswered.
struct ImageOffer {
    HBITMAP image;
    bool unanswered;
};
thread_local ImageOffer* t_offer = nullptr;

// Offers a bitmap to the window as its new picture. A handler that answers the message owns the bitmap
// from then on and returns the picture it replaces, which is deleted. False when the bitmap was not taken
// (the window is gone, or nothing answered): it is still the caller's.
bool HandBitmapToWindow(PaintManager& manager, HBITMAP bitmap) {
    HWND hWnd = manager.GetPaintWnd();
    if (!bitmap || !hWnd || !IsWindow(hWnd))
        return false;
    ImageOffer offer = {bitmap, false};
    ImageOffer* outer = t_offer;
    t_offer = &offer;
    auto old = reinterpret_cast<HGDIOBJ>(
        manager.SendMessageW(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap)));
    t_offer = outer;
    if (offer.unanswered)
        return false;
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
    if (!hemf || !IsWellFormedMetafile(hemf) || !GetEnhMetaFileHeader(hemf, sizeof(header), &header))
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
        // A name cut to fit the buffer would name another file.
        const UINT length = DragQueryFileW(drop, 0, nullptr, 0);
        if (length == 0 || length >= MAX_PATH || DragQueryFileW(drop, 0, path, MAX_PATH) != length)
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
        if (GetObjectType(bitmap) != OBJ_BITMAP) {
            // Not a live bitmap (another kind of object, a deleted one, a number): refused as if the data
            // could not be read. The handle is not the library's to delete, so the medium is not released;
            // only the source's release object gets its reference back.
            if (medium.pUnkForRelease) {
                medium.pUnkForRelease->Release();
                medium.pUnkForRelease = nullptr;
            }
            return false;
        }
        if (medium.pUnkForRelease) {
            // The source keeps its bitmap: the window gets a copy, and the medium is released as usual.
            auto copy = static_cast<HBITMAP>(OleDuplicateData(bitmap, CF_BITMAP, 0));
            if (copy && !HandBitmapToWindow(*this, copy))
                DeleteObject(copy);
            return true;
        }
        // Taken, the bitmap belongs to the window; otherwise the medium is released, which deletes it.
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

void NoteImageUnanswered(LPARAM image) {
    if (t_offer && reinterpret_cast<HBITMAP>(image) == t_offer->image)
        t_offer->unanswered = true;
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
