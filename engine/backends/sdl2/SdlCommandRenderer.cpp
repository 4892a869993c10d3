// Turns draw commands into SDL copies, SDL_RenderGeometry calls and clip rectangles.
#include "engine/backends/sdl2/SdlCommandRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <type_traits>
#include <variant>

#include "engine/backends/sdl2/SdlDrawContext.h"

namespace engine {
namespace {

// Corner order of every command: bottom-left, bottom-right, top-right, top-left (in pixels, y down,
// too). Images store their rows top first, so the top corners take the source's top edge.
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};
using PixelQuad = std::array<SDL_FPoint, 4>;

// SDL 2.26's software renderer maps texels onto a triangle in fixed point that overflows once the
// texel coordinate times twice the triangle's area in pixels passes about 2^29: the image then comes
// out shifted and torn along the triangle's edges, or is read outside its pixels. Tiles keep a
// quarter of that.
constexpr float kTexelAreaLimit = static_cast<float>(1 << 27);

// A corner this far (pixels) from a right angle still draws as a rectangle, and a turn this close
// (degrees) to a quarter turn as that quarter turn: far below a pixel over any screen.
constexpr float kRightAngleSlack = 1.0f / 64.0f;
constexpr double kQuarterTurnSlack = 1e-3;

// How SDL's copies place an image that is a rectangle on screen.
struct ScreenRect {
    SDL_FRect dst;  // the image upright, before the turn about its centre
    double angle = 0.0;  // degrees, clockwise on screen
    bool mirrored = false;  // rows reversed before turning
};

// The first pixel whose centre lies at or after `edge`: a shape covers the pixels whose centres it
// covers, as GPU rasterisers do.
float pixelEdge(float edge) { return std::ceil(edge - 0.5f); }

// The copy that draws the quad, if it is a rectangle on screen (any turn, mirrored or not).
std::optional<ScreenRect> asScreenRect(const PixelQuad& p) {
    const SDL_FPoint along{p[1].x - p[0].x, p[1].y - p[0].y};  // the image's rows, left to right
    const SDL_FPoint down{p[0].x - p[3].x, p[0].y - p[3].y};   // its columns, top to bottom
    const float width = std::hypot(along.x, along.y);
    const float height = std::hypot(down.x, down.y);
    if (std::abs(along.x * down.x + along.y * down.y) > kRightAngleSlack * std::min(width, height)) {
        return std::nullopt;
    }
    // Unmirrored, however turned, the columns run a quarter turn clockwise from the rows on screen;
    // mirrored, counter-clockwise. A mirrored copy reverses the rows first, so its turn is the one
    // that lays the reversed rows along `along`.
    const bool mirrored = along.x * down.y - along.y * down.x < 0.0f;
    const double sign = mirrored ? -1.0 : 1.0;
    const double angle = std::atan2(sign * along.y, sign * along.x) * 180.0 / std::numbers::pi;
    const double quarters = std::round(angle / 90.0);
    const SDL_FPoint centre{(p[0].x + p[2].x) / 2.0f, (p[0].y + p[2].y) / 2.0f};
    if (std::abs(angle - quarters * 90.0) > kQuarterTurnSlack) {
        return ScreenRect{{centre.x - width / 2.0f, centre.y - height / 2.0f, width, height}, angle, mirrored};
    }
    // On whole pixels, so that abutting images neither overlap nor leave a gap (SDL would cut the
    // fractions off position and size separately).
    const auto [minX, maxX] = std::minmax({p[0].x, p[1].x, p[2].x, p[3].x});
    const auto [minY, maxY] = std::minmax({p[0].y, p[1].y, p[2].y, p[3].y});
    const float x0 = pixelEdge(minX);
    const float x1 = pixelEdge(maxX);
    const float y0 = pixelEdge(minY);
    const float y1 = pixelEdge(maxY);
    const int turns = (static_cast<int>(quarters) % 4 + 4) % 4;
    const bool sideways = turns % 2 == 1;
    const float w = sideways ? y1 - y0 : x1 - x0;
    const float h = sideways ? x1 - x0 : y1 - y0;
    const SDL_FPoint middle{(x0 + x1) / 2.0f, (y0 + y1) / 2.0f};
    return ScreenRect{{middle.x - w / 2.0f, middle.y - h / 2.0f, w, h}, 90.0 * turns, mirrored};
}

// Drawn fully transparent: nothing to paint (fading layers spend frames at opacity 0).
bool invisible(const TexturedQuadCommand& c) { return c.color.a == 0; }
bool invisible(const SolidQuadCommand& c) { return c.color.a == 0; }
bool invisible(const GradientQuadCommand& c) {
    return std::all_of(c.colors.begin(), c.colors.end(), [](const Color4B& color) { return color.a == 0; });
}
bool invisible(const TextCommand& c) { return c.color.a == 0 && (!c.shadow || c.shadow->color.a == 0); }
bool invisible(const CustomCommand&) { return false; }

SDL_Rect wholeTexels(const Rect& source) {
    const auto edge = [](float v) { return static_cast<int>(std::lround(v)); };
    const int x0 = edge(source.getMinX());
    const int y0 = edge(source.getMinY());
    return {x0, y0, edge(source.getMaxX()) - x0, edge(source.getMaxY()) - y0};
}

}  // namespace

SdlCommandRenderer::SdlCommandRenderer(SDL_Renderer* renderer, SdlTextureCache::EnginePixels enginePixels)
    : renderer_(renderer), textures_(renderer, enginePixels), text_(renderer), scaledCopies_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlCommandRenderer::drawGradientInStrips(const GradientQuadCommand& command) {
    const PixelQuad p = toPixels(command.corners());
    const auto& c = command.colors;
    const bool upright = p[0].y == p[1].y && p[3].y == p[2].y && p[0].x == p[3].x && p[1].x == p[2].x &&
                         p[1].x > p[0].x && p[3].y < p[0].y;
    const bool alongY = c[0] == c[1] && c[3] == c[2];
    const bool alongX = c[0] == c[3] && c[1] == c[2];
    if (!upright || !(alongX || alongY)) {
        return false;
    }
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // Strips of one pixel line run across the axis the colour does not change along, over the pixels
    // whose centres the quad covers, as triangles would; `from` is where c[0] sits.
    const float from = alongY ? p[0].y : p[0].x;
    const float to = alongY ? p[3].y : p[1].x;
    const Color4B& start = c[0];
    const Color4B& end = alongY ? c[3] : c[1];
    const int first = std::max(0, static_cast<int>(pixelEdge(std::min(from, to))));
    const int last = std::min(alongY ? outputH : outputW, static_cast<int>(pixelEdge(std::max(from, to))));
    const int across0 = static_cast<int>(pixelEdge(alongY ? p[0].x : p[3].y));
    const int across1 = static_cast<int>(pixelEdge(alongY ? p[1].x : p[0].y));
    const auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    for (int line = first; line < last; ++line) {
        // Each strip takes the colour at its pixel centres, as interpolation across triangles would.
        const float t = std::clamp((static_cast<float>(line) + 0.5f - from) / (to - from), 0.0f, 1.0f);
        const Color4B color(mix(start.r, end.r, t), mix(start.g, end.g, t), mix(start.b, end.b, t),
                            mix(start.a, end.a, t));
        const SDL_Rect strip = alongY ? SDL_Rect{across0, line, across1 - across0, 1}
                                      : SDL_Rect{line, across0, 1, across1 - across0};
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRect(renderer_, &strip);
    }
    return true;
}

PixelQuad SdlCommandRenderer::toPixels(const std::array<Vec2, 4>& worldCorners) const {
    PixelQuad pixels;
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 p = worldToPixels_.apply(worldCorners[i]);
        pixels[i] = {p.x, p.y};
    }
    return pixels;
}

void SdlCommandRenderer::drawShape(const std::array<Vec2, 4>& worldCorners, const std::array<Color4B, 4>& colors) {
    const PixelQuad pixels = toPixels(worldCorners);
    SDL_Vertex vertices[4];
    for (std::size_t i = 0; i < 4; ++i) {
        vertices[i] = {pixels[i], {colors[i].r, colors[i].g, colors[i].b, colors[i].a}, {0.0f, 0.0f}};
    }
    const bool opaque = std::all_of(colors.begin(), colors.end(), [](const Color4B& c) { return c.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    drawTriangles(nullptr, vertices, 4, kQuadIndices, 6);
}

void SdlCommandRenderer::drawTriangles(SDL_Texture* texture, SDL_Vertex* vertices, int vertexCount, const int* indices,
                                       int indexCount) {
    // SDL's software rasteriser cuts vertices down to whole pixels, which moves every shape up to a
    // pixel left and up of where a GPU (and the copies) put it; rounding them first keeps to the
    // pixel-centre rule.
    if (software_) {
        for (int i = 0; i < vertexCount; ++i) {
            vertices[i].position = {pixelEdge(vertices[i].position.x), pixelEdge(vertices[i].position.y)};
        }
    }
    SDL_RenderGeometry(renderer_, texture, vertices, vertexCount, indices, indexCount);
}

void SdlCommandRenderer::drawImage(SDL_Texture* texture, const std::array<Vec2, 4>& worldCorners, const Rect& source,
                                   const Color4B& color, const ImageSource& image) {
    // Opaque pixels at full opacity replace what is below: no blending to pay for.
    const SDL_BlendMode blend = image.opaque && color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    const PixelQuad pixels = toPixels(worldCorners);
    const std::optional<ScreenRect> rect = asScreenRect(pixels);
    if (!rect) {
        SDL_SetTextureBlendMode(texture, blend);
        drawImageInTiles(texture, pixels, source, color);
        return;
    }
    if (rect->dst.w <= 0.0f || rect->dst.h <= 0.0f) {
        return;
    }
    const SDL_Rect texels = wholeTexels(source);
    const bool upright = rect->angle == 0.0 && !rect->mirrored;
    SDL_Texture* drawn = texture;
    SDL_Rect scaledPart{};
    if (upright && image.texture) {
        drawn = scaledCopy(texture, texels, rect->dst, image, scaledPart);
    }
    SDL_SetTextureBlendMode(drawn, blend);
    SDL_SetTextureColorMod(drawn, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(drawn, color.a);
    if (drawn != texture) {
        SDL_RenderCopy(renderer_, drawn, nullptr, &scaledPart);
    } else if (upright) {
        SDL_RenderCopyF(renderer_, texture, &texels, &rect->dst);
    } else {
        SDL_RenderCopyExF(renderer_, texture, &texels, &rect->dst, rect->angle, nullptr,
                          rect->mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

SDL_Texture* SdlCommandRenderer::scaledCopy(SDL_Texture* texture, const SDL_Rect& texels, const SDL_FRect& dst,
                                            const ImageSource& image, SDL_Rect& visible) {
    // Upright copies lie on whole pixels (asScreenRect).
    const SDL_Rect placed{static_cast<int>(dst.x), static_cast<int>(dst.y), static_cast<int>(dst.w),
                          static_cast<int>(dst.h)};
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    const SDL_Rect output{0, 0, outputW, outputH};
    const bool scaled = placed.w != texels.w || placed.h != texels.h;
    const bool large = static_cast<long long>(placed.w) * placed.h * 4 >= static_cast<long long>(outputW) * outputH;
    if (!software_ || !scaled || !large || SDL_IntersectRect(&placed, &output, &visible) != SDL_TRUE) {
        return texture;
    }
    SDL_Texture* copy = scaledCopies_.get(image.texture, texture, texels, placed, visible);
    return copy != nullptr ? copy : texture;
}

void SdlCommandRenderer::drawImageInTiles(SDL_Texture* texture, const PixelQuad& corners, const Rect& source,
                                          const Color4B& color) {
    int textureW = 0;
    int textureH = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &textureW, &textureH) != 0 || textureW <= 0 || textureH <= 0) {
        return;
    }
    const float largestTexel = std::max({1.0f, std::abs(source.getMinX()), std::abs(source.getMaxX()),
                                         std::abs(source.getMinY()), std::abs(source.getMaxY())});
    const float side = std::sqrt(kTexelAreaLimit / largestTexel);
    const auto cells = [side](const SDL_FPoint& a, const SDL_FPoint& b) {
        return std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / side)));
    };
    const int columns = cells(corners[0], corners[1]);
    const int rows = cells(corners[3], corners[0]);
    const SDL_Color tint{color.r, color.g, color.b, color.a};
    const float u0 = source.getMinX() / static_cast<float>(textureW);
    const float u1 = source.getMaxX() / static_cast<float>(textureW);
    const float v0 = source.getMinY() / static_cast<float>(textureH);
    const float v1 = source.getMaxY() / static_cast<float>(textureH);
    const auto mix = [](const SDL_FPoint& a, const SDL_FPoint& b, float t) {
        return SDL_FPoint{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    };
    // Rows of grid points from the top edge down; neighbouring tiles share their edge's points
    // exactly, so the rasteriser's fill rule leaves no seam.
    tileVertices_.clear();
    for (int row = 0; row <= rows; ++row) {
        const float t = static_cast<float>(row) / static_cast<float>(rows);
        const SDL_FPoint left = mix(corners[3], corners[0], t);
        const SDL_FPoint right = mix(corners[2], corners[1], t);
        for (int column = 0; column <= columns; ++column) {
            const float s = static_cast<float>(column) / static_cast<float>(columns);
            tileVertices_.push_back({mix(left, right, s), tint, {u0 + (u1 - u0) * s, v0 + (v1 - v0) * t}});
        }
    }
    tileIndices_.clear();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const int topLeft = row * (columns + 1) + column;
            const int bottomLeft = topLeft + columns + 1;
            tileIndices_.insert(tileIndices_.end(),
                                {topLeft, topLeft + 1, bottomLeft + 1, topLeft, bottomLeft + 1, bottomLeft});
        }
    }
    // Vertex colours carry the tint; a renderer that also applied the texture's modulation would
    // apply a copy's tint twice.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    drawTriangles(texture, tileVertices_.data(), static_cast<int>(tileVertices_.size()), tileIndices_.data(),
                  static_cast<int>(tileIndices_.size()));
}

void SdlCommandRenderer::drawTexturedQuad(const TexturedQuadCommand& command) {
    if (SDL_Texture* texture = textures_.get(command.texture)) {
        drawImage(texture, command.corners(), command.sourceRect, command.color,
                  ImageSource{command.texture, command.texture->isOpaque()});
    }
}

void SdlCommandRenderer::drawTextLines(const TextLayout& layout, const AffineTransform& labelToWorld,
                                       const Color4B& color) {
    const float scale = layout.contentScale > 0.0f ? layout.contentScale : 1.0f;
    for (const TextLine& line : layout.lines) {
        SDL_Texture* texture = text_.get(layout.fontPath, layout.pixelSize, line.text);
        if (texture == nullptr) {
            continue;
        }
        // The picture keeps its own pixel size (its width is the measured advance, its height the
        // font height, which may differ from the line height) and hangs from the top of the box.
        int pixelW = 0;
        int pixelH = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &pixelW, &pixelH);
        const Size ink(static_cast<float>(pixelW) / scale, static_cast<float>(pixelH) / scale);
        const AffineTransform lineToWorld = labelToWorld.concat(
            AffineTransform::translation(line.box.origin.x, line.box.getMaxY() - ink.height));
        drawImage(texture, quadCorners(ink, lineToWorld), Rect(0, 0, static_cast<float>(pixelW), static_cast<float>(pixelH)),
                  color, ImageSource{});
    }
}

void SdlCommandRenderer::drawText(const TextCommand& command) {
    if (!command.layout) {
        return;
    }
    if (command.shadow) {
        const Size& offset = command.shadow->offset;
        drawTextLines(*command.layout,
                      command.transform.concat(AffineTransform::translation(offset.width, offset.height)),
                      command.shadow->color);
    }
    drawTextLines(*command.layout, command.transform, command.color);
}

void SdlCommandRenderer::pushScissor(const Rect& worldRect) {
    const Vec2 a = worldToPixels_.apply(worldRect.origin);
    const Vec2 b = worldToPixels_.apply(Vec2(worldRect.getMaxX(), worldRect.getMaxY()));
    const int x0 = static_cast<int>(std::lround(std::min(a.x, b.x)));
    const int y0 = static_cast<int>(std::lround(std::min(a.y, b.y)));
    const int x1 = static_cast<int>(std::lround(std::max(a.x, b.x)));
    const int y1 = static_cast<int>(std::lround(std::max(a.y, b.y)));
    SDL_Rect clip{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    if (!clipStack_.empty()) {
        SDL_Rect inner{};
        clip = SDL_IntersectRect(&clip, &clipStack_.back(), &inner) == SDL_TRUE ? inner : SDL_Rect{0, 0, 0, 0};
    }
    clipStack_.push_back(clip);
    SDL_RenderSetClipRect(renderer_, &clip);
}

void SdlCommandRenderer::popScissor() {
    if (clipStack_.empty()) {
        return;
    }
    clipStack_.pop_back();
    SDL_RenderSetClipRect(renderer_, clipStack_.empty() ? nullptr : &clipStack_.back());
}

void SdlCommandRenderer::render(const CommandList& commands, const AffineTransform& worldToPixels) {
    worldToPixels_ = worldToPixels;
    textures_.beginFrame();
    clipStack_.clear();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SdlDrawContext context{renderer_, worldToPixels};
    for (const DrawCommand& command : commands) {
        // Some renderers treat an empty clip rectangle as no clipping at all, so nothing inside an
        // empty one is even submitted.
        const bool clippedAway = !clipStack_.empty() && SDL_RectEmpty(&clipStack_.back());
        std::visit(
            [&](const auto& c) {
                using T = std::decay_t<decltype(c)>;
                if constexpr (std::is_same_v<T, ScissorPushCommand>) {
                    pushScissor(c.rect);
                } else if constexpr (std::is_same_v<T, ScissorPopCommand>) {
                    popScissor();
                } else if (clippedAway || invisible(c)) {
                    return;
                } else if constexpr (std::is_same_v<T, TexturedQuadCommand>) {
                    drawTexturedQuad(c);
                } else if constexpr (std::is_same_v<T, SolidQuadCommand>) {
                    drawShape(c.corners(), {c.color, c.color, c.color, c.color});
                } else if constexpr (std::is_same_v<T, GradientQuadCommand>) {
                    // Software rasterising of a colour-interpolated triangle costs ten times a fill:
                    // an upright one-axis gradient goes as one fill per pixel line instead.
                    if (!software_ || !drawGradientInStrips(c)) {
                        drawShape(c.corners(), c.colors);
                    }
                } else if constexpr (std::is_same_v<T, TextCommand>) {
                    drawText(c);
                } else if constexpr (std::is_same_v<T, CustomCommand>) {
                    if (c.draw) {
                        c.draw(&context, c.transform);
                    }
                }
            },
            command);
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    textures_.endFrame();
    text_.endFrame();
    scaledCopies_.endFrame();
}

std::size_t SdlCommandRenderer::cachedBytes() const {
    return textures_.bytes() + text_.bytes() + scaledCopies_.bytes();
}

}  // namespace engine
