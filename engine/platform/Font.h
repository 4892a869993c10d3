// A TrueType face opened at one pixel size: what text layout measures with and renderers draw with.
#pragma once

#include "engine/render/Image.h"

#include <optional>
#include <string>

namespace engine {

// Lengths are pixels at the size the face was opened at. Main thread only.
class Font {
public:
    virtual ~Font() = default;

    // Distance from one baseline to the next.
    virtual int lineSkip() const = 0;
    // Advance of a line of UTF-8 text; 0 for empty text or text the face cannot measure.
    virtual int textWidth(const std::string& utf8) const = 0;
    // The line in white with the glyphs' coverage as alpha, as high as the face and as wide as the
    // line's advance (renderers tint it); nullopt when it cannot be drawn, with the reason in `error`.
    virtual std::optional<Image> renderLine(const std::string& utf8, std::string& error) const = 0;
};

}  // namespace engine
