// Paints a frame's command list with an SDL renderer: the one drawing code of the window and screenshots.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include <SDL_rect.h>
#include <SDL_render.h>

#include "engine/backends/sdl2/SdlScaledCopies.h"
#include "engine/backends/sdl2/SdlTextCache.h"
#include "engine/backends/sdl2/SdlTextureCache.h"
#include "engine/base/Types.h"
#include "engine/render/CommandList.h"

namespace engine {

class SdlCommandRenderer {
public:
    // The renderer is not owned and must outlive this object. `enginePixels` says whether the
    // engine textures' pixels are released once this renderer has its own copy (SdlTextureCache).
    SdlCommandRenderer(SDL_Renderer* renderer, SdlTextureCache::EnginePixels enginePixels);

    // Clears the output to opaque black and paints the commands in order. An image (textured quad or
    // text line) that is a rectangle on screen is copied, turned and mirrored as it lies, tinted
    // through the texture's colour and alpha modulation; source rectangles are taken to whole
    // texels, as images and sprite frames have them. Any other image quad, and every solid or
    // gradient quad, goes as triangles (SDL_RenderGeometry, tint and opacity as vertex colours),
    // large images in tiles. Shapes cover the pixels whose centres they cover, on the software
    // renderer as on a GPU; images turned by quarter turns (or not at all) exactly so. Text lines
    // are rasterised at the layout's pixel size onto the boxes the label measured; scissors are
    // clip rectangles, a nested one intersected with the one around it. Images without transparent
    // pixels drawn at full opacity are copied without blending. On the software renderer a large
    // image drawn upright and scaled the same way in two frames running is scaled once and the
    // copy kept (SdlScaledCopies). Textures that are not Ready are not drawn. Does not present.
    void render(const CommandList& commands, const AffineTransform& worldToPixels);

    SdlTextureCache& textures() { return textures_; }
    SdlTextCache& text() { return text_; }
    SdlScaledCopies& scaledCopies() { return scaledCopies_; }
    // Pixel bytes this renderer holds of its own: image and text copies and scaled copies.
    std::size_t cachedBytes() const;

private:
    // The engine texture an image copy comes from, if any (text lines have none).
    struct ImageSource {
        TexturePtr texture;
        bool opaque = false;
    };

    // Pixel corners (y down) of world corners, in the same order.
    std::array<SDL_FPoint, 4> toPixels(const std::array<Vec2, 4>& worldCorners) const;
    void drawShape(const std::array<Vec2, 4>& worldCorners, const std::array<Color4B, 4>& colors);
    // `source` is in the texture's pixels, y down.
    void drawImage(SDL_Texture* texture, const std::array<Vec2, 4>& worldCorners, const Rect& source,
                   const Color4B& color, const ImageSource& image);
    // The kept scaled copy to draw instead of `texture` onto `visible`, or `texture` itself.
    SDL_Texture* scaledCopy(SDL_Texture* texture, const SDL_Rect& texels, const SDL_FRect& dst,
                            const ImageSource& image, SDL_Rect& visible);
    // Draws a quad that is no rectangle on screen as a grid of triangles, each small enough for the
    // software renderer to map texels without overflow.
    void drawImageInTiles(SDL_Texture* texture, const std::array<SDL_FPoint, 4>& corners, const Rect& source,
                          const Color4B& color);
    // SDL_RenderGeometry; may move the vertices.
    void drawTriangles(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices, int indexCount);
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
    SdlScaledCopies scaledCopies_;
    AffineTransform worldToPixels_;
    std::vector<SDL_Rect> clipStack_;
    // Reused between tiled quads so that drawing one allocates nothing.
    std::vector<SDL_Vertex> tileVertices_;
    std::vector<int> tileIndices_;
};

}  // namespace engine
