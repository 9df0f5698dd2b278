// Animated test GIFs of solid frames, written to the skin folder.
#include "TestSupport.h"

#include "GifWriter.h"

namespace VexilTest {

std::wstring WriteSolidGif(const std::wstring& name, int width, int height,
                           const std::vector<uint32_t>& frameColors, int delayCs) {
    const std::vector<uint8_t> gif = VexilGif::EncodeSolidGif(width, height, frameColors, delayCs);
    if (gif.empty())
        return std::wstring();
    return WriteSkinBytes(name, std::vector<char>(gif.begin(), gif.end()));
}

} // namespace VexilTest
