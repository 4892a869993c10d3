// The shipped piece colours carry, measured from the generated images as the board shows them: each
// stands out from the background and from an empty board cell by 3 : 1, no two are closer than
// CIEDE2000 15, and a hinted cell at full blink lights up against the empty cells by 3 : 1.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "tools/artcheck/PaletteCheck.h"

namespace {

// The checker's overlay opacity is the game's hint layer at the overlay's full blink.
static_assert(artcheck::kHintOverlayOpacity * 255 == QelPuzzleGameplayLayer::kHintLayerOpacity);

class PieceColours : public testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Measured once per resolution: the images do not change while the tests run.
        static std::map<bool, std::optional<artcheck::PaletteMeasure>> measured;
        static std::map<bool, std::string> problems;
        if (!measured.contains(GetParam())) {
            measured[GetParam()] = artcheck::measurePalette(QEL_ASSETS_DIR, GetParam(), problems[GetParam()]);
        }
        measure_ = &measured[GetParam()];
        ASSERT_TRUE(measure_->has_value()) << problems[GetParam()] << " (run scripts/make-assets.sh)";
        ASSERT_EQ((*measure_)->pieces.size(), 14u);
    }

    const artcheck::PaletteMeasure& measure() const { return **measure_; }
    std::string table() const { return std::string("\n").append(artcheck::paletteReport(measure(), 5)); }

private:
    const std::optional<artcheck::PaletteMeasure>* measure_ = nullptr;
};

TEST_P(PieceColours, EveryColourStandsOutFromTheBackgroundAndAnEmptyCellByThreeToOne) {
    for (const artcheck::PieceMeasure& piece : measure().pieces) {
        EXPECT_GE(piece.backgroundContrast, artcheck::kMinimumContrast) << piece.name << table();
        EXPECT_GE(piece.tileContrast, artcheck::kMinimumContrast) << piece.name << table();
    }
}

TEST_P(PieceColours, NoTwoColoursAreCloserThanDeltaE15) {
    const artcheck::PairMeasure& closest = measure().pairs.front();
    EXPECT_GE(closest.deltaE, artcheck::kMinimumDeltaE)
        << measure().pieces[closest.first].name << " and " << measure().pieces[closest.second].name << table();
}

TEST_P(PieceColours, AHintedCellAtFullBlinkStandsOutFromTheEmptyCellsByThreeToOne) {
    for (const artcheck::PieceMeasure& piece : measure().pieces) {
        EXPECT_GE(piece.hintLitShare, artcheck::kMinimumHintLitShare) << piece.name << table();
    }
}

INSTANTIATE_TEST_SUITE_P(Images, PieceColours, testing::Values(true, false),
                         [](const testing::TestParamInfo<bool>& hd) { return hd.param ? "HD" : "SD"; });

}  // namespace
