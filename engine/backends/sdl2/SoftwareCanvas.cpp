// An RGBA surface with a software SDL renderer on it.
#include "engine/backends/sdl2/SoftwareCanvas.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>

#include "engine/backends/sdl2/SdlCommandRenderer.h"
#include "engine/base/Log.h"

namespace engine {

// Paints command lists into a memory surface, from which single pixels can be read or a PNG saved.
// The constructor makes the surface, the SDL renderer on it and the command renderer on that; the
// destructor takes them down in reverse, so none outlives what it was built on. A failure on the
// way leaves commandRenderer_ null, which is what isValid() tests.
SoftwareCanvas::SoftwareCanvas(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    renderer_ = surface_ != nullptr ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (renderer_ == nullptr) {
        Log::format("Screenshot: cannot make a %d x %d software canvas (%s)", width_, height_, SDL_GetError());
        return;
    }
    // Screenshots are made on fresh canvases: the engine keeps its pixels for the next one.
    commandRenderer_ = std::make_unique<SdlCommandRenderer>(renderer_, SdlTextureCache::EnginePixels::Keep);
}

SoftwareCanvas::~SoftwareCanvas() {
    commandRenderer_.reset();
    if (renderer_ != nullptr) {
        SDL_DestroyRenderer(renderer_);
    }
    SDL_FreeSurface(surface_);
}

bool SoftwareCanvas::isValid() const { return commandRenderer_ != nullptr; }

void SoftwareCanvas::render(const CommandList& commands, const AffineTransform& worldToPixels) {
    if (isValid()) {
        commandRenderer_->render(commands, worldToPixels);
        // SDL may hold draw calls back in a batch; without the flush, pixel() and savePNG() could
        // read the surface before they are painted.
        SDL_RenderFlush(renderer_);
    }
}

Color4B SoftwareCanvas::pixel(int x, int y) const {
    if (surface_ == nullptr || x < 0 || y < 0 || x >= width_ || y >= height_) {
        return Color4B::TRANSPARENT;
    }
    // Rows lie pitch bytes apart, which can be more than width * 4. With a pitch of 40, pixel (3,
    // 2) starts at byte 2 * 40 + 3 * 4 = 92.
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool SoftwareCanvas::savePNG(const std::string& path) const {
    if (surface_ == nullptr || IMG_SavePNG(surface_, path.c_str()) != 0) {
        Log::format("Screenshot: cannot write %s (%s)", path.c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
