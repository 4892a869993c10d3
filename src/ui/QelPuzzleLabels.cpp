// Centred labels in the game's fonts.
#include "src/ui/QelPuzzleLabels.h"

#include "engine/scene/Label.h"

namespace QelPuzzleLabels {

namespace {

// Both factories create a label with centred text and a zero layout size, then send it through one
// helper that centres the anchor and sets the colour, so the two kinds of font can be exchanged
// without moving the text.
engine::Label* centred(engine::Label* label, const engine::Color4B& color) {
    label->setAnchorPoint(engine::Vec2::ANCHOR_MIDDLE);
    label->setTextColor(color);
    return label;
}

}  // namespace

engine::Label* make(const std::string& text, const std::string& font, float size, const engine::Color4B& color) {
    // `font` is a file name below res/fonts/, extension included, since it is appended unchanged.
    return centred(engine::Label::createWithTTF(text, "res/fonts/" + font, size, engine::Size::ZERO,
                                                engine::TextHAlignment::Center, engine::TextVAlignment::Center),
                   color);
}

engine::Label* makeInSystemFont(const std::string& text, float size, const engine::Color4B& color) {
    return centred(engine::Label::createWithSystemFont(text, "", size, engine::Size::ZERO,
                                                       engine::TextHAlignment::Center, engine::TextVAlignment::Center),
                   color);
}

}  // namespace QelPuzzleLabels
