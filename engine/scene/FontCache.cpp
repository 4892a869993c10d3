// SDL2_ttf font handles keyed by file and size.
#include "engine/scene/FontCache.h"

#include "engine/base/Log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

FontCache& FontCache::getInstance() {
    static auto* instance = new FontCache();
    return *instance;
}

TTF_Font* FontCache::getFont(const std::string& path, int pixelSize) {
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_pair(path, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second;
    }
    if (!initialised_) {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::format("FontCache: TTF_Init failed: %s", TTF_GetError());
            return nullptr;
        }
        initialised_ = true;
    }
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        if (reportedFailures_.insert(path).second) {
            Log::format("FontCache: cannot open font '%s': %s", path.c_str(), path.empty() ? "not found" : TTF_GetError());
        }
        return nullptr;
    }
    fonts_.emplace(key, font);
    return font;
}

void FontCache::clear() {
    for (auto& [key, font] : fonts_) {
        TTF_CloseFont(font);
    }
    fonts_.clear();
    reportedFailures_.clear();
}

}  // namespace engine
