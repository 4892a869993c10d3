// The texture cache's memory account as one line of JSON, for scripts and tools.
#pragma once

#include "engine/scene/TextureCache.h"

#include <string>

namespace engine {

class TextureReport {
public:
    // {"count": N, "bytes": B, "peakBytes": P, "largest": [{"name", "width", "height", "bytes"}, ...]}
    static std::string toJson(const TextureCache::Stats& stats);
};

}  // namespace engine
