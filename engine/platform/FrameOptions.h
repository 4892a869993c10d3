// The frame a desktop window or a headless run starts with, from "--frame WxH" or a device preset.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Types.h"

namespace engine {

class FrameOptions {
public:
    // Frame size in physical pixels, portrait by default.
    Size frameSize{540.0f, 960.0f};

    // "WxH" with positive integers up to 16384 (e.g. "1080x2400"), or a preset name:
    // "phone20x9" (1080 × 2400), "phone16x9" (1080 × 1920),
    // "tablet3x4" (1536 × 2048). nullopt for anything else.
    static std::optional<Size> parseFrame(std::string_view text);

    // Takes "--frame VALUE" or "--frame=VALUE" out of `arguments` (the last one wins) and returns the
    // options with the other arguments left in place. A value that cannot be read is logged and the
    // default frame kept.
    static FrameOptions fromArguments(std::vector<std::string>& arguments);

    // The preset names with their sizes, for help texts.
    static std::string describePresets();
};

}  // namespace engine
