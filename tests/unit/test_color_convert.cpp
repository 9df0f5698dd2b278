// HslToRgb, RgbToHsl and HueToRgb: exact single-precision values, and the round trip over every colour.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "MColorConvert.h"

using DUI::HslToRgb;
using DUI::RgbToHsl;

namespace {

// Copies the representation rather than converting the value, so two results compare equal only
// when every bit agrees; a plain float compare would accept -0.0f for 0.0f.
uint32_t Bits(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Takes the four bytes lowest first by shifting, so the hash doesn't depend on the machine's byte
// order. The multiplication is meant to overflow: uint64_t wraps modulo 2^64.
uint64_t Fnv1a(uint64_t hash, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x100000001B3ULL;
    }
    return hash;
}

const uint64_t kFnvBasis = 0xCBF29CE484222325ULL;

} // namespace

// COLORREF is 0x00BBGGRR, so 0x0000FF is red. Channels are cut down, not rounded: grey at
// lightness 0.5 is 127.5, expected as 0x7F. The same cut gives cyan a blue of 0xFE beside a green
// of 0xFF.
TEST(ColorConvert, HslToRgbGivesTheExactSinglePrecisionColours) {
    struct Case {
        float h, s, l;
        COLORREF expected;
    } cases[] = {
        {0.5f, 1, 0.6f, 0xFEFF33},     {0, 1, 0.5f, 0x0000FF},        {1.0f / 3, 1, 0.5f, 0x00FF00},
        {2.0f / 3, 1, 0.5f, 0xFF0000}, {1.0f / 6, 1, 0.5f, 0x00FFFF}, {0.5f, 1, 0.5f, 0xFEFF00},
        {5.0f / 6, 1, 0.5f, 0xFF00FE}, {1, 1, 0.5f, 0x0000FF},        {0, 0, 0.5f, 0x7F7F7F},
        {0.37f, 0, 0.5f, 0x7F7F7F},    {1, 0, 0.5f, 0x7F7F7F},        {0.5f, 0.5f, 0.5f, 0xBFBF3F},
        {0.1f, 0.8f, 0.3f, 0x0F5889},  {0.9f, 0.3f, 0.7f, 0xB79BC9},  {0, 1, 0.1f, 0x000033},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HslToRgb(c.h, c.s, c.l), c.expected) << c.h << " " << c.s << " " << c.l;
}

// The expected h, s and l are bit patterns: 0x3F800000 is 1.0f and 0x3F000000 is 0.5f. Pure
// green's hue is 0x3EAAAAAA, one step below the float nearest to a third. Greys have hue and
// saturation 0.
TEST(ColorConvert, RgbToHslGivesTheExactBits) {
    struct Case {
        COLORREF color;
        uint32_t h, s, l;
    } cases[] = {
        {0xFEFF33, 0x3EFF94EA, 0x3F800000, 0x3F19999A},
        {0x00FF00, 0x3EAAAAAA, 0x3F800000, 0x3F000000}, // an x87 build gives ...AB for the hue
        {0x7F7F7F, 0, 0, 0x3EFEFEFF},
        {0x123456, 0x3DAAAAA8, 0x3F276277, 0x3E50D0D1},
        {0xFF7F7F7F, 0, 0, 0x3EFEFEFF}, // the top byte is ignored
    };
    for (const Case& c : cases) {
        // -1 lies outside the expected results, so an output that RgbToHsl leaves unwritten fails
        // the comparison.
        float h = -1, s = -1, l = -1;
        RgbToHsl(c.color, h, s, l);
        EXPECT_EQ(Bits(h), c.h) << std::hex << c.color;
        EXPECT_EQ(Bits(s), c.s) << std::hex << c.color;
        EXPECT_EQ(Bits(l), c.l) << std::hex << c.color;
    }
}

TEST(ColorConvert, HueStepWrapsOnceAndFollowsItsFourBands) {
    // -0.5 + 1 and 1.25 - 1 are exact in single precision, which is why equality can be asked for
    // here.
    EXPECT_EQ(DUI::HueToRgb(0.2f, 0.8f, -0.5f), DUI::HueToRgb(0.2f, 0.8f, 0.5f));
    EXPECT_EQ(DUI::HueToRgb(0.2f, 0.8f, 1.25f), DUI::HueToRgb(0.2f, 0.8f, 0.25f));
    EXPECT_EQ(DUI::HueToRgb(0.2f, 0.8f, 0.3f), 0.8f); // the flat band up to a half
    EXPECT_EQ(DUI::HueToRgb(0.2f, 0.8f, 0.9f), 0.2f); // and from two thirds on
}

// Every colour round-trips within 1 per channel, greys exactly; the count of exact ones and the hash of
// all results pin down the rounding (an x87 build gives other figures).
TEST(ColorConvert, TheWholeCubeRoundTripsWithinOne) {
    uint64_t hash = kFnvBasis;
    int exact = 0;
    int worst = 0;
    int greyMisses = 0;
    for (COLORREF c = 0; c < (1u << 24); ++c) {
        float h, s, l;
        RgbToHsl(c, h, s, l);
        const COLORREF back = HslToRgb(h, s, l);
        // The hash depends on order, so the colours must be visited in ascending order for the
        // figure below to hold.
        hash = Fnv1a(hash, back);
        if (back == c)
            ++exact;
        for (int k = 0; k < 3; ++k) {
            const int d = std::abs(static_cast<int>((back >> (8 * k)) & 0xFF) -
                                   static_cast<int>((c >> (8 * k)) & 0xFF));
            worst = d > worst ? d : worst;
        }
        // Greys are the 256 colours with three equal channels; these must come back unchanged, not
        // merely within 1.
        const BYTE r = GetRValue(c);
        if (r == GetGValue(c) && r == GetBValue(c) && back != c)
            ++greyMisses;
    }
    EXPECT_LE(worst, 1);
    EXPECT_EQ(greyMisses, 0);
    EXPECT_EQ(exact, 2735070);
    EXPECT_EQ(hash, 0x8328D4F3514D2229ULL) << std::hex << hash;
}

TEST(ColorConvert, TheFieldGridHashesToItsFigure) {
    uint64_t hash = kFnvBasis;
    for (int i = 0; i < 200; ++i) {
        for (int j = 0; j < 360; ++j) {
            COLORREF c = HslToRgb(j / 360.0f, 1.0f, i / 200.0f);
            // Black enters the hash as 1. The row i = 0 has lightness 0, so all its 360 entries
            // are replaced this way; without the replacement the figure below would differ.
            hash = Fnv1a(hash, c == 0 ? 1 : c);
        }
    }
    EXPECT_EQ(hash, 0xADB41694147D6627ULL) << std::hex << hash;
}
