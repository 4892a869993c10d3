// A node that shows UTF-8 text in a TrueType font.
#pragma once

#include "engine/render/CommandList.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/Node.h"

#include <memory>
#include <optional>
#include <string>

namespace engine {

// Sizes are in points. The text is measured with the platform's fonts (FontCache) at point size ×
// content scale factor pixels and the result divided back, so metrics match what a renderer draws
// at device resolution. The content size is the measured text (or the fixed dimensions); it is
// re-measured only when the text or a layout setting changes. Anchor (0.5, 0.5). A font that cannot
// be opened logs once and leaves the label empty.
class Label : public Node {
public:
    // `fontFile` is an asset name resolved through FileUtils. `dimensions` fixes the box (a zero side
    // follows the text; a non-zero width also wraps).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float pointSize,
                                const Size& dimensions = Size::ZERO,
                                TextHAlignment hAlignment = TextHAlignment::Left,
                                TextVAlignment vAlignment = TextVAlignment::Top);
    // The system font (see setSystemFontPath); `fontName` is kept for reference only.
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float pointSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlignment = TextHAlignment::Left,
                                       TextVAlignment vAlignment = TextVAlignment::Top);

    // The file the system-font labels use; defaults to DejaVu Sans.
    static void setSystemFontPath(const std::string& path);
    static const std::string& getSystemFontPath();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Asset name of a TTF file.
    void setFontFile(const std::string& fontFile);
    const std::string& getFontFile() const { return fontFile_; }
    void setFontSize(float pointSize);
    float getFontSize() const { return pointSize_; }

    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void setHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    // Points; 0 = no wrapping (unless the dimensions fix a width).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    void setDimensions(const Size& dimensions);
    const Size& getDimensions() const { return dimensions_; }

    // Offset in points (y up); blur radius in pixels, 0 = sharp.
    void enableShadow(const Color4B& color = Color4B(0, 0, 0, 128), const Size& offset = Size(2.0f, -2.0f),
                      int blurRadius = 0);
    void disableShadow() { shadow_.reset(); }
    const std::optional<TextShadow>& getShadow() const { return shadow_; }

    // The measured lines; never null.
    const std::shared_ptr<const TextLayout>& getLayout() const { return layout_; }
    std::size_t getStringNumLines() const { return layout_->lines.size(); }
    float getLineHeight() const { return layout_->lineHeight; }

    void draw(CommandList& commands, const AffineTransform& nodeToWorld) override;

protected:
    Label(std::string text, std::string fontFile, bool systemFont, float pointSize, const Size& dimensions,
          TextHAlignment hAlignment, TextVAlignment vAlignment);

private:
    void relayout();

    std::string text_;
    std::string fontFile_;
    bool systemFont_;
    float pointSize_;
    Size dimensions_;
    TextHAlignment hAlignment_;
    TextVAlignment vAlignment_;
    float maxLineWidth_ = 0.0f;
    Color4B textColor_ = Color4B::WHITE;
    std::optional<TextShadow> shadow_;
    std::shared_ptr<const TextLayout> layout_;
};

}  // namespace engine
