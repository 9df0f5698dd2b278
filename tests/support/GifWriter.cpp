// Animated test GIFs of solid frames, written to the skin folder.
#include "TestSupport.h"

#include "../../tools/SolidGif.h"

namespace VexilTest {

std::wstring WriteSolidGif(const std::wstring& name, int width, int height,
                           const std::vector<uint32_t>& frameColors, int delayCs) {
    const std::vector<char> gif = SolidGif::Encode(width, height, frameColors, delayCs);
    if (gif.empty())
        return std::wstring();
    return WriteSkinBytes(name, gif);
}

} // namespace VexilTest
