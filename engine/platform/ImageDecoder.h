// Turns image files into pixels: what the engine asks of the platform's image codecs.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

// The texture cache's loader thread calls decode() while the main thread may call readSize(), so an
// implementation must be safe to use from several threads at once. Neither throws.
class ImageDecoder {
public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    virtual ~ImageDecoder() = default;

    // The picture's size without decoding its pixels where the format allows; nullopt when the file
    // is no image this decoder reads.
    virtual std::optional<Size> readSize(const std::string& path) const = 0;
    // The whole picture; nullopt when it cannot be decoded, with the reason in `error`.
    virtual std::optional<Image> decode(const std::string& path, std::string& error) const = 0;
};

}  // namespace engine
