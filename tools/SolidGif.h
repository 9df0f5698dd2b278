#pragma once

// Solid-frame GIFs for the gallery and the benchmarks: the library's one GIF writer
// (tests/support/GifWriter.h) under the names these callers use.
#include <cstdint>
#include <vector>

#include "../tests/support/GifWriter.h"

namespace SolidGif {

// The GIF file of solid frames (0x00RRGGBB each, at most 128) of width x height, each shown for delayCs
// hundredths of a second, looping for ever; empty for bad sizes or frame counts.
inline std::vector<char> Encode(int width, int height, const std::vector<uint32_t>& frameColors,
                                int delayCs) {
    const std::vector<uint8_t> bytes = VexilGif::EncodeSolidGif(width, height, frameColors, delayCs);
    return std::vector<char>(bytes.begin(), bytes.end());
}

} // namespace SolidGif
