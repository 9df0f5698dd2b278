/*
 * Builds solid-colour PNG strips in memory and stores them in the skin folder beside the
 * executable. WriteSkinStrip lays out the pixels, EncodePng turns them into bytes and
 * WriteSkinBytes puts the bytes on disk. An identical file already there is left alone; otherwise
 * the image goes through a temporary file named after the process and is moved into place. GDI+
 * must be running before WriteSkinStrip is called.
 */
#include "TestSupport.h"

#include <algorithm>

namespace VexilTest {

namespace {

// Image/png encoder of GDI+.
const CLSID kPngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};

// pixels holds width * height colours, row by row. png may be resized even when the result is
// false, so callers must check the result first.
bool EncodePng(int width, int height, const std::vector<uint32_t>& pixels, std::vector<char>& png) {
    Gdiplus::Bitmap bitmap(width, height, PixelFormat32bppARGB);
    Gdiplus::Rect all(0, 0, width, height);
    Gdiplus::BitmapData data;
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeWrite, PixelFormat32bppARGB, &data) != Gdiplus::Ok)
        return false;
    for (int y = 0; y < height; ++y) {
        // Stride counts bytes, not pixels, so the row address is worked out on a BYTE pointer
        // first.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<BYTE*>(data.Scan0) + y * data.Stride);
        for (int x = 0; x < width; ++x)
            row[x] = pixels[y * width + x];
    }
    // Unlocking hands the written pixels back to the bitmap, so it has to come before Save.
    bitmap.UnlockBits(&data);

    IStream* stream = nullptr;
    // TRUE ties the memory block to the stream: the final Release frees both.
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)))
        return false;
    bool ok = bitmap.Save(stream, &kPngEncoder, nullptr) == Gdiplus::Ok;
    STATSTG stat = {};
    ok = ok && SUCCEEDED(stream->Stat(&stat, STATFLAG_NONAME));
    if (ok) {
        png.resize(size_t(stat.cbSize.QuadPart));
        LARGE_INTEGER zero = {};
        ULONG read = 0;
        // Save leaves the position behind the data it wrote, so reading starts with a rewind.
        ok = SUCCEEDED(stream->Seek(zero, STREAM_SEEK_SET, nullptr)) &&
             SUCCEEDED(stream->Read(png.data(), ULONG(png.size()), &read)) && read == png.size();
    }
    stream->Release();
    return ok;
}

bool FileHasBytes(const std::wstring& path, const std::vector<char>& bytes) {
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // One spare byte exposes a longer file: for a 100-byte image, a 120-byte file reads 101 bytes
    // and fails the size check.
    std::vector<char> existing(bytes.size() + 1);
    DWORD read = 0;
    bool same = ReadFile(file, existing.data(), DWORD(existing.size()), &read, nullptr) &&
                read == bytes.size() && std::equal(bytes.begin(), bytes.end(), existing.begin());
    CloseHandle(file);
    return same;
}

bool WriteWholeFile(const std::wstring& path, const std::vector<char>& bytes) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    bool ok =
        WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    CloseHandle(file);
    return ok;
}

// Creates every folder on the way to the file.
void CreateFoldersFor(const std::wstring& path) {
    // Index 3 skips the root: for C:\tests\a.png the first folder made is C:\tests. Folders that
    // exist already make the call fail harmlessly.
    for (size_t slash = path.find_first_of(L"\\/", 3); slash != std::wstring::npos;
         slash = path.find_first_of(L"\\/", slash + 1))
        CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
}

} // namespace

std::wstring WriteSkinStrip(const std::wstring& name, int frameWidth, int frameHeight,
                            const std::vector<uint32_t>& frameColors, StripLayout layout) {
    const int frames = int(frameColors.size());
    if (frames == 0 || frameWidth <= 0 || frameHeight <= 0)
        return std::wstring();
    const bool horizontal = layout == StripLayout::Horizontal;
    const int width = horizontal ? frameWidth * frames : frameWidth;
    const int height = horizontal ? frameHeight : frameHeight * frames;
    std::vector<uint32_t> pixels(size_t(width) * height);
    // With horizontal frames 20 wide, x = 45 falls in frame 45 / 20 = 2.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels[size_t(y) * width + x] = frameColors[horizontal ? x / frameWidth : y / frameHeight];

    std::vector<char> png;
    if (!EncodePng(width, height, pixels, png))
        return std::wstring();
    return WriteSkinBytes(name, png);
}

std::wstring WriteSkinBytes(const std::wstring& name, const std::vector<char>& png) {
    const std::wstring path = GetExeFolder() + L"skins\\theme1\\" + name;
    if (FileHasBytes(path, png))
        return path;
    CreateFoldersFor(path);
    // Written aside and moved into place, so a parallel test process never reads a half-written file.
    const std::wstring temporary = path + L"." + std::to_wstring(GetCurrentProcessId()) + L".tmp";
    bool ok = WriteWholeFile(temporary, png);
    // A test process that loaded the old image keeps it open for its life: wait for it to let go (an old
    // build's image of the same name, or another test's) rather than fail.
    for (int attempt = 0; ok && attempt < 300; ++attempt) {
        if (MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
            return path;
        if (FileHasBytes(path, png)) // another process put the same image there first
            break;
        // 300 attempts with 50 ms between them wait about 15 seconds in all.
        Sleep(50);
    }
    DeleteFileW(temporary.c_str());
    // The content on disk decides, not the move: the image may have been put there by another
    // process.
    ok = FileHasBytes(path, png);
    return ok ? path : std::wstring();
}

} // namespace VexilTest
