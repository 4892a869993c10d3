// Renders text lines with the engine's fonts into renderer textures, keyed by font, size and text.
#include "engine/backends/sdl2/SdlTextCache.h"

#include <SDL.h>

#include "engine/backends/sdl2/SdlImageTexture.h"
#include "engine/base/Log.h"
#include "engine/scene/FontCache.h"

namespace engine {

// Looks up each line by font, size and text, and on a miss rasterises it and uploads it as a
// texture this cache owns. Each hit stamps the line with the current frame number, which
// endFrame() compares and then advances, so it belongs once at the end of each frame.
SdlTextCache::~SdlTextCache() {
    for (const auto& entry : lines_) {
        SDL_DestroyTexture(entry.second.texture);
    }
}

SDL_Texture* SdlTextCache::get(const std::string& fontPath, int pixelSize, const std::string& text) {
    if (text.empty() || fontPath.empty() || pixelSize <= 0) {
        return nullptr;
    }
    LineKey key{fontPath, pixelSize, text};
    if (const auto found = lines_.find(key); found != lines_.end()) {
        found->second.lastUsedFrame = frame_;
        return found->second.texture;
    }
    // A line known to fail skips the font lookup and returns null silently. A missing font is not
    // recorded here, so the font cache is asked again each time.
    const Font* font = failedLines_.contains(key) ? nullptr : FontCache::getInstance().getFont(fontPath, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    std::string error;
    const std::optional<Image> line = font->renderLine(text, error);
    SDL_Texture* texture = line ? SdlImageTexture::create(renderer_, *line) : nullptr;
    if (texture == nullptr) {
        // Remembered so that a line too long for a texture is reported once, not every frame.
        failedLines_.insert(key);
        Log::format("Renderer: cannot render text \"%s\" (%s)", text.c_str(), line ? SDL_GetError() : error.c_str());
        return nullptr;
    }
    const std::size_t bytes = line->getByteSize();
    lines_.emplace(std::move(key), Line{texture, frame_, bytes});
    return texture;
}

void SdlTextCache::endFrame() {
    std::erase_if(lines_, [this](const auto& entry) {
        // A line last used in frame 10 survives the end of frame 130 and goes at the end of 131.
        // Adding to the older number avoids the unsigned wrap that subtracting 120 from an early
        // frame would cause.
        const bool unused = entry.second.lastUsedFrame + kKeepUnusedFrames < frame_;
        if (unused) {
            SDL_DestroyTexture(entry.second.texture);
        }
        return unused;
    });
    ++frame_;
}

std::size_t SdlTextCache::bytes() const {
    std::size_t total = 0;
    for (const auto& [key, line] : lines_) {
        total += line.bytes;
    }
    return total;
}

}  // namespace engine
