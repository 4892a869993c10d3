// Sprite-sheet property lists register their frames over the sheet's image.
#include "engine/scene/SpriteFrameCache.h"

#include <fstream>

#include "EngineTestFixture.h"
#include "TestImages.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace {

// Writes a 64 × 32 image and a property list describing frames on it, points the asset root at
// their folder, and loads the list through the shared cache. Of the three entries only "gem" can
// be used: "turned" is marked as rotated and "broken" has a frame without a size.
class SpriteFrameCacheTest : public fixtures::EngineTest {
protected:
    void SetUp() override {
        fixtures::EngineTest::SetUp();
        images_.write("Sheets/sheet.png", 64, 32);
        // The stream is a temporary and closes at the end of the statement, so the file is
        // complete before it is read. The sheet is named without its folder and is found beside
        // the list.
        std::ofstream(images_.root() + "/Sheets/gems.plist") << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>gem</key><dict><key>frame</key><string>{{2,4},{10,12}}</string><key>rotated</key><false/></dict>
    <key>turned</key><dict><key>frame</key><string>{{0,0},{5,5}}</string><key>rotated</key><true/></dict>
    <key>broken</key><dict><key>frame</key><string>{{0,0}}</string></dict>
  </dict>
  <key>metadata</key><dict><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";
        FileUtils::getInstance().setAssetRoot(images_.root());
    }

    fixtures::TestImages images_{"frames"};
};

TEST_F(SpriteFrameCacheTest, SheetFramesAreRegisteredAndUnusableOnesSkipped) {
    SpriteFrameCache& cache = SpriteFrameCache::getInstance();
    // Returns how many frames were registered, not how many the list holds.
    EXPECT_EQ(cache.addSpriteFramesWithFile("Sheets/gems.plist"), 1u);
    EXPECT_TRUE(cache.isRegistered("gem"));
    EXPECT_FALSE(cache.isRegistered("turned"));
    EXPECT_FALSE(cache.isRegistered("broken"));
    // One line for each of the two skipped entries.
    EXPECT_EQ(Log::lines().size(), 2u);

    // The name is a registered frame, not an image file. The sprite takes its size from the frame,
    // 10 × 12, while its texture stays the whole sheet.
    Sprite* gem = Sprite::create("gem");
    EXPECT_EQ(gem->getContentSize(), Size(10.0f, 12.0f));
    EXPECT_EQ(gem->getTexture()->getPixelSize(), Size(64.0f, 32.0f));
    EXPECT_EQ(gem->getTextureRect(), Rect(2.0f, 4.0f, 10.0f, 12.0f));
}

}  // namespace
}  // namespace engine
