// Opened fonts, one per file and pixel size, from the platform's font loader.
#pragma once

#include "engine/platform/Font.h"
#include "engine/platform/FontLoader.h"

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

namespace engine {

// Fonts are kept until clear(). A font that cannot be opened logs once and yields null; so does
// every font while no loader is installed (the backends install one). Main thread only.
class FontCache {
public:
    static FontCache& getInstance();

    // Closes the fonts opened so far and opens later ones with `loader` (null: none).
    void setFontLoader(std::unique_ptr<FontLoader> loader);
    bool hasFontLoader() const { return loader_ != nullptr; }

    // `path` is a resolved file path; `pixelSize` is the em size in pixels (at least 1).
    const Font* getFont(const std::string& path, int pixelSize);
    // Closes every font; failures are reported again afterwards.
    void clear();
    std::size_t size() const { return fonts_.size(); }

private:
    FontCache() = default;

    std::unique_ptr<FontLoader> loader_;
    std::map<std::pair<std::string, int>, std::unique_ptr<Font>> fonts_;
    std::set<std::string> reportedFailures_;
};

}  // namespace engine
