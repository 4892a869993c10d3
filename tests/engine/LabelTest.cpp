// Label metrics from a real TrueType font: UTF-8, wrapping, alignment, device scale, caching, failure.
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <string>

#include "EngineTestFixture.h"
#include "engine/render/CommandList.h"

namespace engine {
namespace {

// Labels are laid out from a Roboto font and compared with widths and line heights that pixelWidth
// and lineSkip read directly from SDL2_ttf. The layout is then followed through wrapping, scaling
// to device pixels, alignment in a fixed box and drawing, where it reappears inside a TextCommand.
// The last test covers a font that cannot be opened. The path is absolute, so the font has to be
// installed exactly there.
const std::string kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

class LabelTest : public fixtures::EngineTest {
protected:
    // Advance of `text` in pixels, measured straight through SDL2_ttf.
    static int pixelWidth(const std::string& text, int pixelSize) {
        // Opens its own font on each call, so the expected width owes nothing to fonts or layouts
        // the label code may hold.
        TTF_Font* font = TTF_OpenFont(kRoboto.c_str(), pixelSize);
        int w = 0;
        int h = 0;
        TTF_SizeUTF8(font, text.c_str(), &w, &h);
        TTF_CloseFont(font);
        return w;
    }
    // Distance in pixels from one line of text to the next, as the font itself recommends it.
    static int lineSkip(int pixelSize) {
        TTF_Font* font = TTF_OpenFont(kRoboto.c_str(), pixelSize);
        const int skip = TTF_FontLineSkip(font);
        TTF_CloseFont(font);
        return skip;
    }
};

TEST_F(LabelTest, Utf8TextIsMeasuredByCharacterNotByByte) {
    const struct {
        const char* accented;
        const char* plain;
    } words[] = {{"español", "espanol"}, {"français", "francais"}, {"Schließen", "Schliessen"}};
    for (const auto& w : words) {
        SCOPED_TRACE(w.accented);
        Label* label = Label::createWithTTF(w.accented, kRoboto, 20.0f);
        EXPECT_FLOAT_EQ(label->getContentSize().width, static_cast<float>(pixelWidth(w.accented, 20)));
        EXPECT_EQ(label->getStringNumLines(), 1u);
        EXPECT_EQ(label->getString(), w.accented);
    }
    // One glyph for ñ: about the width of n, not of two Latin-1 characters.
    const float accented = Label::createWithTTF("español", kRoboto, 20.0f)->getContentSize().width;
    const float plain = Label::createWithTTF("espanol", kRoboto, 20.0f)->getContentSize().width;
    // The two words differ in one glyph, so a point of slack is enough. Reading ñ as two
    // characters would add a whole extra advance and fail.
    EXPECT_NEAR(accented, plain, 1.0f);
}

TEST_F(LabelTest, WrappingBreaksAtSpacesAndMakesTheLabelTaller) {
    const std::string text = "Drag every piece onto the board until the shape is full";
    Label* single = Label::createWithTTF(text, kRoboto, 24.0f);
    Label* wrapped = Label::createWithTTF(text, kRoboto, 24.0f);
    // Only this label gets a width limit; the other stays on one line and supplies the height of a
    // single line.
    wrapped->setMaxLineWidth(150.0f);
    ASSERT_EQ(single->getStringNumLines(), 1u);
    ASSERT_GT(wrapped->getStringNumLines(), 2u);
    // Height grows strictly by line count: a text on four lines is four times as tall as the
    // single line.
    EXPECT_FLOAT_EQ(wrapped->getContentSize().height,
                    single->getContentSize().height * static_cast<float>(wrapped->getStringNumLines()));
    EXPECT_LE(wrapped->getContentSize().width, 150.0f);
    std::string joined;
    for (const TextLine& line : wrapped->getLayout()->lines) {
        EXPECT_LE(line.box.size.width, 150.0f) << line.text;
        // The box fits the line's own text exactly, not the 150 points allowed.
        EXPECT_FLOAT_EQ(line.box.size.width, static_cast<float>(pixelWidth(line.text, 24)));
        joined += (joined.empty() ? "" : " ") + line.text;
    }
    // Joining the lines with one space restores the text, so a break uses up the space it falls on
    // and no line keeps it at either end.
    EXPECT_EQ(joined, text);
}

TEST_F(LabelTest, AWordWiderThanTheLineIsBrokenBetweenCharacters) {
    Label* label = Label::createWithTTF("Unlockedlevelsforever ok", kRoboto, 24.0f);
    // Far narrower than the long word at this size, so breaking at spaces alone could not keep the
    // lines within the limit.
    label->setMaxLineWidth(60.0f);
    EXPECT_GE(label->getStringNumLines(), 3u);
    std::string joined;
    for (const TextLine& line : label->getLayout()->lines) {
        EXPECT_LE(line.box.size.width, 60.0f) << line.text;
        // Guards against a break that takes no characters, which would leave a blank line in the
        // layout.
        EXPECT_FALSE(line.text.empty());
        joined += (joined.empty() ? "" : "|") + line.text;
    }
    // Pieces of the long word fill whole lines; "ok" follows its last piece or gets a line of its own.
    std::string letters = joined;
    // Where the word splits depends on the font, so separators are dropped and just the letters
    // and their order are compared: nothing lost, doubled or moved.
    std::erase(letters, '|');
    std::erase(letters, ' ');
    EXPECT_EQ(letters, "Unlockedlevelsforeverok") << joined;
}

TEST_F(LabelTest, MetricsAreTakenAtDevicePixelsAndGivenInPoints) {
    director()->setContentScaleFactor(2.5f);
    Label* label = Label::createWithTTF("Level 3 - 17", kRoboto, 20.0f);
    // 20 points at 2.5 pixels per point open the font at 50 pixels. Widths measured at that size
    // are divided by 2.5 to come back to points.
    EXPECT_EQ(label->getLayout()->pixelSize, 50);
    EXPECT_FLOAT_EQ(label->getContentSize().width, static_cast<float>(pixelWidth("Level 3 - 17", 50)) / 2.5f);
    EXPECT_FLOAT_EQ(label->getLineHeight(),
                    static_cast<float>(lineSkip(50)) / 2.5f);
    // Close to the size at scale 1 (advances are whole pixels at each size, so not equal).
    director()->setContentScaleFactor(1.0f);
    Label* reference = Label::createWithTTF("Level 3 - 17", kRoboto, 20.0f);
    EXPECT_NEAR(label->getContentSize().width, reference->getContentSize().width,
                0.05f * reference->getContentSize().width);
}

TEST_F(LabelTest, LinesAreAlignedInsideFixedDimensions) {
    Label* label = Label::createWithTTF("OK", kRoboto, 20.0f, Size(200.0f, 100.0f), TextHAlignment::Center,
                                        TextVAlignment::Center);
    ASSERT_EQ(label->getStringNumLines(), 1u);
    const TextLine& line = label->getLayout()->lines[0];
    EXPECT_EQ(label->getContentSize(), Size(200.0f, 100.0f));
    // Half of the 200 by 100 box: the line is centred in the given dimensions, which also replace
    // the text's own size as the content size.
    EXPECT_FLOAT_EQ(line.box.getMidX(), 100.0f);
    EXPECT_FLOAT_EQ(line.box.getMidY(), 50.0f);
    label->setAlignment(TextHAlignment::Right, TextVAlignment::Bottom);
    // Fetched again because the earlier reference belongs to the layout from before the alignment
    // changed. Bottom means a minimum y of 0, since y grows upwards.
    const TextLine& moved = label->getLayout()->lines[0];
    EXPECT_FLOAT_EQ(moved.box.getMaxX(), 200.0f);
    EXPECT_FLOAT_EQ(moved.box.getMinY(), 0.0f);
}

TEST_F(LabelTest, DrawingReusesTheMeasuredLayoutWithColourAndShadow) {
    Label* label = Label::createWithTTF("Next", kRoboto, 30.0f);
    label->setTextColor(Color4B(255, 0, 0, 200));
    label->enableShadow(Color4B(0, 0, 0, 100), Size(2.0f, -2.0f), 1);
    label->setOpacity(128);
    scene()->addChild(label);
    // Kept to compare identity later: the same layout object must serve both frames and the draw
    // command, not merely one with equal content.
    const auto layout = label->getLayout();
    director()->drawFrame(0.016f);
    // Setting the text it already has must not throw the layout away.
    label->setString("Next");
    director()->drawFrame(0.016f);
    EXPECT_EQ(label->getLayout(), layout);  // unchanged text: not re-measured

    // The label is the last thing drawn in the scene, so its command is at the back of the list.
    const auto* text = std::get_if<TextCommand>(&director()->getCommandList().commands().back());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->layout, layout);
    EXPECT_EQ(text->color, Color4B(255, 0, 0, 100));  // 200 × 128 / 255
    ASSERT_TRUE(text->shadow.has_value());
    // The shadow fades along with the text: 100 × 128 / 255 gives 50.
    EXPECT_EQ(text->shadow->color.a, 50);
    EXPECT_EQ(text->shadow->offset, Size(2.0f, -2.0f));

    label->setString("Continue");
    // The counterpart of the reuse above: different text must bring a new layout.
    EXPECT_NE(label->getLayout(), layout);
}

TEST_F(LabelTest, TheSystemFontIsARealFontAndAMissingFontLeavesAnEmptyLabel) {
    Label* system = Label::createWithSystemFont("Loading", "Arial", 24.0f);
    EXPECT_GT(system->getContentSize().width, 0.0f);
    // "Arial" is not used as a path here; the layout reports the engine's own system font file.
    EXPECT_EQ(system->getLayout()->fontPath, Label::getSystemFontPath());

    Label* missing = Label::createWithTTF("Loading", "res/fonts/Nope.ttf", 24.0f);
    // A second label with the same missing font: the single log line expected below shows that the
    // failure is reported once, not once per label.
    Label::createWithTTF("Again", "res/fonts/Nope.ttf", 24.0f);
    EXPECT_EQ(missing->getContentSize(), Size::ZERO);
    EXPECT_EQ(missing->getStringNumLines(), 0u);
    EXPECT_EQ(Log::lines().size(), 1u);
    scene()->addChild(missing);
    director()->drawFrame(0.016f);
    // A label without lines adds no draw command, and neither does the bare scene.
    EXPECT_TRUE(director()->getCommandList().empty());
}

}  // namespace
}  // namespace engine
