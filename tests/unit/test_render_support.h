/*
 * Serves both ends of a drawing test: it makes image bytes and files to feed in, and gives a
 * surface whose pixels can be read back. MakePng finds its encoder through PngEncoder and returns
 * bytes that ScratchFolder::Write can put on disk under the path it returns. Surface keeps one
 * bitmap both selected in a DC and mapped as memory, so a test can draw with GDI and then compare
 * through Pixel or CountDifferent. Failures in the PNG and file-reading helpers show up as false
 * or an empty vector, not as exceptions.
 */
#pragma once

// Helpers for the drawing tests: 32-bit pixel surfaces, PNG bytes made at test time and a scratch folder.
// GDI+ is started by the test program's main().

#include <windows.h>
#include <gdiplus.h>
#include <objidl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace render_test {

struct Rgba {
    int r, g, b, a;
};

inline bool Near(int actual, int expected, int tolerance) {
    return std::abs(actual - expected) <= tolerance;
}

// Alpha takes no part in the comparison, because many GDI calls do not maintain that byte. Each
// channel is judged alone: with tolerance 8, 100 against 108 passes and 109 fails.
inline ::testing::AssertionResult ColourNear(const Rgba& actual, int r, int g, int b, int tolerance) {
    if (Near(actual.r, r, tolerance) && Near(actual.g, g, tolerance) && Near(actual.b, b, tolerance))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "got (" << actual.r << ", " << actual.g << ", " << actual.b << ") expected (" << r << ", " << g
           << ", " << b << ") +- " << tolerance;
}

// A memory DC with a 32-bit bottom-up DIB section selected, addressed in top-down coordinates.
class Surface {
public:
    Surface(int width, int height) : m_width(width), m_height(height) {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = width;
        // A positive height puts the bottom row first in memory, which is why At() flips y.
        info.bmiHeader.biHeight = height;
        info.bmiHeader.biPlanes = 1;
        // At 32 bits a row is exactly width * 4 bytes with no padding, so At() can use the width
        // as its stride.
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &m_bits, nullptr, 0);
        // The DC's first bitmap is kept so that the destructor can select it back; a bitmap cannot
        // be deleted while it is still selected in a DC.
        m_old = ::SelectObject(m_dc, m_bitmap);
    }
    ~Surface() {
        ::SelectObject(m_dc, m_old);
        ::DeleteDC(m_dc);
        ::DeleteObject(m_bitmap);
    }
    // A copy would hold the same handles, and both destructors would delete them.
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    HDC dc() const { return m_dc; }
    // Gives access to the member itself, so a callee taking HDC& can replace it. The destructor
    // works on whatever handle is stored here at the end.
    HDC& dcRef() { return m_dc; }
    HBITMAP bitmap() const { return m_bitmap; }
    int width() const { return m_width; }
    int height() const { return m_height; }

    // Coordinates must lie inside the surface, as nothing is checked. On a 4 x 10 surface, At(1,
    // 0) is byte ((10 - 1 - 0) * 4 + 1) * 4 = 148.
    BYTE* At(int x, int y) const {
        return static_cast<BYTE*>(m_bits) + (static_cast<size_t>(m_height - 1 - y) * m_width + x) * 4;
    }

    // GDI may batch drawing calls, so they are flushed before the memory is read. The bytes lie in
    // the order blue, green, red, alpha, hence the reversed indices.
    Rgba Pixel(int x, int y) const {
        ::GdiFlush();
        const BYTE* p = At(x, y);
        return Rgba{p[2], p[1], p[0], p[3]};
    }

    void Set(int x, int y, int r, int g, int b, int a = 255) {
        BYTE* p = At(x, y);
        p[0] = static_cast<BYTE>(b);
        p[1] = static_cast<BYTE>(g);
        p[2] = static_cast<BYTE>(r);
        p[3] = static_cast<BYTE>(a);
    }

    // One flush before the loop is enough: earlier GDI drawing is finished first and cannot land
    // on top of the new colour. Set() itself does not flush.
    void Fill(int r, int g, int b, int a = 255) {
        ::GdiFlush();
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                Set(x, y, r, g, b, a);
    }

    // Number of pixels in the rectangle whose colour differs from (r, g, b) by more than tolerance.
    int CountDifferent(const RECT& rc, int r, int g, int b, int tolerance = 0) const {
        int count = 0;
        // The right and bottom edges are exclusive, so an empty rectangle gives 0. The rectangle
        // must lie within the surface.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x) {
                const Rgba p = Pixel(x, y);
                if (!Near(p.r, r, tolerance) || !Near(p.g, g, tolerance) || !Near(p.b, b, tolerance))
                    ++count;
            }
        return count;
    }

private:
    int m_width, m_height;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
    void* m_bits = nullptr;
};

inline bool PngEncoder(CLSID* clsid) {
    UINT count = 0, size = 0;
    Gdiplus::GetImageEncodersSize(&count, &size);
    if (size == 0)
        return false;
    // The size is in bytes and exceeds count structures, since the strings they point to, MimeType
    // among them, are stored in the same buffer. It must live as long as the entries are read.
    std::vector<BYTE> buffer(size);
    auto* encoders = reinterpret_cast<Gdiplus::ImageCodecInfo*>(buffer.data());
    Gdiplus::GetImageEncoders(count, size, encoders);
    for (UINT i = 0; i < count; ++i) {
        if (std::wstring(encoders[i].MimeType) == L"image/png") {
            *clsid = encoders[i].Clsid;
            return true;
        }
    }
    return false;
}

// PNG bytes of a width x height image whose pixels are given as 0xAARRGGBB by the function.
inline std::vector<BYTE> MakePng(int width, int height, const std::function<DWORD(int, int)>& pixel) {
    std::vector<BYTE> bytes;
    CLSID clsid;
    if (!PngEncoder(&clsid))
        return bytes;
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.SetPixel(x, y, Gdiplus::Color(pixel(x, y)));
    IStream* stream = nullptr;
    // TRUE makes the stream free its memory block on the last Release(), so the bytes are copied
    // out before that and the block is not freed here.
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return bytes;
    if (bitmap.Save(stream, &clsid, nullptr) == Gdiplus::Ok) {
        HGLOBAL block = nullptr;
        ::GetHGlobalFromStream(stream, &block);
        // The length comes from the stream, because the memory block behind it can be larger than
        // the data written.
        STATSTG stat = {};
        stream->Stat(&stat, STATFLAG_NONAME);
        const BYTE* data = static_cast<const BYTE*>(::GlobalLock(block));
        bytes.assign(data, data + stat.cbSize.QuadPart);
        ::GlobalUnlock(block);
    }
    stream->Release();
    return bytes;
}

// A fresh folder under the temporary folder, removed with everything in it at the end.
class ScratchFolder {
public:
    ScratchFolder() {
        wchar_t base[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, base);
        // One counter serves every ScratchFolder in the process, and the process id keeps parallel
        // runs apart.
        static LONG counter = 0;
        m_path = std::wstring(base) + L"vexil_render_" + std::to_wstring(::GetCurrentProcessId()) + L"_" +
                 std::to_wstring(::InterlockedIncrement(&counter));
        ::CreateDirectoryW(m_path.c_str(), nullptr);
        // Added after the folder is created, so File() can simply append a name.
        m_path += L"\\";
    }
    // The clean-up looks one level deep, and RemoveDirectoryW takes a subfolder only when it is
    // empty. The search is closed before the folder itself is removed, as an open search handle
    // can keep it in use.
    ~ScratchFolder() {
        WIN32_FIND_DATAW found;
        HANDLE search = ::FindFirstFileW((m_path + L"*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((m_path + found.cFileName).c_str());
                else if (found.cFileName[0] != L'.')
                    ::RemoveDirectoryW((m_path + found.cFileName).c_str());
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        ::RemoveDirectoryW(m_path.c_str());
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    std::wstring File(const wchar_t* name) const { return m_path + name; }

    // Replaces an existing file, and empty bytes give an empty file. The path is returned even
    // when the file could not be created.
    std::wstring Write(const wchar_t* name, const std::vector<BYTE>& bytes) const {
        const std::wstring path = File(name);
        HANDLE file = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE) {
            DWORD written = 0;
            if (!bytes.empty())
                ::WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
            ::CloseHandle(file);
        }
        return path;
    }

private:
    std::wstring m_path;
};

// Also true for a folder.
inline bool FileExists(const std::wstring& path) {
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

inline std::vector<BYTE> ReadFileBytes(const std::wstring& path) {
    std::vector<BYTE> bytes;
    HANDLE file = ::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return bytes;
    const DWORD size = ::GetFileSize(file, nullptr);
    bytes.resize(size);
    DWORD read = 0;
    if (size)
        ::ReadFile(file, bytes.data(), size, &read, nullptr);
    ::CloseHandle(file);
    // Cuts the buffer to what was really read, so a failed read gives an empty vector, just as a
    // missing file does.
    bytes.resize(read);
    return bytes;
}

// Needs offset + sizeof(T) bytes. The bytes 34 12 read as a WORD give 0x34 | 0x1200 = 0x1234. The
// inner cast widens each byte before the shift, which for an 8-byte T reaches 56 bits.
template <class T> T ReadLE(const std::vector<BYTE>& bytes, size_t offset) {
    T value = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        value |= static_cast<T>(static_cast<T>(bytes[offset + i]) << (8 * i));
    return value;
}

} // namespace render_test
