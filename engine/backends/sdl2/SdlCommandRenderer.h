// Paints a frame's command list with an SDL renderer: the one drawing code of the window and screenshots.
#pragma once

#include <array>
#include <vector>

#include <SDL_rect.h>

#include "engine/backends/sdl2/SdlTextCache.h"
#include "engine/backends/sdl2/SdlTextureCache.h"
#include "engine/base/Types.h"
#include "engine/render/CommandList.h"

struct SDL_Renderer;

namespace engine {

class SdlCommandRenderer {
public:
    // The renderer is not owned and must outlive this object.
    explicit SdlCommandRenderer(SDL_Renderer* renderer);

    // Clears the output to opaque black and paints the commands in order: every quad (under any
    // affine transform) with SDL_RenderGeometry, tint and opacity as vertex colours; text lines
    // rasterised at the layout's pixel size onto the boxes the label measured; scissors as clip
    // rectangles, a nested one intersected with the one around it. Does not present.
    void render(const CommandList& commands, const AffineTransform& worldToPixels);

    SdlTextureCache& textures() { return textures_; }
    SdlTextCache& text() { return text_; }

private:
    void drawQuad(SDL_Texture* texture, const std::array<Vec2, 4>& worldCorners,
                  const std::array<Color4B, 4>& colors, const std::array<SDL_FPoint, 4>& uv);
    void drawTexturedQuad(const TexturedQuadCommand& command);
    // Draws an upright gradient that changes along one axis as lines of fills; false for any other.
    bool drawGradientInStrips(const GradientQuadCommand& command);
    void drawText(const TextCommand& command);
    void drawTextLines(const TextLayout& layout, const AffineTransform& labelToWorld, const Color4B& color);
    void pushScissor(const Rect& worldRect);
    void popScissor();

    SDL_Renderer* renderer_;
    bool software_ = false;
    SdlTextureCache textures_;
    SdlTextCache text_;
    AffineTransform worldToPixels_;
    std::vector<SDL_Rect> clipStack_;
};

}  // namespace engine
