// Image files turned into RGBA pixel buffers: PNGs by libpng directly, the other formats by SDL2_image.
#include "engine/backends/sdlmedia/SdlImageDecoder.h"

#include "engine/backends/sdlmedia/PngFileReader.h"
#include "engine/backends/sdlmedia/SdlSurfacePixels.h"

#include <SDL.h>
#include <SDL_image.h>

namespace engine {

// Loads image files through SDL2_image, either for their size alone or as an engine Image by way
// of SdlSurfacePixels, which also frees the surface and reports a failed load.
SdlImageDecoder::SdlImageDecoder() { IMG_Init(IMG_INIT_PNG); }

std::optional<ImageDecoder::Size> SdlImageDecoder::readSize(const std::string& path) const {
    // Decodes the whole picture just to learn its size, so it is not a cheap header read.
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (surface == nullptr) {
        return std::nullopt;
    }
    const Size size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

std::optional<Image> SdlImageDecoder::decode(const std::string& path, std::string& error) const {
    if (PngFileReader::isPng(path)) {
        return PngFileReader::read(path, error);
    }
    return SdlSurfacePixels::takeImage(IMG_Load(path.c_str()), error);
}

}  // namespace engine
