#pragma once

// A small GIF89a encoder for made-up images: every frame one solid colour, full size, with a delay. Used by
// the tests' image writer and by the gallery (header-only, no dependencies beyond the standard library).
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace SolidGif {

namespace detail {

// Packs variable-width codes least significant bit first, as GIF's LZW data is laid out.
class CodeWriter {
public:
    void Put(int code, int width) {
        m_bits |= static_cast<uint32_t>(code) << m_count;
        m_count += width;
        while (m_count >= 8) {
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
            m_bits >>= 8;
            m_count -= 8;
        }
    }
    std::vector<char> Finish() {
        if (m_count > 0)
            m_bytes.push_back(static_cast<char>(m_bits & 0xFF));
        return m_bytes;
    }

private:
    uint32_t m_bits = 0;
    int m_count = 0;
    std::vector<char> m_bytes;
};

inline void PutWord(std::vector<char>& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

// The pixels of one frame as literal 9-bit codes of an 8-bit table. A clear code every 250 codes keeps the
// decoder's table, and so the code width, from growing: no compression, but valid data for any reader.
inline std::vector<char> SolidFrameData(int pixels, int index) {
    const int clear = 256;
    const int end = 257;
    CodeWriter w;
    w.Put(clear, 9);
    for (int i = 0, sinceClear = 0; i < pixels; ++i) {
        if (sinceClear == 250) {
            w.Put(clear, 9);
            sinceClear = 0;
        }
        w.Put(index, 9);
        ++sinceClear;
    }
    w.Put(end, 9);
    return w.Finish();
}

} // namespace detail

// The GIF file of solid frames (0x00RRGGBB each, at most 256) of width x height, each shown for delayCs
// hundredths of a second, looping for ever; empty for bad sizes or frame counts.
inline std::vector<char> Encode(int width, int height, const std::vector<uint32_t>& frameColors,
                                int delayCs) {
    using namespace detail;
    if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || frameColors.empty() ||
        frameColors.size() > 256)
        return {};
    std::vector<char> gif;
    for (char c : std::string("GIF89a"))
        gif.push_back(c);
    PutWord(gif, width);
    PutWord(gif, height);
    gif.push_back(static_cast<char>(0xF7)); // a global table of 256 colours, 8 bits per primary
    gif.push_back(0);                       // background colour index
    gif.push_back(0);                       // no aspect ratio
    for (int i = 0; i < 256; ++i) {
        const uint32_t c = i < int(frameColors.size()) ? frameColors[i] : 0;
        gif.push_back(static_cast<char>((c >> 16) & 0xFF));
        gif.push_back(static_cast<char>((c >> 8) & 0xFF));
        gif.push_back(static_cast<char>(c & 0xFF));
    }
    // Loop for ever (the application extension browsers read).
    const char loop[] = {'\x21', '\xFF', '\x0B', 'N', 'E',    'T',    'S',    'C',    'A',   'P',
                         'E',    '2',    '.',    '0', '\x03', '\x01', '\x00', '\x00', '\x00'};
    gif.insert(gif.end(), loop, loop + sizeof(loop));
    for (size_t f = 0; f < frameColors.size(); ++f) {
        const char control[] = {'\x21', '\xF9', '\x04', '\x04'}; // graphic control: keep the frame
        gif.insert(gif.end(), control, control + sizeof(control));
        PutWord(gif, delayCs);
        gif.push_back(0); // no transparent colour
        gif.push_back(0); // block end
        gif.push_back('\x2C');
        PutWord(gif, 0);
        PutWord(gif, 0);
        PutWord(gif, width);
        PutWord(gif, height);
        gif.push_back(0); // no local table, not interlaced
        gif.push_back(8); // minimum code size
        const std::vector<char> data = SolidFrameData(width * height, static_cast<int>(f));
        for (size_t at = 0; at < data.size(); at += 255) {
            const size_t n = std::min<size_t>(255, data.size() - at);
            gif.push_back(static_cast<char>(n));
            gif.insert(gif.end(), data.begin() + at, data.begin() + at + n);
        }
        gif.push_back(0); // the frame's data ends
    }
    gif.push_back('\x3B');
    return gif;
}

} // namespace SolidGif
