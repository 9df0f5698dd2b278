#pragma once

// Row primitives of the paint path for 32-bit pixels. Short rows (a control's) are copied sixteen bytes at a
// time (SSE2), without the set-up of a string instruction; long rows and fills use the string instructions
// (rep movsd, rep stosd), which the processor runs fastest over long runs.

#include <emmintrin.h>
#include <intrin.h>

#include <cstdint>

namespace DUI {

// Copies n pixels; the two runs must not overlap.
inline void CopyPixelRow(uint32_t* dst, const uint32_t* src, int n) {
    if (n >= 128) {
        __movsd(reinterpret_cast<unsigned long*>(dst), reinterpret_cast<const unsigned long*>(src),
                static_cast<size_t>(n));
        return;
    }
    int i = 0;
    for (; i + 4 <= n; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                         _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i)));
    for (; i < n; ++i)
        dst[i] = src[i];
}

inline void FillPixelRow(uint32_t* dst, uint32_t value, int n) {
    if (n > 0)
        __stosd(reinterpret_cast<unsigned long*>(dst), value, static_cast<size_t>(n));
}

} // namespace DUI
