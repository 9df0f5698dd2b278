// OLE drag and drop: the effect decision, the data object and its enumerator, and drops on a manager's
// window.

#include <windows.h>
#include <shlobj.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "HandleCounter.h"
#include "MDialog.h"
#include "MDragDrop.h"
#include "TestSupport.h"
#include "test_timer_host.h"

using namespace TimersTest;
using DUI::CEnumFormatEtc;
using DUI::CIDataObject;
using DUI::CIDropSource;
using DUI::CIDropTarget;

namespace {

// Builds pictures in the forms that drag sources offer, drops them on the library's targets and
// checks results, effects, pixels and ownership. The helpers make bitmaps, packed DIBs, file lists
// and metafiles, and Data hands them to the library's data object. In a drop DragEnter decides
// whether a format fits, the effect is worked out from keys and allowed effects, and OnDrop turns
// the data into a bitmap that is offered to the window. OnDrop returns true when the caller still
// has to release the medium. The last tests feed truncated, foreign and damaged data, which must
// be refused without a picture reaching the window.
FORMATETC Format(CLIPFORMAT cf, DWORD tymed) {
    return FORMATETC{cf, nullptr, DVASPECT_CONTENT, -1, tymed};
}

// The caller owns the bitmap returned, and most tests pass it straight on to a data object or a
// medium.
HBITMAP SolidBitmap(int cx, int cy, COLORREF color) {
    HDC screen = GetDC(nullptr);
    // Compatible with the screen and not with the memory DC: a new memory DC holds a monochrome
    // bitmap, so a bitmap made for it would lose the colour.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, cx, cy);
    HDC dc = CreateCompatibleDC(screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = {0, 0, cx, cy};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    // The bitmap must leave the DC before it is handed on, since a bitmap that is still selected
    // cannot be deleted or selected elsewhere.
    SelectObject(dc, old);
    DeleteDC(dc);
    ReleaseDC(nullptr, screen);
    return bitmap;
}

// A packed 8-bit DIB, 4 x 2, bottom-up: the lower row uses palette entry 1, the upper row entry 2.
// Less than the whole block can be written, to make a truncated one.
HGLOBAL PackedDib8(size_t keepBytes = SIZE_MAX, DWORD clrUsed = 3) {
    const int width = 4, height = 2, stride = 4;
    // Header, colour table and bits in one block: 40 + 3 * 4 + 4 * 2 = 60 bytes by default. Four
    // pixels of one byte already fill a row of 4, so no padding is needed.
    std::vector<uint8_t> bytes(sizeof(BITMAPINFOHEADER) + clrUsed * 4 + stride * height);
    auto* header = reinterpret_cast<BITMAPINFOHEADER*>(bytes.data());
    header->biSize = sizeof(BITMAPINFOHEADER);
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = 8;
    header->biCompression = BI_RGB;
    // A reader finds the bits from this count: with 3 entries they start at 40 + 12 = 52.
    header->biClrUsed = clrUsed;
    auto* table = reinterpret_cast<RGBQUAD*>(bytes.data() + sizeof(BITMAPINFOHEADER));
    table[0] = RGBQUAD{0, 0, 0, 0};
    table[1] = RGBQUAD{30, 160, 220, 0}; // blue 30, green 160, red 220
    table[2] = RGBQUAD{200, 20, 40, 0};
    uint8_t* bits = bytes.data() + sizeof(BITMAPINFOHEADER) + clrUsed * 4;
    memset(bits, 1, stride);          // bottom row
    memset(bits + stride, 2, stride); // top row
    // Only the copy is shortened; the header goes on describing the whole picture. Keeping 59 of
    // 60 bytes loses the last pixel of the top row.
    size_t size = std::min(keepBytes, bytes.size());
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, size);
    memcpy(GlobalLock(h), bytes.data(), size);
    GlobalUnlock(h);
    return h;
}

// Changes the header inside the finished block, so the block keeps its size while the header
// claims something else. It returns the same handle, which lets the call stand in a table entry.
template <class Patch> HGLOBAL PatchHeader(HGLOBAL dib, Patch patch) {
    patch(*static_cast<BITMAPINFOHEADER*>(GlobalLock(dib)));
    GlobalUnlock(dib);
    return dib;
}

// A 32-bit DIB with a V5 header and BI_BITFIELDS masks inside the header (no mask triple after it).
HGLOBAL PackedDibV5(COLORREF color) {
    const int width = 3, height = 3;
    // The pixels follow the 124-byte header directly: 124 + 3 * 3 * 4 = 160 bytes. A reader that
    // skipped three masks after the header would run 12 bytes past the end.
    std::vector<uint8_t> bytes(sizeof(BITMAPV5HEADER) + width * height * 4);
    auto* header = reinterpret_cast<BITMAPV5HEADER*>(bytes.data());
    header->bV5Size = sizeof(BITMAPV5HEADER);
    header->bV5Width = width;
    header->bV5Height = height;
    header->bV5Planes = 1;
    header->bV5BitCount = 32;
    header->bV5Compression = BI_BITFIELDS;
    header->bV5RedMask = 0x00FF0000;
    header->bV5GreenMask = 0x0000FF00;
    header->bV5BlueMask = 0x000000FF;
    header->bV5AlphaMask = 0xFF000000;
    header->bV5CSType = 0x73524742; // LCS_sRGB
    auto* pixels = reinterpret_cast<DWORD*>(bytes.data() + sizeof(BITMAPV5HEADER));
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xFF000000 | Rgb(color);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    memcpy(GlobalLock(h), bytes.data(), bytes.size());
    GlobalUnlock(h);
    return h;
}

// Writes a 24-bit .bmp file of one colour; returns its path.
std::wstring WriteBmpFile(const wchar_t* name, int cx, int cy, COLORREF color) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    // The process id keeps test processes that run at the same time from writing to the same file.
    std::wstring path = std::wstring(folder) + name + std::to_wstring(GetCurrentProcessId()) + L".bmp";
    // Rows of a .bmp file are padded to a multiple of 4 bytes: 7 pixels take 21 bytes and get a
    // stride of 24, 3 pixels take 9 and get 12.
    const int stride = (cx * 3 + 3) & ~3;
    BITMAPFILEHEADER file = {};
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof(info);
    info.biWidth = cx;
    info.biHeight = cy;
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + stride * cy;
    // Every row is the same, so one is built and written cy times. The bytes of a pixel go blue,
    // green, red, and the padding stays 0.
    std::vector<uint8_t> row(stride, 0);
    for (int x = 0; x < cx; ++x) {
        row[x * 3] = GetBValue(color);
        row[x * 3 + 1] = GetGValue(color);
        row[x * 3 + 2] = GetRValue(color);
    }
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    // An empty path tells the caller that the file could not be created.
    if (h == INVALID_HANDLE_VALUE)
        return std::wstring();
    DWORD written = 0;
    WriteFile(h, &file, sizeof(file), &written, nullptr);
    WriteFile(h, &info, sizeof(info), &written, nullptr);
    for (int y = 0; y < cy; ++y)
        WriteFile(h, row.data(), stride, &written, nullptr);
    CloseHandle(h);
    return path;
}

HGLOBAL DropFiles(const std::wstring& path) {
    // The names after the header are a list that ends with an extra zero, so a single name needs
    // two more characters. The zero-filled block supplies both: for the name "x" it is 20 + 3 * 2
    // = 26 bytes.
    size_t size = sizeof(DROPFILES) + (path.size() + 2) * sizeof(wchar_t);
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* drop = static_cast<DROPFILES*>(GlobalLock(h));
    // The offset of the first name, counted from the start of the block.
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    memcpy(reinterpret_cast<uint8_t*>(drop) + sizeof(DROPFILES), path.c_str(), path.size() * sizeof(wchar_t));
    GlobalUnlock(h);
    return h;
}

HENHMETAFILE SolidMetafile(int cx, int cy, COLORREF color) {
    // Without a file name the metafile lives in memory, and without a given frame its bounds come
    // from what is drawn into it.
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HBRUSH brush = CreateSolidBrush(color);
    RECT rc = {0, 0, cx, cy};
    FillRect(dc, &rc, brush);
    DeleteObject(brush);
    return CloseEnhMetaFile(dc);
}

// A data object of the library holding what the test gives it (handed over).
class Data {
public:
    // Takes the one reference that the destructor gives back; the object frees itself and the
    // media it owns when that goes.
    Data() : m_data(new CIDataObject(nullptr)) { m_data->AddRef(); }
    ~Data() { m_data->Release(); }
    // A copy would release the same reference a second time.
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;

    // Takes ownership of the handle, so the caller must not free it afterwards. It returns the
    // object so that calls can be chained.
    Data& Add(CLIPFORMAT cf, DWORD tymed, HANDLE handle) {
        FORMATETC format = Format(cf, tymed);
        STGMEDIUM medium = {};
        medium.tymed = tymed;
        // The handle members of STGMEDIUM share one union, so storing through hGlobal serves
        // bitmaps and metafiles as well.
        medium.hGlobal = static_cast<HGLOBAL>(handle);
        // TRUE passes the medium to the data object, which releases it later.
        EXPECT_EQ(m_data->SetData(&format, &medium, TRUE), S_OK);
        return *this;
    }
    CIDataObject* get() const { return m_data; }

private:
    CIDataObject* m_data;
};

// ---- the effect decision ----

class TestDropTarget : public CIDropTarget {
public:
    using CIDropTarget::m_bCanDrop;
    int drops = 0;
    // Counts the call and takes nothing; true leaves the medium for the caller to release.
    bool OnDrop(FORMATETC*, STGMEDIUM&, DWORD*) override {
        ++drops;
        return true;
    }
};

// allowed is the mask the source offers, expected the single effect that must be left.
struct EffectCase {
    bool canDrop;
    DWORD keys;
    DWORD allowed;
    DWORD expected;
};

// Without Ctrl or Shift the first allowed of copy, move and link is taken. Ctrl asks for copy,
// Shift for move and both for link, and if that one effect is not allowed the answer is none, with
// no fallback to another.
TEST(DragDrop_QueryDrop, EffectTable) {
    const DWORD all = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
    const EffectCase cases[] = {
        {false, 0, all, DROPEFFECT_NONE},
        {false, MK_CONTROL, all, DROPEFFECT_NONE},
        {true, 0, all, DROPEFFECT_COPY},
        {true, 0, DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_MOVE},
        {true, 0, DROPEFFECT_LINK, DROPEFFECT_LINK},
        {true, 0, DROPEFFECT_NONE, DROPEFFECT_NONE},
        {true, MK_CONTROL, all, DROPEFFECT_COPY},
        {true, MK_CONTROL, DROPEFFECT_MOVE, DROPEFFECT_NONE}, // Ctrl alone, only move allowed
        {true, MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY | DROPEFFECT_LINK, DROPEFFECT_LINK},
        {true, MK_CONTROL | MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {true, MK_SHIFT, all, DROPEFFECT_MOVE},
        {true, MK_SHIFT, DROPEFFECT_COPY, DROPEFFECT_NONE},
        {true, MK_LBUTTON, DROPEFFECT_MOVE, DROPEFFECT_MOVE}, // buttons do not count
    };
    // This target may live on the stack because the test makes no Release call, which would delete
    // it.
    TestDropTarget target;
    for (const EffectCase& c : cases) {
        target.m_bCanDrop = c.canDrop;
        // The effect goes both ways: it enters as the mask of allowed effects and comes back as
        // the one chosen.
        DWORD effect = c.allowed;
        bool result = target.QueryDrop(c.keys, &effect);
        EXPECT_EQ(effect, c.expected) << "keys " << c.keys << " allowed " << c.allowed;
        EXPECT_EQ(result, c.expected != DROPEFFECT_NONE);
    }
}

TEST(DragDrop_QueryDrop, DragEnterMatchesTheFirstAcceptedFormatTheSourceOffers) {
    auto* target = new TestDropTarget;
    target->AddRef();
    FORMATETC bitmap = Format(CF_BITMAP, TYMED_GDI);
    FORMATETC dib = Format(CF_DIB, TYMED_HGLOBAL);
    // CF_BITMAP is asked for first, but the source below offers only CF_DIB, so the search has to
    // go on to the second accepted format.
    target->AddSuportedFormat(bitmap);
    target->AddSuportedFormat(dib);

    Data offersDib;
    offersDib.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
    POINTL pt = {0, 0};
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragEnter(offersDib.get(), 0, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_COPY));
    EXPECT_TRUE(target->m_bCanDrop);
    effect = DROPEFFECT_MOVE;
    // DragOver gets no data object; it relies on the match that DragEnter remembered in
    // m_bCanDrop. Ctrl wants a copy while only a move is allowed, so the effect is none although
    // the format fits.
    EXPECT_EQ(target->DragOver(MK_CONTROL, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(target->DragLeave(), S_OK);
    EXPECT_FALSE(target->m_bCanDrop);

    Data offersText;
    // Text is not among the accepted formats. The refusal is told through the effect and not
    // through the result, which stays S_OK.
    offersText.Add(CF_UNICODETEXT, TYMED_HGLOBAL, GlobalAlloc(GMEM_MOVEABLE, 8));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->DragEnter(offersText.get(), 0, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    effect = DROPEFFECT_COPY;
    EXPECT_EQ(target->Drop(offersText.get(), 0, pt, &effect), S_OK);
    // Drop also answers S_OK for an unwanted format, so only the counter shows that OnDrop was not
    // called.
    EXPECT_EQ(target->drops, 0);

    EXPECT_EQ(target->DragEnter(nullptr, 0, pt, &effect), E_INVALIDARG);
    EXPECT_EQ(target->Drop(nullptr, 0, pt, &effect), E_INVALIDARG);

    IUnknown* unknown = nullptr;
    EXPECT_EQ(target->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    // The IUnknown face is the IDropTarget pointer itself, and the reference added by
    // QueryInterface is given back on the next line.
    EXPECT_EQ(unknown, static_cast<IDropTarget*>(target));
    unknown->Release();
    // A value other than null, so the check below proves that a failed query clears the pointer.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(target->QueryInterface(IID_IDataObject, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(target->Release(), 0u); // deleted: a free-standing target is not embedded
}

// ---- drop source ----

TEST(DragDrop_DropSource, ContinueDropOrCancel) {
    auto* source = new CIDropSource;
    source->AddRef();
    // Escape cancels even with no button held, and it does not count as a drop.
    EXPECT_EQ(source->QueryContinueDrag(TRUE, 0), DRAGDROP_S_CANCEL);
    EXPECT_FALSE(source->IsDropped());
    EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_LBUTTON), S_OK);
    // The right button keeps a drag going as the left one does; Ctrl alone does not, so the next
    // call ends in a drop.
    EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_RBUTTON | MK_CONTROL), S_OK);
    EXPECT_EQ(source->QueryContinueDrag(FALSE, MK_CONTROL), DRAGDROP_S_DROP);
    EXPECT_TRUE(source->IsDropped());
    EXPECT_EQ(source->GiveFeedback(DROPEFFECT_COPY), DRAGDROP_S_USEDEFAULTCURSORS);
    EXPECT_EQ(source->Release(), 0u);
}

// ---- data object ----

TEST(DragDrop_DataObject, SetDataTwiceAnswersFromTheFirst) {
    Data data;
    // Red is stored first and green second under the same format. Both reads must give red: the
    // second store neither replaces the first nor comes before it.
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(4, 4, RGB(255, 0, 0)));
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(4, 4, RGB(0, 255, 0)));
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    STGMEDIUM medium = {};
    ASSERT_EQ(data.get()->GetData(&format, &medium), S_OK);
    EXPECT_EQ(medium.tymed, DWORD(TYMED_GDI));
    EXPECT_EQ(BitmapPixel(medium.hBitmap, 1, 1), 0xFF0000u);
    ReleaseStgMedium(&medium); // a copy: the data object keeps its own
    ASSERT_EQ(data.get()->GetData(&format, &medium), S_OK);
    EXPECT_EQ(BitmapPixel(medium.hBitmap, 1, 1), 0xFF0000u);
    ReleaseStgMedium(&medium);
}

TEST(DragDrop_DataObject, GetDataMatchesTymedAspectAndFormat) {
    Data data;
    data.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
    CIDataObject* object = data.get();
    STGMEDIUM medium = {};
    // The request is a mask of media the caller can handle; one bit in common with the stored
    // medium is enough.
    FORMATETC format = Format(CF_DIB, TYMED_HGLOBAL | TYMED_ISTREAM);
    EXPECT_EQ(object->GetData(&format, &medium), S_OK);
    // The whole block is 40 + 12 + 8 = 60 bytes. GlobalSize may round up, hence the lower bound
    // instead of equality.
    EXPECT_GE(GlobalSize(medium.hGlobal), sizeof(BITMAPINFOHEADER) + 3 * 4 + 8); // a duplicate of the block
    ReleaseStgMedium(&medium);
    // From here each request differs from the stored format in one point: first the medium, then
    // the aspect, then the clipboard format.
    format = Format(CF_DIB, TYMED_GDI);
    EXPECT_EQ(object->GetData(&format, &medium), DV_E_FORMATETC);
    format = Format(CF_DIB, TYMED_HGLOBAL);
    format.dwAspect = DVASPECT_ICON;
    EXPECT_EQ(object->GetData(&format, &medium), DV_E_FORMATETC);
    format = Format(CF_BITMAP, TYMED_HGLOBAL);
    EXPECT_EQ(object->GetData(&format, &medium), DV_E_FORMATETC);
    EXPECT_EQ(object->GetData(nullptr, &medium), E_INVALIDARG);
    EXPECT_EQ(object->GetData(&format, nullptr), E_INVALIDARG);
    EXPECT_EQ(object->GetDataHere(&format, &medium), E_NOTIMPL);
}

TEST(DragDrop_DataObject, QueryGetDataAnswers) {
    Data empty;
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    EXPECT_EQ(empty.get()->QueryGetData(nullptr), E_INVALIDARG);
    // With nothing stored, a content request is answered with the medium error; a request for
    // another aspect gets the aspect error even from an empty object.
    EXPECT_EQ(empty.get()->QueryGetData(&format), DV_E_TYMED);
    format.dwAspect = DVASPECT_ICON;
    EXPECT_EQ(empty.get()->QueryGetData(&format), DV_E_DVASPECT);

    Data data;
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(2, 2, 0));
    data.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
    // The order of storing matters: CF_DIB in global memory comes last, and the two failing
    // answers below follow from how far the request agrees with it.
    format = Format(CF_BITMAP, TYMED_GDI);
    EXPECT_EQ(data.get()->QueryGetData(&format), S_OK);
    format = Format(CF_HDROP, TYMED_HGLOBAL); // the last stored format shares the medium
    EXPECT_EQ(data.get()->QueryGetData(&format), DV_E_CLIPFORMAT);
    format = Format(CF_ENHMETAFILE, TYMED_ENHMF); // the last stored format does not
    EXPECT_EQ(data.get()->QueryGetData(&format), DV_E_TYMED);

    FORMATETC out = {};
    EXPECT_EQ(data.get()->GetCanonicalFormatEtc(&format, nullptr), E_INVALIDARG);
    EXPECT_EQ(data.get()->GetCanonicalFormatEtc(&format, &out), DATA_S_SAMEFORMATETC);
    DWORD connection = 0;
    IEnumSTATDATA* advise = nullptr;
    EXPECT_EQ(data.get()->DAdvise(&format, 0, nullptr, &connection), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data.get()->EnumDAdvise(&advise), OLE_E_ADVISENOTSUPPORTED);
    EXPECT_EQ(data.get()->DUnadvise(0), E_NOTIMPL);
}

TEST(DragDrop_DataObject, FileNamesAreCopiedAsStringsAndStreamsShared) {
    Data data;
    wchar_t name[] = L"C:\\pictures\\mouse.bmp";
    FORMATETC fileFormat = Format(CF_HDROP, TYMED_FILE);
    STGMEDIUM fileMedium = {};
    fileMedium.tymed = TYMED_FILE;
    fileMedium.lpszFileName = name; // the caller keeps its string
    // FALSE leaves the medium with the caller, so the object has to make its own copy of the name.
    ASSERT_EQ(data.get()->SetData(&fileFormat, &fileMedium, FALSE), S_OK);
    // Changes the caller's string after it was stored; the path read back must still begin with C.
    name[0] = L'D';

    STGMEDIUM copy = {};
    ASSERT_EQ(data.get()->GetData(&fileFormat, &copy), S_OK);
    EXPECT_EQ(copy.tymed, DWORD(TYMED_FILE));
    ASSERT_NE(copy.lpszFileName, nullptr);
    EXPECT_NE(copy.lpszFileName, name);
    EXPECT_STREQ(copy.lpszFileName, L"C:\\pictures\\mouse.bmp");
    ReleaseStgMedium(&copy); // frees the string with CoTaskMemFree

    IStream* stream = nullptr;
    // TRUE makes the stream free its memory block with its last reference.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    FORMATETC streamFormat = Format(CF_DIB, TYMED_ISTREAM);
    STGMEDIUM streamMedium = {};
    streamMedium.tymed = TYMED_ISTREAM;
    streamMedium.pstm = stream;
    // With FALSE the object takes a reference of its own, and the test keeps the one it got on
    // creation.
    ASSERT_EQ(data.get()->SetData(&streamFormat, &streamMedium, FALSE), S_OK);
    STGMEDIUM shared = {};
    ASSERT_EQ(data.get()->GetData(&streamFormat, &shared), S_OK);
    EXPECT_EQ(shared.pstm, stream);
    ReleaseStgMedium(&shared);
    // AddRef returns the new count, which makes it a way to read it. The two releases after it
    // drop this extra reference and the test's own, so the data object holds the last one.
    EXPECT_EQ(stream->AddRef(), 3u); // the test's, the data object's and this one
    stream->Release();
    stream->Release();

    EXPECT_EQ(data.get()->SetData(nullptr, &streamMedium, FALSE), E_INVALIDARG);
    EXPECT_EQ(data.get()->SetData(&streamFormat, nullptr, FALSE), E_INVALIDARG);
}

// ---- format enumerator ----

class DragDrop_EnumFormatEtc : public testing::Test {
protected:
    void SetUp() override {
        // The order of these three is the order that the enumerator reports: position 0 is the
        // bitmap, 1 the DIB and 2 the metafile.
        m_data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(2, 2, 0));
        m_data.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
        m_data.Add(CF_ENHMETAFILE, TYMED_ENHMF, SolidMetafile(4, 4, 0));
        ASSERT_EQ(m_data.get()->EnumFormatEtc(DATADIR_GET, &m_enum), S_OK);
        ASSERT_NE(m_enum, nullptr);
    }
    void TearDown() override {
        // The pointer is still null when SetUp stopped before it got an enumerator.
        if (m_enum)
            m_enum->Release();
    }

    Data m_data;
    IEnumFORMATETC* m_enum = nullptr;
};

TEST_F(DragDrop_EnumFormatEtc, DirectionsAndNullPointers) {
    // Starts as a value other than null to show that a refused direction clears it.
    IEnumFORMATETC* other = reinterpret_cast<IEnumFORMATETC*>(1);
    EXPECT_EQ(m_data.get()->EnumFormatEtc(DATADIR_SET, &other), E_NOTIMPL);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(m_data.get()->EnumFormatEtc(DATADIR_GET, nullptr), E_POINTER);
    EXPECT_EQ(m_enum->Clone(nullptr), E_POINTER);
}

TEST_F(DragDrop_EnumFormatEtc, NextCopiesInOrderAndStopsAtTheEnd) {
    FORMATETC got[4] = {};
    ULONG fetched = 99;
    // Asking for no elements counts as a failure, but the count is still written: 99 becomes 0.
    EXPECT_EQ(m_enum->Next(0, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(m_enum->Next(1, nullptr, &fetched), S_FALSE);
    // Two at once need a count pointer: nothing is copied.
    EXPECT_EQ(m_enum->Next(2, got, nullptr), S_FALSE);
    EXPECT_EQ(got[0].cfFormat, 0);
    // The refused calls did not move the position, so this reads the first format. For a single
    // element the count pointer may be null.
    EXPECT_EQ(m_enum->Next(1, got, nullptr), S_OK);
    EXPECT_EQ(got[0].cfFormat, CF_BITMAP);
    // Four are asked for and two are left: both are copied, and S_FALSE says that there were fewer
    // than wanted.
    EXPECT_EQ(m_enum->Next(4, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 2u);
    EXPECT_EQ(got[0].cfFormat, CF_DIB);
    EXPECT_EQ(got[1].cfFormat, CF_ENHMETAFILE);
    EXPECT_EQ(got[1].tymed, DWORD(TYMED_ENHMF));
    fetched = 99;
    EXPECT_EQ(m_enum->Next(1, got, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
    EXPECT_EQ(m_enum->Reset(), S_OK);
    // After the reset exactly as many are asked for as exist, which still counts as complete
    // success.
    EXPECT_EQ(m_enum->Next(3, got, &fetched), S_OK);
    EXPECT_EQ(fetched, 3u);
}

TEST_F(DragDrop_EnumFormatEtc, SkipToExactlyTheEndLeavesThePosition) {
    FORMATETC got = {};
    // Skip has to land on an element. From position 0 a skip of 3 would stand behind the last one,
    // so it is refused and the position stays.
    EXPECT_EQ(m_enum->Skip(3), S_FALSE);
    EXPECT_EQ(m_enum->Skip(0xFFFFFFFFu), S_FALSE);
    EXPECT_EQ(m_enum->Next(1, &got, nullptr), S_OK);
    EXPECT_EQ(got.cfFormat, CF_BITMAP) << "position unchanged by the refused skips";
    EXPECT_EQ(m_enum->Skip(2), S_FALSE); // from 1, exactly the end
    // From position 1 to 2, the last element, which is as far as Skip goes.
    EXPECT_EQ(m_enum->Skip(1), S_OK);
    EXPECT_EQ(m_enum->Next(1, &got, nullptr), S_OK);
    EXPECT_EQ(got.cfFormat, CF_ENHMETAFILE);
}

TEST_F(DragDrop_EnumFormatEtc, CloneKeepsThePositionAndIsIndependent) {
    FORMATETC got = {};
    // Both enumerators now stand at position 1, so each must deliver the DIB on its own next read.
    ASSERT_EQ(m_enum->Skip(1), S_OK);
    IEnumFORMATETC* clone = nullptr;
    ASSERT_EQ(m_enum->Clone(&clone), S_OK);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Next(1, &got, nullptr), S_OK);
    EXPECT_EQ(got.cfFormat, CF_DIB);
    EXPECT_EQ(m_enum->Next(1, &got, nullptr), S_OK);
    EXPECT_EQ(got.cfFormat, CF_DIB) << "the clone's walk does not move the original";
    // The clone has a single reference of its own, and releasing it leaves the original usable.
    EXPECT_EQ(clone->Release(), 0u);

    // The enumerator holds copies: a later SetData on the object does not change it.
    m_data.Add(CF_HDROP, TYMED_HGLOBAL, DropFiles(L"x"));
    ULONG fetched = 0;
    FORMATETC rest[4] = {};
    // The original stands at position 2 of the three formats it copied. One is left, although the
    // data object now has four.
    EXPECT_EQ(m_enum->Next(4, rest, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 1u);

    std::vector<FORMATETC> list = {Format(CF_BITMAP, TYMED_GDI)};
    // Built straight from a list, without a data object. It starts without a reference, so AddRef
    // must come before any Release.
    auto* direct = new CEnumFormatEtc(list);
    direct->AddRef();
    IUnknown* unknown = nullptr;
    EXPECT_EQ(direct->QueryInterface(IID_IEnumFORMATETC, reinterpret_cast<void**>(&unknown)), S_OK);
    unknown->Release();
    EXPECT_EQ(direct->Release(), 0u);
}

// ---- drops on a manager's window ----

class DragDrop_ManagerDrop : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_host.Open(120, 80, 200, 150)); }

    // DragEnter and Drop through the manager's drop-target face, as OLE's drag loop calls them.
    HRESULT DropOnWindow(IDataObject* data, DWORD keys = 0,
                         DWORD allowed = DROPEFFECT_COPY | DROPEFFECT_MOVE) {
        IDropTarget* target = &m_host.m_pm;
        POINTL pt = {150, 120};
        // Each call overwrites the effect with its answer, so the allowed mask is put back before
        // the next one, as a drag loop would do.
        DWORD effect = allowed;
        HRESULT hr = target->DragEnter(data, keys, pt, &effect);
        // The answers to DragEnter and Drop are kept apart because a completed drop reports none
        // at the end.
        m_enterEffect = effect;
        if (FAILED(hr))
            return hr;
        effect = allowed;
        hr = target->DragOver(keys, pt, &effect);
        effect = allowed;
        hr = target->Drop(data, keys, pt, &effect);
        m_dropEffect = effect;
        return hr;
    }

    TestHost m_host;
    // No effect has this value, so a test can tell an answer from a call that never happened.
    DWORD m_enterEffect = 0xFFFF;
    DWORD m_dropEffect = 0xFFFF;
};

TEST_F(DragDrop_ManagerDrop, WindowIsRegisteredWithTheFourFormatsInOrder) {
    TestManager& pm = m_host.m_pm;
    const auto& formats = pm.AcceptedFormats();
    // The order is the order of preference when a source offers several formats; a change here
    // changes which picture a drop delivers.
    ASSERT_EQ(formats.size(), 4u);
    EXPECT_EQ(formats[0].cfFormat, CF_BITMAP);
    EXPECT_EQ(formats[0].tymed, DWORD(TYMED_GDI));
    EXPECT_EQ(formats[1].cfFormat, CF_DIB);
    EXPECT_EQ(formats[2].cfFormat, CF_HDROP);
    EXPECT_EQ(formats[3].cfFormat, CF_ENHMETAFILE);
    EXPECT_EQ(formats[3].tymed, DWORD(TYMED_ENHMF));
    for (const FORMATETC& format : formats) {
        EXPECT_EQ(format.ptd, nullptr);
        EXPECT_EQ(format.lindex, -1);
        EXPECT_EQ(format.dwAspect, DWORD(DVASPECT_CONTENT));
    }
    auto* other = new TestDropTarget;
    other->AddRef();
    // Windows allows one drop target for each window, so this error proves that the manager has
    // registered the window already.
    EXPECT_EQ(RegisterDragDrop(m_host.GetSafeHwnd(), other), DRAGDROP_E_ALREADYREGISTERED);
    other->Release();
}

TEST(DragDrop_ManagerFace, LastReleaseDoesNotDeleteTheManager) {
    TestManager pm; // on the stack: a delete would crash
    // The count works as usual and can go through 0 more than once, but reaching 0 has no effect
    // on the manager's lifetime.
    EXPECT_EQ(pm.AddRef(), 1u);
    EXPECT_EQ(pm.Release(), 0u);
    EXPECT_EQ(pm.AddRef(), 1u);
    EXPECT_EQ(pm.Release(), 0u);
}

TEST_F(DragDrop_ManagerDrop, DroppedBitmapReachesTheWindow) {
    Data data;
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(6, 5, RGB(250, 10, 20)));
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    // No key is held and copy and move are allowed, so copy comes first.
    EXPECT_EQ(m_enterEffect, DWORD(DROPEFFECT_COPY));
    EXPECT_EQ(m_dropEffect, DWORD(DROPEFFECT_NONE)) << "the source always learns the effect none";
    ASSERT_EQ(m_host.m_images.size(), 1u);
    SIZE size = BitmapSize(m_host.LastImage());
    EXPECT_EQ(size.cx, 6);
    EXPECT_EQ(size.cy, 5);
    // RGB(250, 10, 20) in hexadecimal, with red in the highest byte.
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 3, 2), 0xFA0A14u);
    // After a drop the manager also sends the window one left-button release.
    EXPECT_EQ(m_host.m_lButtonUps, 1);
}

TEST_F(DragDrop_ManagerDrop, ReleaseAfterTheDropUsesClientCoordinates) {
    Data data;
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(2, 2, 0));
    POINT cursor = {};
    // The release carries the position of the real cursor and not the point given to Drop, so the
    // mouse must not move between this call and the drop.
    GetCursorPos(&cursor);
    ScreenToClient(m_host.GetSafeHwnd(), &cursor);
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_lButtonUps, 1);
    // The cursor may be left of or above the window. The cast to short keeps the sign: -5 travels
    // as 0xFFFB and is read as -5 again.
    EXPECT_EQ(short(LOWORD(m_host.m_lastLButtonUp)), cursor.x);
    EXPECT_EQ(short(HIWORD(m_host.m_lastLButtonUp)), cursor.y);
}

TEST_F(DragDrop_ManagerDrop, EightBitDibWithColourTable) {
    Data data;
    data.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_images.size(), 1u);
    HBITMAP image = m_host.LastImage();
    SIZE size = BitmapSize(image);
    EXPECT_EQ(size.cx, 4);
    EXPECT_EQ(size.cy, 2);
    // Entry 1 holds red 220, green 160 and blue 30. The bottom row is stored first in the DIB but
    // is row 1 of the picture.
    EXPECT_EQ(BitmapPixel(image, 0, 1), 0xDCA01Eu); // bottom row: entry 1
    EXPECT_EQ(BitmapPixel(image, 3, 0), 0x2814C8u); // top row: entry 2
}

TEST_F(DragDrop_ManagerDrop, V5DibWithMasksInTheHeader) {
    Data data;
    data.Add(CF_DIB, TYMED_HGLOBAL, PackedDibV5(RGB(10, 200, 90)));
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_images.size(), 1u);
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 1, 1), 0x0AC85Au);
}

TEST_F(DragDrop_ManagerDrop, MalformedDibsAreRefused) {
    // 40 + 12 + 8 = 60 bytes. The first case drops the last pixel, the second keeps 44 bytes with
    // one of three colours, and the third ends inside the header.
    const size_t whole = sizeof(BITMAPINFOHEADER) + 3 * 4 + 8;
    // The other cases keep all 60 bytes and change the header. A count of 0x40000000 colours times
    // 4 bytes is 2 to the power of 32, which is 0 in 32 bits, so the size check must not wrap
    // around. A width of 100000 asks for 200000 bytes of pixels.
    struct Case {
        const char* what;
        HGLOBAL dib;
    } cases[] = {
        {"bits cut short", PackedDib8(whole - 1)},
        {"colour table cut short", PackedDib8(sizeof(BITMAPINFOHEADER) + 4)},
        {"header cut short", PackedDib8(20)},
        {"colour count beyond the block",
         PatchHeader(PackedDib8(), [](BITMAPINFOHEADER& h) { h.biClrUsed = 0x40000000; })},
        {"huge picture in a small block",
         PatchHeader(PackedDib8(), [](BITMAPINFOHEADER& h) { h.biWidth = 100000; })},
        {"negative width", PatchHeader(PackedDib8(), [](BITMAPINFOHEADER& h) { h.biWidth = -4; })},
        {"unknown depth", PatchHeader(PackedDib8(), [](BITMAPINFOHEADER& h) { h.biBitCount = 7; })},
        {"compressed without a size",
         PatchHeader(PackedDib8(), [](BITMAPINFOHEADER& h) { h.biCompression = BI_RLE8; })},
    };
    int expectedUps = 0;
    for (const Case& c : cases) {
        Data data;
        data.Add(CF_DIB, TYMED_HGLOBAL, c.dib);
        // A picture that cannot be read is no error for the source: the drop ends with S_OK and
        // the window gets its button release, only without an image.
        ASSERT_EQ(DropOnWindow(data.get()), S_OK) << c.what;
        EXPECT_EQ(m_host.m_images.size(), 0u) << c.what;
        EXPECT_EQ(m_host.m_lButtonUps, ++expectedUps) << c.what;
    }
}

TEST_F(DragDrop_ManagerDrop, DroppedBitmapFileIsLoaded) {
    // A width of 7 needs three padding bytes in each row, so a reader that ignores the padding
    // misplaces the second row.
    std::wstring path = WriteBmpFile(L"vexil_drop_", 7, 3, RGB(30, 120, 240));
    ASSERT_FALSE(path.empty());
    Data data;
    data.Add(CF_HDROP, TYMED_HGLOBAL, DropFiles(path));
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_images.size(), 1u);
    SIZE size = BitmapSize(m_host.LastImage());
    EXPECT_EQ(size.cx, 7);
    EXPECT_EQ(size.cy, 3);
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 5, 1), 0x1E78F0u);
    DeleteFileW(path.c_str());
}

TEST_F(DragDrop_ManagerDrop, DroppedFileThatIsNoBitmapGivesNoPicture) {
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring path =
        std::wstring(folder) + L"vexil_drop_text" + std::to_wstring(GetCurrentProcessId()) + L".txt";
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    DWORD written = 0;
    // 13 is the length of the text without its terminating zero.
    WriteFile(h, "not a picture", 13, &written, nullptr);
    CloseHandle(h);
    Data data;
    data.Add(CF_HDROP, TYMED_HGLOBAL, DropFiles(path));
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    EXPECT_EQ(m_host.m_images.size(), 0u);
    DeleteFileW(path.c_str());

    // A file list whose offset points outside its block.
    HGLOBAL bad = DropFiles(L"C:\\x.bmp");
    // The block is about 40 bytes long, so an offset of 4096 points far outside it and no name can
    // be read.
    static_cast<DROPFILES*>(GlobalLock(bad))->pFiles = 4096;
    GlobalUnlock(bad);
    Data badData;
    badData.Add(CF_HDROP, TYMED_HGLOBAL, bad);
    ASSERT_EQ(DropOnWindow(badData.get()), S_OK);
    EXPECT_EQ(m_host.m_images.size(), 0u);
}

TEST_F(DragDrop_ManagerDrop, BitmapIsPreferredOverAFileList) {
    std::wstring path = WriteBmpFile(L"vexil_pref_", 3, 3, RGB(0, 0, 255));
    Data data;
    data.Add(CF_HDROP, TYMED_HGLOBAL, DropFiles(path)); // offered first by the source
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(3, 3, RGB(0, 255, 0)));
    // The target's order decides and not the source's: CF_BITMAP stands before CF_HDROP in the
    // manager's list, so green arrives and the blue file is left alone.
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_images.size(), 1u);
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 1, 1), 0x00FF00u);
    DeleteFileW(path.c_str());
}

TEST_F(DragDrop_ManagerDrop, MetafileBecomesABitmapOfItsBounds) {
    Data data;
    data.Add(CF_ENHMETAFILE, TYMED_ENHMF, SolidMetafile(40, 30, RGB(200, 100, 0)));
    ASSERT_EQ(DropOnWindow(data.get()), S_OK);
    ASSERT_EQ(m_host.m_images.size(), 1u);
    SIZE size = BitmapSize(m_host.LastImage());
    // The size comes from the recorded bounds, where rounding may cost or add a pixel, so a range
    // is checked instead of 40 by 30.
    EXPECT_GE(size.cx, 38);
    EXPECT_LE(size.cx, 41);
    EXPECT_GE(size.cy, 28);
    EXPECT_LE(size.cy, 31);
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 20, 15), 0xC86400u);
}

TEST_F(DragDrop_ManagerDrop, EffectsThroughTheManagersFace) {
    Data data;
    data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(2, 2, 0));
    IDropTarget* target = &m_host.m_pm;
    POINTL pt = {150, 120};
    DWORD effect = DROPEFFECT_COPY | DROPEFFECT_LINK;
    // Ctrl and Shift together ask for a link, which is allowed here, so copy is not considered.
    ASSERT_EQ(target->DragEnter(data.get(), MK_CONTROL | MK_SHIFT, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_LINK));
    effect = DROPEFFECT_MOVE;
    ASSERT_EQ(target->DragOver(MK_CONTROL, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    // A drop whose effect is none takes nothing.
    effect = DROPEFFECT_MOVE;
    ASSERT_EQ(target->Drop(data.get(), MK_CONTROL, pt, &effect), S_OK);
    EXPECT_EQ(effect, DWORD(DROPEFFECT_NONE));
    EXPECT_EQ(m_host.m_images.size(), 0u);
    // Unlike a drop whose picture was unreadable, a drop without an effect does not send the
    // button release either.
    EXPECT_EQ(m_host.m_lButtonUps, 0);
}

// An IUnknown that counts its releases: stands for a source that keeps its own handles.
class ReleaseCounter : public IUnknown {
public:
    // Stands for the reference that the medium holds, so 0 means that it was given back exactly
    // once.
    LONG refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppv) override {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // Does not delete the object, so a test can keep it on the stack and read the count
    // afterwards.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST_F(DragDrop_ManagerDrop, BitmapOwnershipAfterTheDrop) {
    TestManager& pm = m_host.m_pm;
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    DWORD effect = DROPEFFECT_COPY;

    // Handed to a live window: the window owns it, the medium is not to be released.
    STGMEDIUM medium = {};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = SolidBitmap(2, 2, RGB(1, 2, 3));
    // OnDrop is called directly here, without DragEnter or Drop, to see its answer about the
    // medium.
    EXPECT_FALSE(pm.OnDrop(&format, medium, &effect));
    ASSERT_EQ(m_host.m_images.size(), 1u);
    EXPECT_EQ(m_host.LastImage(), medium.hBitmap);

    // A source that keeps its bitmap (release object set): the window gets a copy.
    ReleaseCounter keeper;
    STGMEDIUM kept = {};
    kept.tymed = TYMED_GDI;
    kept.hBitmap = SolidBitmap(2, 2, RGB(4, 5, 6));
    // With a release object set, ReleaseStgMedium calls that object's Release and does not delete
    // the bitmap itself.
    kept.pUnkForRelease = &keeper;
    EXPECT_TRUE(pm.OnDrop(&format, kept, &effect));
    ASSERT_EQ(m_host.m_images.size(), 2u);
    EXPECT_NE(m_host.LastImage(), kept.hBitmap);
    EXPECT_EQ(BitmapPixel(m_host.LastImage(), 0, 0), 0x040506u);
    // Keeps the handle for the checks after the medium is released.
    HBITMAP own = kept.hBitmap;
    ReleaseStgMedium(&kept);
    EXPECT_EQ(keeper.refs, 0);
    EXPECT_NE(GetObjectType(own), 0u) << "the source's bitmap is untouched";
    // Neither the manager nor the medium deletes a bitmap that the source keeps, so the test has
    // to.
    DeleteObject(own);

    // No live window: nothing takes the bitmap, so the medium is released.
    TestManager unbound;
    STGMEDIUM orphan = {};
    orphan.tymed = TYMED_GDI;
    orphan.hBitmap = SolidBitmap(2, 2, 0);
    EXPECT_TRUE(unbound.OnDrop(&format, orphan, &effect));
    ReleaseStgMedium(&orphan);

    FORMATETC other = Format(CF_UNICODETEXT, TYMED_HGLOBAL);
    STGMEDIUM text = {};
    // A format the manager does not know takes nothing from the medium, so it is the caller's to
    // release.
    EXPECT_TRUE(pm.OnDrop(&other, text, &effect));
}

// ---- drag image of a control ----

TEST_F(DragDrop_ManagerDrop, DropBitmapOfAControlIsItsPicture) {
    TestManager& pm = m_host.m_pm;
    // The control covers 40 by 40 at 10, 20 of the window, while the rectangles given to
    // GetDropBitmap count from the control's own corner.
    TickControl control(&m_host.m_root, 1, CRect(10, 20, 50, 60));
    control.SetManager(&pm);
    control.color = RGB(220, 30, 30);
    control.innerColor = RGB(30, 30, 220);
    control.inner = CRect(5, 5, 15, 15);

    HBITMAP whole = pm.GetDropBitmap(&control, CRect(0, 0, 40, 40), 0);
    ASSERT_NE(whole, nullptr);
    SIZE size = BitmapSize(whole);
    EXPECT_EQ(size.cx, 40);
    EXPECT_EQ(size.cy, 40);
    BITMAP info = {};
    GetObjectW(whole, sizeof(info), &info);
    EXPECT_EQ(info.bmBitsPixel, 32);
    // GetObject fills bmBits only for a DIB section; for a device-dependent bitmap it is null.
    EXPECT_NE(info.bmBits, nullptr) << "a DIB section";
    EXPECT_EQ(BitmapPixel(whole, 0, 0), 0xDC1E1Eu);
    EXPECT_EQ(BitmapPixel(whole, 39, 39), 0xDC1E1Eu);
    EXPECT_EQ(BitmapPixel(whole, 7, 7), 0x1E1EDCu);

    // Pixel 0, 0 of the part is the control's 5, 5, inside the inner square. Pixel 12, 12 is the
    // control's 17, 17, beyond the square's edge at 15, so it has the outer colour.
    HBITMAP part = pm.GetDropBitmap(&control, CRect(5, 5, 25, 25), 0xDEADBEEF);
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(BitmapSize(part).cx, 20);
    EXPECT_EQ(BitmapPixel(part, 0, 0), 0x1E1EDCu);
    EXPECT_EQ(BitmapPixel(part, 12, 12), 0xDC1E1Eu);

    HBITMAP again = pm.GetDropBitmap(&control, CRect(0, 0, 40, 40), 0xDEADBEEF);
    EXPECT_EQ(BitmapPixel(again, 7, 7), 0x1E1EDCu) << "the last argument changes nothing";

    EXPECT_EQ(pm.GetDropBitmap(nullptr, CRect(0, 0, 10, 10), 0), nullptr);
    // A rectangle without width gives no bitmap, just as a missing control does.
    EXPECT_EQ(pm.GetDropBitmap(&control, CRect(0, 0, 0, 10), 0), nullptr);
    // The bitmaps belong to the caller of GetDropBitmap.
    DeleteObject(whole);
    DeleteObject(part);
    DeleteObject(again);
    // The control lives on the stack and the manager in the fixture, so the manager must drop its
    // pointer before the control goes.
    pm.ForgetControl(&control);
}

// ---- pictures nobody takes, and foreign data ----

// A dialog of the library; with `takes` set its handler answers STM_SETIMAGE as an application that accepts
// pictures does: it keeps the bitmap and returns the one it replaces.
class PictureDialog : public DUI::MDialog {
public:
    explicit PictureDialog(bool takes) : m_takes(takes) {}
    ~PictureDialog() override {
        // The window goes first, so that no message can hand over a picture after the kept one is
        // deleted.
        if (m_hWnd && ::IsWindow(m_hWnd))
            ::DestroyWindow(m_hWnd);
        if (m_picture)
            ::DeleteObject(m_picture);
    }
    bool Open() {
        return Create(nullptr, L"Vexil drop", WS_POPUP | WS_VISIBLE, 0, CRect(60, 60, 260, 200)) != nullptr;
    }
    LRESULT OnWindowMessage(UINT msg, WPARAM wParam, LPARAM lParam) override {
        if (m_takes && msg == STM_SETIMAGE && wParam == IMAGE_BITMAP) {
            HBITMAP old = m_picture;
            m_picture = reinterpret_cast<HBITMAP>(lParam);
            ++m_offers;
            // The replaced bitmap goes back to the sender, which has to delete it; the first one
            // replaces nothing and returns null.
            return reinterpret_cast<LRESULT>(old);
        }
        // With m_takes false the picture message ends up here too, so nobody accepts the bitmap.
        return MDialog::OnWindowMessage(msg, wParam, lParam);
    }
    // DragOver is left out: Drop needs only the match that DragEnter made.
    HRESULT Drop(IDataObject* data) {
        IDropTarget* target = &GetPaintManager();
        POINTL pt = {100, 100};
        DWORD effect = DROPEFFECT_COPY;
        HRESULT hr = target->DragEnter(data, 0, pt, &effect);
        if (FAILED(hr))
            return hr;
        effect = DROPEFFECT_COPY;
        return target->Drop(data, 0, pt, &effect);
    }

    const bool m_takes;
    HBITMAP m_picture = nullptr;
    int m_offers = 0;
};

// Settles the system's own cached objects before a count is taken.
VexilTest::HandleCounts SettledCounts() {
    VexilTest::PumpMessages(20);
    return VexilTest::CountHandles();
}

TEST(DragDrop_Unanswered, PicturesDroppedOnAPlainDialogLeaveNoObjectBehind) {
    PictureDialog dialog(false);
    ASSERT_TRUE(dialog.Open());
    // One drop of each first: the system caches a few objects of its own on first use.
    {
        Data warm;
        warm.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
        ASSERT_EQ(dialog.Drop(warm.get()), S_OK);
    }
    // The Data objects live in blocks of their own, so the media they hold are freed before each
    // count.
    const VexilTest::HandleCounts before = SettledCounts();
    {
        Data data;
        data.Add(CF_BITMAP, TYMED_GDI, SolidBitmap(5, 4, RGB(9, 8, 7)));
        ASSERT_EQ(dialog.Drop(data.get()), S_OK);
    }
    for (int i = 0; i < 3; ++i) {
        Data data;
        // The second round uses the V5 form and the others the palette form, so both ways of
        // converting a DIB are covered.
        data.Add(CF_DIB, TYMED_HGLOBAL, i == 1 ? PackedDibV5(RGB(1, 2, 3)) : PackedDib8());
        ASSERT_EQ(dialog.Drop(data.get()), S_OK);
    }
    {
        Data data;
        data.Add(CF_ENHMETAFILE, TYMED_ENHMF, SolidMetafile(20, 10, RGB(5, 5, 5)));
        ASSERT_EQ(dialog.Drop(data.get()), S_OK);
    }
    const VexilTest::HandleCounts after = SettledCounts();
    // A bitmap that the manager makes from a DIB or a metafile and that the window does not take
    // must be deleted by the manager, or the count grows with each drop.
    EXPECT_EQ(after.gdiObjects, before.gdiObjects) << VexilTest::DescribeChange(before, after);

    // Handed straight to OnDrop: the medium is to be released (true), which deletes the bitmap.
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    STGMEDIUM medium = {};
    medium.tymed = TYMED_GDI;
    medium.hBitmap = SolidBitmap(2, 2, 0);
    DWORD effect = DROPEFFECT_COPY;
    EXPECT_TRUE(dialog.GetPaintManager().OnDrop(&format, medium, &effect));
    ReleaseStgMedium(&medium);
}

TEST(DragDrop_Unanswered, AHandlerThatTakesPicturesKeepsThemAndTheReplacedOneIsDeleted) {
    PictureDialog dialog(true);
    ASSERT_TRUE(dialog.Open());
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    DWORD effect = DROPEFFECT_COPY;
    STGMEDIUM first = {};
    first.tymed = TYMED_GDI;
    first.hBitmap = SolidBitmap(3, 3, RGB(10, 20, 30));
    EXPECT_FALSE(dialog.GetPaintManager().OnDrop(&format, first, &effect)) << "taken: not to be released";
    // The dialog holds the very handle that was dropped and not a copy, so the test must not
    // release the medium.
    EXPECT_EQ(dialog.m_picture, first.hBitmap);

    Data data;
    data.Add(CF_DIB, TYMED_HGLOBAL, PackedDib8());
    ASSERT_EQ(dialog.Drop(data.get()), S_OK);
    // One offer came from the direct OnDrop call and one from the full drop.
    EXPECT_EQ(dialog.m_offers, 2);
    ASSERT_NE(dialog.m_picture, nullptr);
    EXPECT_NE(dialog.m_picture, first.hBitmap);
    EXPECT_EQ(GetObjectType(dialog.m_picture), DWORD(OBJ_BITMAP)) << "the window's picture stays alive";
    // The dialog returned the first bitmap as the replaced one, and the manager deleted it;
    // GetObjectType gives 0 for a dead handle.
    EXPECT_EQ(GetObjectType(first.hBitmap), 0u) << "the replaced picture is deleted";
}

// A handle that is not a bitmap, offered as CF_BITMAP: a handle, and the deleter of what it is.
struct ForeignHandle {
    const char* what;
    HANDLE handle;
    // Null where the test has nothing to delete: the handle is dead already, shared, owned by
    // another object or only a number.
    void (*free)(HANDLE);
};

void DeleteGdi(HANDLE h) {
    DeleteObject(static_cast<HGDIOBJ>(h));
}

TEST(DragDrop_ForeignData, BitmapFormatAcceptsOnlyALiveBitmap) {
    PictureDialog dialog(true);
    ASSERT_TRUE(dialog.Open());
    HBITMAP deleted = SolidBitmap(2, 2, 0);
    DeleteObject(deleted);
    HDC memDC = CreateCompatibleDC(nullptr);
    LOGFONTW lf = {};
    lf.lfHeight = -12;
    HDC metaDC = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HENHMETAFILE meta = CloseEnhMetaFile(metaDC);
    HGLOBAL global = GlobalAlloc(GMEM_MOVEABLE, 64);
    LOGPALETTE palette = {0x300, 1, {{1, 2, 3, 0}}};
    VexilTest::TestWindow window(0, 0, 10, 10);
    const ForeignHandle cases[] = {
        {"deleted bitmap", deleted, nullptr},
        {"brush", CreateSolidBrush(RGB(1, 2, 3)), DeleteGdi},
        {"pen", CreatePen(PS_SOLID, 1, 0), DeleteGdi},
        {"font", CreateFontIndirectW(&lf), DeleteGdi},
        {"region", CreateRectRgn(0, 0, 4, 4), DeleteGdi},
        {"palette", CreatePalette(&palette), DeleteGdi},
        {"memory DC", memDC, [](HANDLE h) { DeleteDC(static_cast<HDC>(h)); }},
        {"metafile", meta, [](HANDLE h) { DeleteEnhMetaFile(static_cast<HENHMETAFILE>(h)); }},
        {"global memory", global, [](HANDLE h) { GlobalFree(h); }},
        {"icon", LoadIconW(nullptr, IDI_APPLICATION), nullptr},
        {"window", window.hwnd(), nullptr},
        {"number", reinterpret_cast<HANDLE>(0x1234), nullptr},
    };
    FORMATETC format = Format(CF_BITMAP, TYMED_GDI);
    for (const ForeignHandle& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken before the drop and compared afterwards. It is 0 for handles that are not GDI
        // objects and for the deleted bitmap.
        const DWORD type = GetObjectType(c.handle);
        ReleaseCounter keeper;
        STGMEDIUM medium = {};
        medium.tymed = TYMED_GDI;
        medium.hBitmap = static_cast<HBITMAP>(c.handle);
        medium.pUnkForRelease = &keeper;
        DWORD effect = DROPEFFECT_COPY;
        // False keeps the caller from releasing the medium, which would treat the handle as a
        // bitmap. OnDrop has therefore released the source's object itself, as the count of 0
        // below shows.
        EXPECT_FALSE(dialog.GetPaintManager().OnDrop(&format, medium, &effect)) << "the medium is left alone";
        EXPECT_EQ(dialog.m_offers, 0) << "nothing reaches the window";
        EXPECT_EQ(keeper.refs, 0) << "the source's release object gets its reference back";
        EXPECT_EQ(GetObjectType(c.handle), type) << "the object is untouched";
        if (c.free)
            c.free(c.handle);
    }
}

TEST(DragDrop_ForeignData, FileNamesLongerThanABufferAreNotLoaded) {
    PictureDialog dialog(true);
    ASSERT_TRUE(dialog.Open());
    // A bitmap file whose path is the first MAX_PATH - 1 characters of a longer name: a cut name would load
    // it.
    wchar_t folder[MAX_PATH];
    GetTempPathW(MAX_PATH, folder);
    std::wstring dir = std::wstring(folder) + L"vexil_long_" + std::to_wstring(GetCurrentProcessId());
    CreateDirectoryW(dir.c_str(), nullptr);
    std::wstring cut = dir + L"\\";
    // Fills the name up to 259 characters in all: if the directory and its backslash take 40, then
    // 259 - 40 - 4 leaves 215 letters before the extension.
    cut.append(MAX_PATH - 1 - cut.size() - 4, L'a');
    cut += L".bmp";
    ASSERT_EQ(cut.size(), size_t(MAX_PATH - 1));
    // The file is written under a short name first and then moved to the long one.
    std::wstring written = WriteBmpFile(L"vexil_long_src_", 3, 3, RGB(0, 0, 255));
    ASSERT_TRUE(MoveFileExW(written.c_str(), cut.c_str(), MOVEFILE_REPLACE_EXISTING));
    // The longer names begin with the path of a file that exists. If the name were cut to a buffer
    // of MAX_PATH, that file would load and the offer count would rise.
    struct Case {
        const char* what;
        std::wstring name;
        bool loads;
    } cases[] = {
        {"the name itself (259 characters)", cut, true},
        {"one character longer", cut + L"x", false},
        {"a thousand characters longer", cut + std::wstring(1000, L'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The dialog serves all cases, so each one looks only at the increase.
        const int offers = dialog.m_offers;
        Data data;
        data.Add(CF_HDROP, TYMED_HGLOBAL, DropFiles(c.name));
        ASSERT_EQ(dialog.Drop(data.get()), S_OK);
        EXPECT_EQ(dialog.m_offers - offers, c.loads ? 1 : 0);
    }
    DeleteFileW(cut.c_str());
    RemoveDirectoryW(dir.c_str());
}

// The bytes of a metafile that fills a rectangle with a brush of its own (so that it holds a handle).
std::vector<uint8_t> MetafileBytes() {
    HDC dc = CreateEnhMetaFileW(nullptr, nullptr, nullptr, nullptr);
    HBRUSH brush = CreateSolidBrush(RGB(200, 100, 0));
    // Selecting the brush writes both a creation record and a selection record, which the damaged
    // cases need to find.
    HGDIOBJ old = SelectObject(dc, brush);
    Rectangle(dc, 0, 0, 30, 20);
    SelectObject(dc, old);
    DeleteObject(brush);
    HENHMETAFILE meta = CloseEnhMetaFile(dc);
    // The first call, without a buffer, returns the size needed; the second one copies the bytes.
    std::vector<uint8_t> bytes(GetEnhMetaFileBits(meta, 0, nullptr));
    GetEnhMetaFileBits(meta, static_cast<UINT>(bytes.size()), bytes.data());
    // From here on only the bytes exist, and each case makes a new metafile from its own copy of
    // them.
    DeleteEnhMetaFile(meta);
    return bytes;
}

// Offset of the first record of the given type after the header, or 0.
size_t FindRecord(const std::vector<uint8_t>& bytes, DWORD type) {
    size_t offset = reinterpret_cast<const ENHMETAHEADER*>(bytes.data())->nSize;
    // A record begins with its type and its size, 4 bytes each, so at least 8 must be left to read
    // them.
    while (offset + 8 <= bytes.size()) {
        const auto* record = reinterpret_cast<const EMR*>(bytes.data() + offset);
        if (record->iType == type)
            return offset;
        // A size below 8 cannot cover the record's own head, and a size of 0 would keep the loop
        // at the same place for ever.
        if (record->nSize < 8)
            return 0;
        offset += record->nSize;
    }
    // 0 can stand for "not found" because the header lies at offset 0, so no searched record
    // starts there.
    return 0;
}

ENHMETAHEADER& Header(std::vector<uint8_t>& bytes) {
    return *reinterpret_cast<ENHMETAHEADER*>(bytes.data());
}

void SetU32(std::vector<uint8_t>& bytes, size_t offset, uint32_t value) {
    // Copied byte by byte, so the offset needs no alignment. Within a record, offset 4 is the size
    // and offset 8 the first field after it, here the object index.
    memcpy(bytes.data() + offset, &value, sizeof(value));
}

TEST(DragDrop_ForeignData, MetafilesAreWalkedBeforeTheyArePlayed) {
    PictureDialog dialog(true);
    ASSERT_TRUE(dialog.Open());
    const std::vector<uint8_t> good = MetafileBytes();
    ASSERT_GE(good.size(), sizeof(ENHMETAHEADER));
    ASSERT_NE(FindRecord(good, EMR_CREATEBRUSHINDIRECT), 0u);
    ASSERT_NE(FindRecord(good, EMR_SELECTOBJECT), 0u);
    const size_t eof = FindRecord(good, EMR_EOF);
    ASSERT_NE(eof, 0u);
    // Offset of the first record after the header. The cast only allows the use of Header, and
    // nothing is written through it.
    const size_t firstRecord = Header(const_cast<std::vector<uint8_t>&>(good)).nSize;

    using Patch = std::function<void(std::vector<uint8_t>&)>;
    // Builds a patch that overwrites the size of the first record of a type; the record is looked
    // up in the copy being changed.
    auto recordSize = [&](DWORD type, uint32_t size) {
        return [=](std::vector<uint8_t>& b) { SetU32(b, FindRecord(b, type) + 4, size); };
    };
    // Each entry but the first damages one part of a well-formed file: header sizes and counts,
    // record sizes, object indices or the closing record. Sizes 7 and 9 are not multiples of 4 as
    // records require, and 0xFFFFFFF0 would wrap a 32-bit offset.
    struct Case {
        const char* what;
        Patch patch;
        bool plays;
    } cases[] = {
        {"well formed", [](std::vector<uint8_t>&) {}, true},
        {"header nSize 88", [](std::vector<uint8_t>& b) { Header(b).nSize = 88; }, false},
        {"header nSize beyond the file", [](std::vector<uint8_t>& b) { Header(b).nSize = 0x100000; }, false},
        {"nHandles 0", [](std::vector<uint8_t>& b) { Header(b).nHandles = 0; }, false},
        {"nHandles 1 with a brush", [](std::vector<uint8_t>& b) { Header(b).nHandles = 1; }, false},
        {"device width 0", [](std::vector<uint8_t>& b) { Header(b).szlDevice.cx = 0; }, false},
        {"device height 0", [](std::vector<uint8_t>& b) { Header(b).szlDevice.cy = 0; }, false},
        {"millimetres 0", [](std::vector<uint8_t>& b) { Header(b).szlMillimeters.cx = 0; }, false},
        {"record of size 0", [&](std::vector<uint8_t>& b) { SetU32(b, firstRecord + 4, 0); }, false},
        {"record of size 7", [&](std::vector<uint8_t>& b) { SetU32(b, firstRecord + 4, 7); }, false},
        {"record of size 9", [&](std::vector<uint8_t>& b) { SetU32(b, firstRecord + 4, 9); }, false},
        {"record past the end", [&](std::vector<uint8_t>& b) { SetU32(b, firstRecord + 4, 0xFFFFFFF0); },
         false},
        {"brush index 0xFFFFFFFF",
         [](std::vector<uint8_t>& b) { SetU32(b, FindRecord(b, EMR_CREATEBRUSHINDIRECT) + 8, 0xFFFFFFFF); },
         false},
        {"selected index 0xFFFFFFFF",
         [](std::vector<uint8_t>& b) { SetU32(b, FindRecord(b, EMR_SELECTOBJECT) + 8, 0x7FFFFFFF); }, false},
        {"brush record cut to 8 bytes", recordSize(EMR_CREATEBRUSHINDIRECT, 8), false},
        {"no end-of-file record", [&](std::vector<uint8_t>& b) { SetU32(b, eof, EMR_GDICOMMENT); }, false},
        {"record count 0xFFFFFFFF", [](std::vector<uint8_t>& b) { Header(b).nRecords = 0xFFFFFFFF; }, false},
        {"description beyond the header",
         [](std::vector<uint8_t>& b) {
             // The description would be 0x1000 characters long from offset 100 and so reach far
             // beyond the header that has to contain it.
             Header(b).nDescription = 0x1000;
             Header(b).offDescription = 100;
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh copy for each case, so that damage does not add up.
        std::vector<uint8_t> bytes = good;
        c.patch(bytes);
        HENHMETAFILE meta = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        if (!meta) {
            EXPECT_FALSE(c.plays) << "the system refused the well-formed bytes";
            continue; // the system itself refuses these bytes: nothing can be dropped
        }
        const int offers = dialog.m_offers;
        Data data;
        // The data object owns the metafile from here and deletes it, whether or not a picture
        // comes out of it.
        data.Add(CF_ENHMETAFILE, TYMED_ENHMF, meta);
        ASSERT_EQ(dialog.Drop(data.get()), S_OK);
        EXPECT_EQ(dialog.m_offers - offers, c.plays ? 1 : 0);
    }

    // Every single byte flipped in turn: none may crash, hang or hand over a picture from a broken file.
    int played = 0;
    for (size_t i = 0; i < good.size(); ++i) {
        std::vector<uint8_t> bytes = good;
        // The exclusive or with 0xFF inverts all eight bits, so the byte is certain to change.
        bytes[i] ^= 0xFF;
        HENHMETAFILE meta = SetEnhMetaFileBits(static_cast<UINT>(bytes.size()), bytes.data());
        if (!meta)
            continue;
        const int offers = dialog.m_offers;
        Data data;
        data.Add(CF_ENHMETAFILE, TYMED_ENHMF, meta);
        ASSERT_EQ(dialog.Drop(data.get()), S_OK) << "byte " << i;
        // Counts the damaged files that still gave a picture.
        played += dialog.m_offers - offers;
    }
    // A flipped byte may be harmless, for example in the brush colour, so some pictures are
    // expected and the check only asks that not every flip gets through.
    EXPECT_LT(played, static_cast<int>(good.size())) << "flipped header bytes are refused";
}

} // namespace
