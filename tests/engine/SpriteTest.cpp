// Sprites from image files and frame names: real image sizes, device scale, texture swaps, failures.
#include "engine/scene/Sprite.h"

#include "EngineTestFixture.h"
#include "TestImages.h"
#include "engine/render/CommandList.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {
namespace {

// Exercises sprites against PNG files of known pixel sizes, so the expected numbers follow from
// the files themselves. SetUp writes the images to a temporary folder, makes that folder the asset
// root and adds "SD" as a search path; the tests then create sprites by file or frame name. Where
// drawing matters, a sprite joins the scene, one frame is drawn, and the director's command list
// is read back.
class SpriteTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        // The background exists only below SD, so "UI/BG.png" is found through the search path.
        // The star and the sheet lie directly under the root and show that files outside SD are
        // found too.
        images_.write("SD/UI/BG.png", 30, 20);
        images_.write("UI/Star.png", 8, 4);
        images_.write("Sheet.png", 64, 64);
        FileUtils::getInstance().setAssetRoot(images_.root());
        FileUtils::getInstance().setSearchPaths({"SD"});
    }

    fixtures::TestImages images_{"sprite"};
};

TEST_F(SpriteTest, ContentSizeIsImagePixelsOverTheContentScaleFactor) {
    const struct {
        float factor;
        // At factor 2.5 the 30 × 20 pixel image measures 30 / 2.5 = 12 by 20 / 2.5 = 8 points.
        Size expected;
    } cases[] = {{1.0f, {30.0f, 20.0f}}, {2.5f, {12.0f, 8.0f}}};
    for (const auto& c : cases) {
        director()->setContentScaleFactor(c.factor);
        EXPECT_EQ(Sprite::create("UI/BG.png")->getContentSize(), c.expected);
    }
}

TEST_F(SpriteTest, ANameWithoutPngIsAFrameNameThatFallsBackToTheImageFile) {
    Sprite* sprite = Sprite::create("UI/BG");
    EXPECT_TRUE(sprite->hasImage());
    // The sprite keeps the name it was asked for, without the extension of the file that was
    // found.
    EXPECT_EQ(sprite->getImageName(), "UI/BG");
    EXPECT_EQ(sprite->getContentSize(), Size(30.0f, 20.0f));

    // A registered frame wins over a file of the same stem.
    SpriteFrameCache::getInstance().addSpriteFrame(
        "UI/Star", SpriteFrame::whole(Sprite::create("Sheet.png")->getTexture(), Rect(16.0f, 8.0f, 10.0f, 6.0f)));
    Sprite* framed = Sprite::createWithSpriteFrameName("UI/Star");
    // Star.png is 8 × 4, so a size of 10 × 6 can only come from the registered frame.
    EXPECT_EQ(framed->getContentSize(), Size(10.0f, 6.0f));
    EXPECT_EQ(framed->getTextureRect(), Rect(16.0f, 8.0f, 10.0f, 6.0f));
}

TEST_F(SpriteTest, SwappingTheImageFollowsTheNewSizeAndDraws) {
    Sprite* sprite = Sprite::create("UI/BG.png");
    sprite->setPosition(100.0f, 100.0f);
    sprite->setOpacity(128);
    scene()->addChild(sprite);
    // The swap comes after position, opacity and parent are set, so the frame below also shows
    // that all three survive it.
    sprite->setImage("UI/Star.png");
    EXPECT_EQ(sprite->getContentSize(), Size(8.0f, 4.0f));
    EXPECT_EQ(sprite->getImageName(), "UI/Star.png");

    director()->drawFrame(0.016f);
    ASSERT_EQ(director()->getCommandList().size(), 1u);
    const auto& quad = std::get<TexturedQuadCommand>(director()->getCommandList().commands()[0]);
    EXPECT_EQ(quad.texture->getPath(), images_.root() + "/UI/Star.png");
    EXPECT_EQ(quad.sourceRect, Rect(0.0f, 0.0f, 8.0f, 4.0f));
    // Opacity goes into alpha alone; the colour channels stay at 255 and are not multiplied by it.
    EXPECT_EQ(quad.color, Color4B(255, 255, 255, 128));
    // Anchored at its centre: corners 4 × 2 points around (100, 100).
    EXPECT_EQ(quad.corners()[0], Vec2(96.0f, 98.0f));
    EXPECT_EQ(quad.corners()[2], Vec2(104.0f, 102.0f));
}

TEST_F(SpriteTest, AMissingImageLogsOnceAndGivesAnEmptySprite) {
    Sprite* first = Sprite::create("UI/Missing.png");
    Sprite* second = Sprite::create("UI/Missing.png");
    Sprite* frame = Sprite::create("UI/NoSuchFrame");
    EXPECT_FALSE(first->hasImage());
    EXPECT_EQ(second->getContentSize(), Size::ZERO);
    EXPECT_FALSE(frame->hasImage());
    EXPECT_EQ(frame->getImageName(), "UI/NoSuchFrame");
    // Three failed creations give two lines: one for the image asked for twice, one for the
    // unknown frame.
    EXPECT_EQ(Log::lines().size(), 2u);
    scene()->addChild(first);
    director()->drawFrame(0.016f);
    EXPECT_TRUE(director()->getCommandList().empty());
}

}  // namespace
}  // namespace engine
