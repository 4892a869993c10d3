// Text node over a cached, measured layout.
#include "engine/scene/Label.h"

#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/TextLayouter.h"

namespace engine {

namespace {

// Keeps a text node's measured layout in step with its text and settings, and turns it into draw
// commands. The constructor and the layout setters go through relayout(), which gathers the fields
// into one request, measures it and sets the node's content size from the result. draw() reuses
// that layout and adds colour, opacity and shadow, which play no part in measuring. System-font
// labels share one font path held in a static.
std::string& systemFontPath() {
    static std::string path = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    return path;
}

}  // namespace

Label::Label(std::string text, std::string fontFile, bool systemFont, float pointSize, const Size& dimensions,
             TextHAlignment hAlignment, TextVAlignment vAlignment)
    : text_(std::move(text)),
      fontFile_(std::move(fontFile)),
      systemFont_(systemFont),
      pointSize_(pointSize),
      dimensions_(dimensions),
      hAlignment_(hAlignment),
      vAlignment_(vAlignment) {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Runs last because it reads the fields set above, and it gives layout_ its first value, which
    // draw() and the line getters dereference.
    relayout();
}

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float pointSize,
                            const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label(text, fontFile, false, pointSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float pointSize,
                                   const Size& dimensions, TextHAlignment hAlignment, TextVAlignment vAlignment) {
    auto* label = new Label(text, fontName, true, pointSize, dimensions, hAlignment, vAlignment);
    label->autorelease();
    return label;
}

// Labels that already exist keep their layout until something calls relayout() on them.
void Label::setSystemFontPath(const std::string& path) { systemFontPath() = path; }

const std::string& Label::getSystemFontPath() { return systemFontPath(); }

void Label::setString(const std::string& text) {
    // Measuring again is skipped when the text is unchanged, so setting the same string every
    // frame costs only a comparison.
    if (text != text_) {
        text_ = text;
        relayout();
    }
}

void Label::setFontFile(const std::string& fontFile) {
    fontFile_ = fontFile;
    // Naming a file also turns a system-font label into one that uses its own font.
    systemFont_ = false;
    relayout();
}

void Label::setFontSize(float pointSize) {
    pointSize_ = pointSize;
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment alignment) { setAlignment(alignment, vAlignment_); }

void Label::setVerticalAlignment(TextVAlignment alignment) { setAlignment(hAlignment_, alignment); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    hAlignment_ = h;
    vAlignment_ = v;
    relayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    relayout();
}

void Label::setDimensions(const Size& dimensions) {
    dimensions_ = dimensions;
    relayout();
}

// Needs no relayout(), since the shadow is not part of the layout request; draw() reads it each
// time.
void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadow_ = TextShadow{color, offset, blurRadius};
}

void Label::relayout() {
    TextLayoutRequest request;
    request.text = text_;
    if (systemFont_) {
        request.fontPath = systemFontPath();
    } else {
        // An unresolved name is passed on as it is, so that the failure is reported under it.
        request.fontPath = FileUtils::getInstance().fullPathForFilename(fontFile_);
        if (request.fontPath.empty()) {
            request.fontPath = fontFile_;
        }
    }
    request.pointSize = pointSize_;
    request.contentScale = Director::getInstance()->getContentScaleFactor();
    request.maxLineWidth = maxLineWidth_;
    request.dimensions = dimensions_;
    request.hAlignment = hAlignment_;
    request.vAlignment = vAlignment_;
    layout_ = TextLayouter::layout(request);
    setContentSize(layout_->contentSize);
}

void Label::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    // The layout was measured for one content scale; if the director's has changed since, it is
    // measured again before use.
    if (layout_->contentScale != Director::getInstance()->getContentScaleFactor()) {
        relayout();
    }
    if (layout_->lines.empty()) {
        return;
    }
    const std::uint8_t opacity = getDisplayedOpacity();
    TextCommand command{layout_, nodeToWorld,
                        Color4B(multiply(textColor_.rgb(), getDisplayedColor()), multiply(textColor_.a, opacity)),
                        std::nullopt};
    if (shadow_) {
        TextShadow shadow = *shadow_;
        // The shadow fades with the node's opacity but takes neither the node's colour nor the
        // text's alpha; working on a copy leaves the stored shadow as it was set.
        shadow.color.a = multiply(shadow.color.a, opacity);
        command.shadow = shadow;
    }
    commands.add(std::move(command));
}

}  // namespace engine
