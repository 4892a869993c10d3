// Surface conversion to tightly packed RGBA rows.
#include "engine/backends/sdlmedia/SdlSurfacePixels.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

// Converts a surface to RGBA, copies it row by row into a packed buffer and builds an Image from
// that. Both the source and the converted surface are freed on every path that has them, so
// callers must not touch the source again.
std::optional<Image> SdlSurfacePixels::takeImage(SDL_Surface* surface, std::string& error) {
    if (surface == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
    }
    SDL_FreeSurface(surface);
    if (rgba == nullptr) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    std::vector<std::uint8_t> pixels(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        // Skips any padding at the row ends: 3 pixels wide with a pitch of 16, rows at bytes 0,
        // 16, 32 land at 0, 12, 24.
        std::copy_n(source + static_cast<std::ptrdiff_t>(y) * rgba->pitch, rowBytes,
                    pixels.begin() + static_cast<std::ptrdiff_t>(rowBytes * static_cast<std::size_t>(y)));
    }
    Image image(rgba->w, rgba->h, std::move(pixels));
    SDL_FreeSurface(rgba);
    if (image.empty()) {
        error = "the picture has no pixels";
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
