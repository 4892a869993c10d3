// The image catalogue's promises that screens rely on: sizes that scale to HD exactly, a tile that
// keeps the board at full size, one height for the side-menu icons and complete frame sequences.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/artgen/ImageCatalog.h"

namespace {

using artgen::ImageKind;
using artgen::ImageSpec;

const ImageSpec& mustFind(const std::string& name) {
    const ImageSpec* spec = artgen::findImage(name);
    if (spec == nullptr) {
        ADD_FAILURE() << name << " is not catalogued";
        static const ImageSpec none{"", 0, 0, ImageKind::Tile, 0, artgen::Backdrop::GameBackground};
        return none;
    }
    return *spec;
}

TEST(ImageCatalog, NamesAreUniqueAndSizesScaleToWholeHdPixels) {
    std::set<std::string> seen;
    for (const ImageSpec& spec : artgen::allImages()) {
        EXPECT_TRUE(seen.insert(spec.name).second) << spec.name << " is listed twice";
        EXPECT_GT(spec.width, 0) << spec.name;
        EXPECT_GT(spec.height, 0) << spec.name;
        EXPECT_EQ(spec.width * artgen::kHdNumerator % artgen::kHdDenominator, 0) << spec.name;
        EXPECT_EQ(spec.height * artgen::kHdNumerator % artgen::kHdDenominator, 0) << spec.name;
    }
}

TEST(ImageCatalog, NineTilesFitTheDesignWidthAndCellsMatchTheTile) {
    const ImageSpec& tile = mustFind("Gameplay/Tile");
    EXPECT_LE(9 * tile.width, 0.99 * 640) << "the grid would be scaled down on a full-width screen";
    int cells = 0;
    for (const ImageSpec& spec : artgen::allImages()) {
        if (spec.kind == ImageKind::PieceCell || spec.kind == ImageKind::EmptyCell) {
            ++cells;
            EXPECT_EQ(spec.width, tile.width) << spec.name;
            EXPECT_EQ(spec.height, tile.height) << spec.name;
        }
    }
    EXPECT_EQ(cells, 15) << "fourteen colours and the pre-covered cell";
}

TEST(ImageCatalog, SideMenuIconsShareOneHeight) {
    const ImageSpec& first = mustFind("UI/More_Apps_icon");
    for (const ImageSpec& spec : artgen::allImages()) {
        if (spec.kind == ImageKind::SideMenuIcon) {
            EXPECT_EQ(spec.height, first.height) << spec.name;
        }
    }
}

TEST(ImageCatalog, AnimationFramesRunFromOneWithoutGapsAtOneSize) {
    for (const artgen::FrameAnimation& animation : artgen::frameAnimations()) {
        SCOPED_TRACE(animation.label);
        const std::string prefix(animation.prefix);
        const ImageSpec& first = mustFind(prefix + "1");
        for (int frame = 1; frame <= animation.frames; ++frame) {
            const ImageSpec& spec = mustFind(prefix + std::to_string(frame));
            EXPECT_EQ(spec.width, first.width) << spec.name;
            EXPECT_EQ(spec.height, first.height) << spec.name;
        }
        EXPECT_EQ(artgen::findImage(prefix + std::to_string(animation.frames + 1)), nullptr);
        EXPECT_EQ(artgen::findImage(prefix + "0"), nullptr);
    }
}

TEST(ImageCatalog, UnlockFramesHaveTheLevelButtonsSize) {
    // The unlock animation replaces the level button's own image, so a different size would make
    // the button jump while it plays.
    const ImageSpec& frame = mustFind("Animation/LevelUnlock/Level_Unlock_Ani_1");
    for (const char* button : {"LevelMenu/Red", "LevelMenu/Golden", "LevelMenu/Green"}) {
        EXPECT_EQ(mustFind(button).width, frame.width) << button;
        EXPECT_EQ(mustFind(button).height, frame.height) << button;
    }
}

}  // namespace
