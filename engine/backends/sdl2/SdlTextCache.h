// Rasterised text lines for one SDL renderer, rendered once with SDL2_ttf and reused while drawn.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextCache {
public:
    explicit SdlTextCache(SDL_Renderer* renderer);
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // One line of UTF-8 text in white with alpha coverage, so that vertex colours give it any colour
    // and opacity without another rasterisation. Null for empty text or a font that cannot be opened
    // (logged once per font and size) or a line that cannot be rendered (logged once).
    SDL_Texture* get(const std::string& fontPath, int pixelSize, const std::string& text);

    // Ends a frame: releases lines not drawn for kKeepUnusedFrames frames.
    void endFrame();

    std::size_t size() const { return lines_.size(); }

    static constexpr std::uint64_t kKeepUnusedFrames = 120;

private:
    using FontKey = std::pair<std::string, int>;
    using LineKey = std::tuple<std::string, int, std::string>;
    struct Line {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsedFrame = 0;
    };

    TTF_Font* font(const std::string& path, int pixelSize);

    SDL_Renderer* renderer_;
    bool ttfReady_ = false;
    std::map<FontKey, TTF_Font*> fonts_;
    std::set<FontKey> failedFonts_;
    std::map<LineKey, Line> lines_;
    std::set<LineKey> failedLines_;
    std::uint64_t frame_ = 0;
};

}  // namespace engine
