// Opened TrueType fonts, one per file and pixel size.
#pragma once

#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <utility>

struct _TTF_Font;

namespace engine {

// Fonts are opened through SDL2_ttf (initialised once, on first use) and kept until clear().
// A font that cannot be opened logs once and yields null. Main thread only.
class FontCache {
public:
    static FontCache& getInstance();

    // `path` is a resolved file path; `pixelSize` is the em size in pixels (at least 1).
    _TTF_Font* getFont(const std::string& path, int pixelSize);
    void clear();
    std::size_t size() const { return fonts_.size(); }

private:
    FontCache() = default;

    bool initialised_ = false;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::set<std::string> reportedFailures_;
};

}  // namespace engine
