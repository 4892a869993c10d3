// Turns draw commands into SDL_RenderGeometry calls and clip rectangles.
#include "engine/backends/sdl2/SdlCommandRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <variant>

#include "engine/backends/sdl2/SdlDrawContext.h"

namespace engine {
namespace {

// Corner order of every command: bottom-left, bottom-right, top-right, top-left. Images store their
// rows top first, so the top corners take v = 0.
constexpr std::array<SDL_FPoint, 4> kFullImage{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
constexpr int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

// SDL's software renderer draws any textured quad that is an exact screen-aligned rectangle as a
// plain image copy, which can only show the image upright: turned by 90 or 180 degrees or mirrored
// it comes out wrong or not at all. Such quads are moved off the exact rectangle by this much, far
// below a pixel, so that they are drawn as the two triangles they are.
constexpr float kNudge = 1.0f / 1024.0f;

// Whether the quad (bottom-left, bottom-right, top-right, top-left; pixels, y down) is a screen
// rectangle whose image would not be upright.
bool needsTriangles(const SDL_Vertex (&v)[4]) {
    const auto& p0 = v[0].position;
    const auto& p1 = v[1].position;
    const auto& p2 = v[2].position;
    const auto& p3 = v[3].position;
    const bool rows = p0.y == p1.y && p3.y == p2.y && p0.x == p3.x && p1.x == p2.x;
    const bool columns = p0.x == p1.x && p3.x == p2.x && p0.y == p3.y && p1.y == p2.y;
    const bool upright = rows && p1.x > p0.x && p3.y < p0.y;
    return (rows || columns) && !upright;
}

}  // namespace

SdlCommandRenderer::SdlCommandRenderer(SDL_Renderer* renderer)
    : renderer_(renderer), textures_(renderer), text_(renderer) {
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool SdlCommandRenderer::drawGradientInStrips(const GradientQuadCommand& command) {
    SDL_Vertex v[4];
    const auto corners = command.corners();
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 pixel = worldToPixels_.apply(corners[i]);
        v[i].position = {pixel.x, pixel.y};
    }
    const auto& c = command.colors;
    const bool upright = v[0].position.y == v[1].position.y && v[3].position.y == v[2].position.y &&
                         v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                         v[1].position.x > v[0].position.x && v[3].position.y < v[0].position.y;
    const bool alongY = c[0] == c[1] && c[3] == c[2];
    const bool alongX = c[0] == c[3] && c[1] == c[2];
    if (!upright || !(alongX || alongY)) {
        return false;
    }
    int outputW = 0;
    int outputH = 0;
    SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
    // Strips run across the axis the colour does not change along; `from` is where c[0] sits.
    const float from = alongY ? v[0].position.y : v[0].position.x;
    const float to = alongY ? v[3].position.y : v[1].position.x;
    const Color4B& start = c[0];
    const Color4B& end = alongY ? c[3] : c[1];
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    const int first = std::max(0, static_cast<int>(std::floor(low)));
    const int last = std::min(alongY ? outputH : outputW, static_cast<int>(std::ceil(high)));
    const auto mix = [](std::uint8_t a, std::uint8_t b, float t) {
        return static_cast<std::uint8_t>(std::lround(static_cast<float>(a) + (static_cast<float>(b) - a) * t));
    };
    for (int line = first; line < last; ++line) {
        // Each strip takes the colour at its pixel centres, as interpolation across triangles would.
        const float t = std::clamp((static_cast<float>(line) + 0.5f - from) / (to - from), 0.0f, 1.0f);
        const Color4B color(mix(start.r, end.r, t), mix(start.g, end.g, t), mix(start.b, end.b, t),
                            mix(start.a, end.a, t));
        const float a0 = std::max(low, static_cast<float>(line));
        const float a1 = std::min(high, static_cast<float>(line + 1));
        const SDL_FRect strip = alongY ? SDL_FRect{v[0].position.x, a0, v[1].position.x - v[0].position.x, a1 - a0}
                                       : SDL_FRect{a0, v[3].position.y, a1 - a0, v[0].position.y - v[3].position.y};
        SDL_SetRenderDrawBlendMode(renderer_, color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer_, &strip);
    }
    return true;
}

void SdlCommandRenderer::drawQuad(SDL_Texture* texture, const std::array<Vec2, 4>& worldCorners,
                                  const std::array<Color4B, 4>& colors, const std::array<SDL_FPoint, 4>& uv) {
    SDL_Vertex vertices[4];
    for (std::size_t i = 0; i < 4; ++i) {
        const Vec2 pixel = worldToPixels_.apply(worldCorners[i]);
        vertices[i].position = {pixel.x, pixel.y};
        vertices[i].color = {colors[i].r, colors[i].g, colors[i].b, colors[i].a};
        vertices[i].tex_coord = uv[i];
    }
    if (texture != nullptr && needsTriangles(vertices)) {
        vertices[2].position.x += kNudge;
    }
    const bool opaque = texture == nullptr && std::all_of(colors.begin(), colors.end(),
                                                          [](const Color4B& c) { return c.a == 255; });
    SDL_SetRenderDrawBlendMode(renderer_, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, texture, vertices, 4, kQuadIndices, 6);
}

void SdlCommandRenderer::drawTexturedQuad(const TexturedQuadCommand& command) {
    SDL_Texture* texture = textures_.get(command.texture);
    if (texture == nullptr) {
        return;
    }
    const float w = static_cast<float>(command.texture->getPixelWidth());
    const float h = static_cast<float>(command.texture->getPixelHeight());
    const Rect& source = command.sourceRect;
    const float u0 = source.getMinX() / w;
    const float u1 = source.getMaxX() / w;
    const float v0 = source.getMinY() / h;
    const float v1 = source.getMaxY() / h;
    const Color4B& c = command.color;
    drawQuad(texture, command.corners(), {c, c, c, c}, {{{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}}});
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
        drawQuad(texture, quadCorners(ink, lineToWorld), {color, color, color, color}, kFullImage);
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
                } else if (clippedAway) {
                    return;
                } else if constexpr (std::is_same_v<T, TexturedQuadCommand>) {
                    drawTexturedQuad(c);
                } else if constexpr (std::is_same_v<T, SolidQuadCommand>) {
                    drawQuad(nullptr, c.corners(), {c.color, c.color, c.color, c.color}, kFullImage);
                } else if constexpr (std::is_same_v<T, GradientQuadCommand>) {
                    // Software rasterising of a colour-interpolated triangle costs ten times a fill:
                    // an upright one-axis gradient goes as one fill per pixel line instead.
                    if (!software_ || !drawGradientInStrips(c)) {
                        drawQuad(nullptr, c.corners(), c.colors, kFullImage);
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
}

}  // namespace engine
