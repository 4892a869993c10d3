// Text lines for one SDL renderer, rasterised once with the engine's fonts and reused while drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlTextCache {
public:
    // Fonts come from the engine's FontCache, the one the labels measured with.
    explicit SdlTextCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // One line of UTF-8 text in white with alpha coverage, so that vertex colours give it any colour
    // and opacity without another rasterisation. Null for empty text or a font that cannot be opened
    // (the font cache logs that) or a line that cannot be rendered (logged once).
    SDL_Texture* get(const std::string& fontPath, int pixelSize, const std::string& text);

    // Ends a frame: releases lines not drawn for kKeepUnusedFrames frames.
    void endFrame();

    std::size_t size() const { return lines_.size(); }
    // Pixel bytes of the lines kept (4 a pixel).
    std::size_t bytes() const;

    static constexpr std::uint64_t kKeepUnusedFrames = 120;

private:
    using LineKey = std::tuple<std::string, int, std::string>;
    struct Line {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsedFrame = 0;
        std::size_t bytes = 0;
    };

    SDL_Renderer* renderer_;
    std::map<LineKey, Line> lines_;
    std::set<LineKey> failedLines_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
