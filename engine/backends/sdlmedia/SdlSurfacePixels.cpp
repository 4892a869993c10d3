// Surface conversion to tightly packed RGBA rows.
#include "engine/backends/sdlmedia/SdlSurfacePixels.h"

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

std::optional<Image> SdlSurfacePixels::takeImage(SDL_Surface* surface, std::string& error) {
    if (surface == nullptr) {
        error = SDL_GetError();
        return std::nullopt;
    }
    // PNGs with alpha load as RGBA already: converting would only copy them.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (rgba == nullptr) {
        error = SDL_GetError();
    }
    if (rgba != surface) {
        SDL_FreeSurface(surface);
    }
    if (rgba == nullptr) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(rgba->w) * 4;
    // Rows appended, not written over zeroed storage: a frame's worth of pixels is touched once.
    std::vector<std::uint8_t> pixels;
    pixels.reserve(rowBytes * static_cast<std::size_t>(rgba->h));
    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        const std::uint8_t* row = source + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        pixels.insert(pixels.end(), row, row + rowBytes);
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
