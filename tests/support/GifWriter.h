#pragma once

// A small GIF89a encoder of our own, for the images that tests, benchmarks and the gallery need: frames of
// 8-bit palette indices (below 128) with a global palette of up to 128 colours, looping, one delay for every
// frame. The LZW stream uses 8-bit codes throughout (a clear code every 100 pixels keeps the table from
// growing), so every code is one byte: larger than a real encoder's output, and simple enough to trust.
// Header-only: the bench and the gallery include it too (tools/SolidGif.h is its solid-frame form).
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace VexilGif {

// palette: 0xRRGGBB colours; frames: w x h indices each, rows top to bottom; delay in 1/100 s.
inline std::vector<uint8_t> EncodeIndexedGif(int w, int h, const std::vector<uint32_t>& palette,
                                             const std::vector<std::vector<uint8_t>>& frames, int delayCs) {
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    auto word = [&](int v) {
        out.push_back(uint8_t(v & 0xFF));
        out.push_back(uint8_t((v >> 8) & 0xFF));
    };
    word(w);
    word(h);
    out.insert(out.end(), {0xF6, 0, 0}); // a global table of 2^(6+1) entries, 8 bits per primary
    for (int i = 0; i < 128; ++i) {
        const uint32_t c = i < int(palette.size()) ? palette[i] : 0;
        out.insert(out.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    }
    const uint8_t loop[] = {0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P',
                            'E',  '2',  '.',  '0', 3,   1,   0,   0,   0};
    out.insert(out.end(), loop, loop + sizeof(loop));
    for (const std::vector<uint8_t>& pixels : frames) {
        out.insert(out.end(), {0x21, 0xF9, 4, 0x04, uint8_t(delayCs), uint8_t(delayCs >> 8), 0, 0});
        out.push_back(0x2C);
        word(0);
        word(0);
        word(w);
        word(h);
        out.insert(out.end(), {0, 7}); // no local table; minimum code size 7: clear 128, end 129
        std::vector<uint8_t> codes;
        for (size_t p = 0; p < pixels.size(); ++p) {
            if (p % 100 == 0)
                codes.push_back(128);
            codes.push_back(uint8_t(pixels[p] & 0x7F));
        }
        codes.push_back(129);
        for (size_t i = 0; i < codes.size(); i += 255) {
            const size_t n = std::min<size_t>(255, codes.size() - i);
            out.push_back(uint8_t(n));
            out.insert(out.end(), codes.begin() + i, codes.begin() + i + n);
        }
        out.push_back(0);
    }
    out.push_back(0x3B);
    return out;
}

// Frames of one solid colour each (0xRRGGBB; alpha ignored); empty for bad sizes or frame counts (none,
// or more than 128).
inline std::vector<uint8_t> EncodeSolidGif(int w, int h, const std::vector<uint32_t>& colors,
                                           int delayCs = 4) {
    if (w <= 0 || h <= 0 || w > 0xFFFF || h > 0xFFFF || colors.empty() || colors.size() > 128)
        return {};
    std::vector<std::vector<uint8_t>> frames;
    for (size_t i = 0; i < colors.size(); ++i)
        frames.emplace_back(size_t(w) * h, uint8_t(i));
    std::vector<uint32_t> palette;
    for (uint32_t c : colors)
        palette.push_back(c & 0xFFFFFF);
    return EncodeIndexedGif(w, h, palette, frames, delayCs);
}

// Writes the bytes to path, creating its folders; written aside and moved into place, so that parallel
// processes writing the same file never read half of it. False when it cannot be written.
inline bool WriteFileAtomically(const std::wstring& path, const std::vector<uint8_t>& bytes) {
    for (size_t slash = path.find_first_of(L"\\/", 3); slash != std::wstring::npos;
         slash = path.find_first_of(L"\\/", slash + 1))
        ::CreateDirectoryW(path.substr(0, slash).c_str(), nullptr);
    const std::wstring temporary = path + L"." + std::to_wstring(::GetCurrentProcessId()) + L".tmp";
    HANDLE file = ::CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    const bool ok =
        ::WriteFile(file, bytes.data(), DWORD(bytes.size()), &written, nullptr) && written == bytes.size();
    ::CloseHandle(file);
    if (ok && ::MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING))
        return true;
    ::DeleteFileW(temporary.c_str());
    return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; // another process's copy is there
}

} // namespace VexilGif
