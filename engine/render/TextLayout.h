// Text already measured and broken into lines: what a label shows and a renderer draws.
#pragma once

#include "engine/base/Types.h"

#include <string>
#include <vector>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

// All lengths are in points in the label's own space (origin bottom-left, y up). A renderer rasterises
// each line with the font at `pixelSize` and maps the line's box onto `TextLine::box`; since the
// lines were measured with that same font and size, the result covers exactly the measured boxes.
struct TextLine {
    std::string text;  // UTF-8, no line breaks
    Rect box;          // where the line's ink box goes: width = measured advance, height = line height
};

struct TextLayout {
    std::string fontPath;   // resolved TTF file; empty when the font could not be opened
    float pointSize = 0.0f;
    int pixelSize = 0;      // point size × content scale factor, rounded: the size the metrics came from
    float contentScale = 1.0f;
    float lineHeight = 0.0f;
    TextHAlignment hAlignment = TextHAlignment::Left;
    TextVAlignment vAlignment = TextVAlignment::Top;
    float maxLineWidth = 0.0f;  // 0 = no wrapping
    Size contentSize;
    std::vector<TextLine> lines;
};

}  // namespace engine
