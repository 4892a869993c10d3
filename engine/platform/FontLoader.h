// Opens font files: what the engine asks of the platform's font rasteriser.
#pragma once

#include "engine/platform/Font.h"

#include <memory>
#include <string>

namespace engine {

// Main thread only.
class FontLoader {
public:
    virtual ~FontLoader() = default;

    // The face in the file at `path` at `pixelSize` pixels to the em (at least 1); null when it cannot
    // be opened, with the reason in `error`.
    virtual std::unique_ptr<Font> open(const std::string& path, int pixelSize, std::string& error) = 0;
};

}  // namespace engine
