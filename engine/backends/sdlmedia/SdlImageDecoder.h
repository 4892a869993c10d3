// Image decoding with SDL2_image, for every desktop backend.
#pragma once

#include "engine/platform/ImageDecoder.h"

namespace engine {

// Any format SDL2_image reads (PNGs by PngFileReader), converted to the engine's RGBA layout. Safe on several threads.
class SdlImageDecoder : public ImageDecoder {
public:
    // Readies SDL2_image's PNG support once, on the calling thread, before any loader thread uses it.
    SdlImageDecoder();

    std::optional<Size> readSize(const std::string& path) const override;
    std::optional<Image> decode(const std::string& path, std::string& error) const override;
};

}  // namespace engine
