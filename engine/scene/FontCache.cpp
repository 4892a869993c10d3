// Font faces keyed by file and size, opened through the installed loader.
#include "engine/scene/FontCache.h"

#include "engine/base/Log.h"

#include <algorithm>

namespace engine {

// Opens a font on first request and hands out the same face for later requests with equal path and
// size. The cache owns the faces, so a returned pointer is valid only until clear() or
// setFontLoader(), which calls it.
FontCache& FontCache::getInstance() {
    static auto* instance = new FontCache();
    return *instance;
}

void FontCache::setFontLoader(std::unique_ptr<FontLoader> loader) {
    // The faces belong to the loader that opened them.
    clear();
    loader_ = std::move(loader);
}

const Font* FontCache::getFont(const std::string& path, int pixelSize) {
    // Clamped before the key is built, so sizes 0 and -3 share the entry for 1.
    pixelSize = std::max(1, pixelSize);
    const auto key = std::make_pair(path, pixelSize);
    if (const auto it = fonts_.find(key); it != fonts_.end()) {
        return it->second.get();
    }
    std::string error;
    std::unique_ptr<Font> font;
    if (path.empty()) {
        error = "not found";
    } else if (loader_ == nullptr) {
        error = "no font loader is installed";
    } else {
        font = loader_->open(path, pixelSize, error);
    }
    if (font == nullptr) {
        // Keyed by path alone: a second size of the same file fails silently. Only the message is
        // remembered, so each call tries to open the font again.
        if (reportedFailures_.insert(path).second) {
            Log::format("FontCache: cannot open font '%s': %s", path.c_str(), error.c_str());
        }
        return nullptr;
    }
    return fonts_.emplace(key, std::move(font)).first->second.get();
}

void FontCache::clear() {
    fonts_.clear();
    reportedFailures_.clear();
}

}  // namespace engine
