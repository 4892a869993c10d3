// Line breaking and alignment over a font's metrics.
#include "engine/scene/TextLayouter.h"

#include "engine/scene/FontCache.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

namespace engine {

namespace {

// Turns a text request into positioned lines. The text is split at '\n', each paragraph is wrapped
// by the breaker at spaces or, for words too wide, between characters, and the resulting strings
// are measured and aligned in the content box. Wrapping works in whole pixels because the font is
// opened at pixel size, while the finished layout is in points, so widths are multiplied by the
// content scale going in and divided by it coming out.
class LineBreaker {
public:
    LineBreaker(const Font& font, int maxWidthPixels) : font_(font), maxWidth_(maxWidthPixels) {}

    // Empty text is 0 wide without asking the font, which the loop in breakLongWord relies on to
    // stop at the end of a word.
    int width(std::string_view text) const {
        return text.empty() ? 0 : font_.textWidth(std::string(text));
    }

    // Appends the lines of one paragraph (no '\n' inside).
    void breakParagraph(std::string_view paragraph, std::vector<std::string>& lines) const {
        // A limit of 0 or less means no wrapping, so the code below can count on a positive
        // maxWidth_.
        if (maxWidth_ <= 0 || width(paragraph) <= maxWidth_) {
            lines.emplace_back(paragraph);
            return;
        }
        std::string current;
        std::size_t start = 0;
        while (start <= paragraph.size()) {
            const std::size_t space = paragraph.find(' ', start);
            const std::size_t end = space == std::string_view::npos ? paragraph.size() : space;
            const std::string_view word = paragraph.substr(start, end - start);
            // With characters 10 pixels wide and a limit of 60, "aa bb cc" grows to "aa bb" (50);
            // adding "cc" would make 80, so "aa bb" is emitted and "cc" starts the next line.
            const std::string candidate = current.empty() ? std::string(word) : current + " " + std::string(word);
            if (width(candidate) <= maxWidth_) {
                current = candidate;
            } else {
                if (!current.empty()) {
                    lines.push_back(current);
                    current.clear();
                }
                // A word that fits a line by itself comes back unchanged as the new current line;
                // a wider one leaves its full pieces in lines and returns the rest, which
                // following words may join.
                current = breakLongWord(word, lines);
            }
            if (space == std::string_view::npos) {
                break;
            }
            start = space + 1;
        }
        lines.push_back(current);
    }

private:
    // Steps over UTF-8 continuation bytes (10xxxxxx) so a line never ends inside a well-formed
    // character: from 0 in the bytes C3 A9 it returns 2. It advances by at least one byte, which
    // keeps its callers' loops moving.
    static std::size_t nextCharacter(std::string_view text, std::size_t at) {
        ++at;
        while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0u) == 0x80u) {
            ++at;
        }
        return at;
    }

    // Emits full-width pieces of a word that does not fit a line; returns the last, partial piece.
    std::string breakLongWord(std::string_view word, std::vector<std::string>& lines) const {
        std::size_t pieceStart = 0;
        // With characters 10 pixels wide and a limit of 25, "abcde" emits "ab" and "cd" and
        // returns "e".
        while (width(word.substr(pieceStart)) > maxWidth_) {
            // At least one character per line, however narrow the line.
            std::size_t fits = nextCharacter(word, pieceStart);
            while (fits < word.size()) {
                const std::size_t next = nextCharacter(word, fits);
                if (width(word.substr(pieceStart, next - pieceStart)) > maxWidth_) {
                    break;
                }
                fits = next;
            }
            lines.emplace_back(word.substr(pieceStart, fits - pieceStart));
            pieceStart = fits;
        }
        return std::string(word.substr(pieceStart));
    }

    // Held by reference, so the font must outlive the breaker.
    const Font& font_;
    int maxWidth_;
};

}  // namespace

std::shared_ptr<const TextLayout> TextLayouter::layout(const TextLayoutRequest& request) {
    auto layout = std::make_shared<TextLayout>();
    const float scale = request.contentScale > 0.0f ? request.contentScale : 1.0f;
    layout->fontPath = request.fontPath;
    layout->pointSize = request.pointSize;
    // Rounded to the nearest pixel and kept at 1 or more: 12 points at scale 1.5 give 18.
    layout->pixelSize = std::max(1, static_cast<int>(std::lround(request.pointSize * scale)));
    layout->contentScale = scale;
    layout->hAlignment = request.hAlignment;
    layout->vAlignment = request.vAlignment;
    layout->maxLineWidth = request.maxLineWidth;
    layout->contentSize = request.dimensions;

    const Font* font = FontCache::getInstance().getFont(request.fontPath, layout->pixelSize);
    if (font == nullptr) {
        // The empty path marks a layout that has no usable font; contentSize already holds the
        // requested dimensions.
        layout->fontPath.clear();
        return layout;
    }
    const float wrapWidth = request.dimensions.width > 0.0f ? request.dimensions.width : request.maxLineWidth;
    // Rounding down keeps a line from exceeding the box by a fraction of a pixel.
    const LineBreaker breaker(*font, wrapWidth > 0.0f ? static_cast<int>(std::floor(wrapWidth * scale)) : 0);

    std::vector<std::string> texts;
    if (!request.text.empty()) {
        // Consecutive or trailing newlines produce empty lines that still take up height: "a\n"
        // gives "a" and "". Wholly empty text gives no lines.
        std::size_t start = 0;
        while (true) {
            const std::size_t newline = request.text.find('\n', start);
            const std::string_view all(request.text);
            breaker.breakParagraph(all.substr(start, newline == std::string::npos ? std::string::npos : newline - start),
                                   texts);
            if (newline == std::string::npos) {
                break;
            }
            start = newline + 1;
        }
    }

    layout->lineHeight = static_cast<float>(font->lineSkip()) / scale;
    float widest = 0.0f;
    std::vector<float> widths;
    widths.reserve(texts.size());
    for (const std::string& text : texts) {
        widths.push_back(static_cast<float>(breaker.width(text)) / scale);
        widest = std::max(widest, widths.back());
    }
    const float textHeight = layout->lineHeight * static_cast<float>(texts.size());
    // A reference into the layout, so filling in a zero side here changes the result and also the
    // box used for alignment below.
    Size& size = layout->contentSize;
    if (size.width <= 0.0f) {
        size.width = widest;
    }
    if (size.height <= 0.0f) {
        size.height = textHeight;
    }

    // The upper edge of the text block, with y pointing up. In a box 100 high with two lines of
    // 20, Center gives 100 - (100 - 40) / 2 = 70, Bottom gives 40 and Top 100.
    float top = size.height;
    if (request.vAlignment == TextVAlignment::Center) {
        top = size.height - (size.height - textHeight) * 0.5f;
    } else if (request.vAlignment == TextVAlignment::Bottom) {
        top = textHeight;
    }
    layout->lines.reserve(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        float x = 0.0f;
        if (request.hAlignment == TextHAlignment::Center) {
            x = (size.width - widths[i]) * 0.5f;
        } else if (request.hAlignment == TextHAlignment::Right) {
            x = size.width - widths[i];
        }
        // The rectangle's y is the line's lower edge: with top at 70 and lines of 20, the first
        // sits at 50 and the second at 30.
        const float y = top - layout->lineHeight * static_cast<float>(i + 1);
        layout->lines.push_back(TextLine{std::move(texts[i]), Rect(x, y, widths[i], layout->lineHeight)});
    }
    return layout;
}

}  // namespace engine
