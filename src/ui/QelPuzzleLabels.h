// The game's labels: centred text in one of its fonts or in the system font.
#pragma once

#include <string>

#include "engine/base/Types.h"

namespace engine {
class Label;
}

namespace QelPuzzleLabels {

// A new autoreleased label of `text` in "res/fonts/" + font at `size` points, centred on its
// position (anchor in the middle, text centred both ways).
engine::Label* make(const std::string& text, const std::string& font, float size, const engine::Color4B& color);
// The same in the system font.
engine::Label* makeInSystemFont(const std::string& text, float size, const engine::Color4B& color);

}  // namespace QelPuzzleLabels
