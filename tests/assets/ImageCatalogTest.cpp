// The image catalogue's promises that screens rely on: sizes that scale to HD exactly, a tile that
// keeps the board at full size, one height for the side-menu icons and complete frame sequences.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/artgen/ImageCatalog.h"

namespace {

using artgen::ImageKind;
using artgen::ImageEntry;

// Looks up an entry by name for the tests below. A miss is recorded as a non-fatal failure and the
// caller gets an entry of size 0 by 0, so the test runs on without touching a null pointer. That
// entry is static because it is returned by reference and must outlive the call.
const ImageEntry& mustFind(const std::string& name) {
    const ImageEntry* item = artgen::findImage(name);
    if (item == nullptr) {
        ADD_FAILURE() << name << " is not catalogued";
        static const ImageEntry none{"", 0, 0, ImageKind::Tile, 0, artgen::Backdrop::GameBackground};
        return none;
    }
    return *item;
}

TEST(ImageCatalog, NamesAreUniqueAndSizesScaleToWholeHdPixels) {
    std::set<std::string> seen;
    for (const ImageEntry& item : artgen::allImages()) {
        EXPECT_TRUE(seen.insert(item.name).second) << item.name << " is listed twice";
        // Zero would pass the remainder checks below, so positive sizes are required separately.
        EXPECT_GT(item.width, 0) << item.name;
        EXPECT_GT(item.height, 0) << item.name;
        // At 5/2 a width of 70 gives 350 / 2 = 175 whole pixels, while 71 gives 355 and leaves a
        // remainder of 1.
        EXPECT_EQ(item.width * artgen::kHdNumerator % artgen::kHdDenominator, 0) << item.name;
        EXPECT_EQ(item.height * artgen::kHdNumerator % artgen::kHdDenominator, 0) << item.name;
    }
}

TEST(ImageCatalog, NineTilesFitTheDesignWidthAndCellsMatchTheTile) {
    const ImageEntry& tile = mustFind("Gameplay/Tile");
    // The limit is 633.6: nine tiles of 70 take 630 and fit, nine of 71 take 639 and do not.
    EXPECT_LE(9 * tile.width, 0.99 * 640) << "the grid would be scaled down on a full-width screen";
    int cells = 0;
    for (const ImageEntry& item : artgen::allImages()) {
        if (item.kind == ImageKind::PieceCell || item.kind == ImageKind::EmptyCell) {
            ++cells;
            EXPECT_EQ(item.width, tile.width) << item.name;
            EXPECT_EQ(item.height, tile.height) << item.name;
        }
    }
    // Without this count the loop would also pass if cells were missing or catalogued under
    // another kind.
    EXPECT_EQ(cells, 15) << "fourteen colours and the pre-covered cell";
}

TEST(ImageCatalog, SideMenuIconsShareOneHeight) {
    const ImageEntry& first = mustFind("UI/More_Apps_icon");
    for (const ImageEntry& item : artgen::allImages()) {
        if (item.kind == ImageKind::SideMenuIcon) {
            EXPECT_EQ(item.height, first.height) << item.name;
        }
    }
}

TEST(ImageCatalog, AnimationFramesRunFromOneWithoutGapsAtOneSize) {
    for (const artgen::FrameAnimation& animation : artgen::frameAnimations()) {
        SCOPED_TRACE(animation.label);
        const std::string prefix(animation.prefix);
        const ImageEntry& first = mustFind(prefix + "1");
        for (int frame = 1; frame <= animation.frames; ++frame) {
            const ImageEntry& item = mustFind(prefix + std::to_string(frame));
            EXPECT_EQ(item.width, first.width) << item.name;
            EXPECT_EQ(item.height, first.height) << item.name;
        }
        // With 8 frames, neither 9 nor 0 may exist. This calls findImage directly because null is
        // the wanted answer here, which mustFind would report as a failure.
        EXPECT_EQ(artgen::findImage(prefix + std::to_string(animation.frames + 1)), nullptr);
        EXPECT_EQ(artgen::findImage(prefix + "0"), nullptr);
    }
}

// Checking frame 1 covers the others as long as frameAnimations() lists this sequence, since the
// test above holds its frames to one size.
TEST(ImageCatalog, UnlockFramesHaveTheLevelButtonsSize) {
    // The unlock animation replaces the level button's own image, so a different size would make
    // the button jump while it plays.
    const ImageEntry& frame = mustFind("Animation/LevelUnlock/Level_Unlock_Ani_1");
    for (const char* button : {"LevelMenu/Red", "LevelMenu/Golden", "LevelMenu/Green"}) {
        EXPECT_EQ(mustFind(button).width, frame.width) << button;
        EXPECT_EQ(mustFind(button).height, frame.height) << button;
    }
}

}  // namespace
