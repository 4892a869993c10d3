// Colour channels out of 0xRRGGBB.
#include "src/base/QelPuzzleHexColor.h"

#include <cstdint>

namespace QelPuzzleHexColor {

// Each channel is shifted down and masked to one byte, so 0xFF8000 gives 255, 128, 0; the
// four-channel form builds on the three-channel one.
engine::Color3B color3B(int rgbHex) {
    const auto bits = static_cast<unsigned>(rgbHex);
    return {static_cast<std::uint8_t>((bits >> 16) & 0xFFu), static_cast<std::uint8_t>((bits >> 8) & 0xFFu),
            static_cast<std::uint8_t>(bits & 0xFFu)};
}

engine::Color4B color4B(int rgbHex) {
    return {color3B(rgbHex), 255};
}

}  // namespace QelPuzzleHexColor
