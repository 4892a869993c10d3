// Measures text with a TrueType font and breaks it into aligned lines.
#pragma once

#include "engine/render/TextLayout.h"

#include <memory>
#include <string>

namespace engine {

struct TextLayoutRequest {
    std::string text;        // UTF-8; '\n' starts a new line
    std::string fontPath;    // resolved file path
    float pointSize = 12.0f;
    float contentScale = 1.0f;  // pixels per point: metrics are taken at pointSize × contentScale pixels
    float maxLineWidth = 0.0f;  // points; 0 = break only at '\n'
    Size dimensions;            // fixed box in points; a zero side takes the text's extent
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
};

// Lines wrap at spaces (the space at a break is dropped); a word wider than the line is broken
// between characters. The wrap width is dimensions.width when set, else maxLineWidth. Content size:
// the fixed dimensions where given, else the widest line × (lines × line height), line height being
// the font's line skip. Lines are aligned inside the content box. A font that cannot be opened gives
// a layout without lines and of size dimensions (zero where not fixed).
class TextLayouter {
public:
    static std::shared_ptr<const TextLayout> layout(const TextLayoutRequest& request);
};

}  // namespace engine
