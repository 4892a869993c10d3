// An offscreen RGBA picture painted by the SDL software renderer with the window's drawing code.
#pragma once

#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/render/CommandList.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

class SdlCommandRenderer;

// Needs no display: works under SDL_VIDEODRIVER=dummy or with no video subsystem at all.
class SoftwareCanvas {
public:
    // Sizes are clamped to at least 1 × 1 pixel.
    SoftwareCanvas(int width, int height);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False when the surface or renderer could not be made (logged); render and save then do nothing.
    bool isValid() const;
    int getWidth() const { return width_; }
    int getHeight() const { return height_; }

    void render(const CommandList& commands, const AffineTransform& worldToPixels);
    // The pixel at (x, y), y down; transparent black outside the picture.
    Color4B pixel(int x, int y) const;
    // Writes the picture as a PNG; false (logged) when it cannot.
    bool savePNG(const std::string& path) const;

    // The renderer's caches stay warm between renders of the same canvas (benchmarks rely on it).
    SdlCommandRenderer& renderer() { return *commandRenderer_; }

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlCommandRenderer> commandRenderer_;
};

}  // namespace engine
