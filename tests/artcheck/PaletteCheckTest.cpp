// The palette check on an asset root of flat test images, where every measure has a known value:
// it must find a red piece on a red background and two pieces of one colour, and leave a light
// piece alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/artcheck/PaletteCheck.h"
#include "tools/artcheck/RgbaImage.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/ImageIndexFile.h"

namespace {

using artcheck::Srgb;

constexpr int kCell = 52;

Srgb rgb(int r, int g, int b) { return {r / 255.0, g / 255.0, b / 255.0}; }

void writeFlatPng(const std::string& path, int width, int height, const Srgb& colour) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
    cairo_paint(cr);
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(surface, path.c_str()), CAIRO_STATUS_SUCCESS) << path;
    cairo_surface_destroy(surface);
}

std::vector<std::string> pieceNames() {
    std::vector<std::string> names;
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        if (item.kind == artgen::ImageKind::PieceCell) {
            names.push_back(item.name);
        }
    }
    return names;
}

class PaletteCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps two runs of the suite at once (two builds, two checkouts) apart.
        root_ = (std::filesystem::temp_directory_path() /
                 ("qel-palette-check-" + std::to_string(::getpid()) + "-" +
                  std::to_string(std::hash<std::string>{}(
                      testing::UnitTest::GetInstance()->current_test_info()->name()))))
                    .string();
        std::filesystem::remove_all(root_);
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    void write(const std::string& name, int size, const Srgb& colour) {
        writeFlatPng(artgen::imagePath(root_, false, name), size, size, colour);
    }

    std::string root_;
};

const Srgb kBackground = rgb(122, 7, 16);
const Srgb kTile = rgb(20, 3, 6);

TEST_F(PaletteCheckTest, FindsARedPieceOnRedAndTwoPiecesOfOneColourAndLeavesALightPieceAlone) {
    write("UI/BG", 2 * kCell, kBackground);
    write("Gameplay/Tile", kCell, kTile);
    const std::vector<std::string> names = pieceNames();
    ASSERT_EQ(names.size(), 14u);
    // Spread round the hue circle; piece 12 (red) takes the background's own colour and piece 11
    // (yellow ochre) yellow's.
    std::vector<Srgb> colours = {rgb(200, 110, 250), rgb(255, 214, 40),  rgb(20, 180, 150),  rgb(30, 170, 255),
                                 rgb(190, 235, 100), rgb(255, 90, 170),  rgb(40, 215, 230),  rgb(245, 200, 165),
                                 rgb(255, 135, 30),  rgb(110, 130, 255), rgb(30, 190, 70),   rgb(255, 214, 40),
                                 kBackground,        rgb(255, 182, 215)};
    for (std::size_t i = 0; i < names.size(); ++i) {
        write(names[i], kCell, colours[i]);
    }

    std::string problem;
    const std::optional<artcheck::PaletteMeasure> measure = artcheck::measurePalette(root_, false, problem);
    ASSERT_TRUE(measure.has_value()) << problem;
    ASSERT_EQ(measure->pieces.size(), 14u);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const artcheck::PieceMeasure& piece = measure->pieces[i];
        SCOPED_TRACE(piece.name);
        EXPECT_NEAR(artcheck::deltaE2000(piece.face, colours[i]), 0, 1e-6);
        EXPECT_NEAR(piece.backgroundContrast, artcheck::contrastRatio(colours[i], kBackground), 1e-6);
        EXPECT_NEAR(piece.tileContrast, artcheck::contrastRatio(colours[i], kTile), 1e-6);
        const artcheck::Pixel flat{colours[i], 1};
        const bool lit =
            artcheck::contrastRatio(artcheck::over(flat, artcheck::kHintOverlayOpacity, kTile), kTile) >= 3;
        EXPECT_EQ(piece.hintLitShare, lit ? 1.0 : 0.0);
    }
    ASSERT_FALSE(measure->pairs.empty());
    EXPECT_EQ(measure->pairs.size(), 14u * 13u / 2u);
    EXPECT_NEAR(measure->pairs.front().deltaE, 0, 1e-9);
    EXPECT_EQ(measure->pairs.front().first, 1u);
    EXPECT_EQ(measure->pairs.front().second, 11u);

    const std::vector<std::string> faults = artcheck::paletteFaults(*measure);
    const auto mentions = [&](const std::string& start, const std::string& part) {
        return std::any_of(faults.begin(), faults.end(), [&](const std::string& line) {
            return line.starts_with(start) && line.find(part) != std::string::npos;
        });
    };
    EXPECT_TRUE(mentions("Gameplay/Red:", "background"));
    EXPECT_TRUE(mentions("Gameplay/Red:", "empty board cell"));
    EXPECT_TRUE(mentions("Gameplay/Red:", "hint"));
    EXPECT_TRUE(mentions("Gameplay/Yellow and Gameplay/Yellow ochre", "apart"));
    EXPECT_FALSE(mentions("Gameplay/Yellow:", ""));
}

// The HD background is stored at half its pixels, with an index entry that gives the game the whole
// picture back; its patches are cells of that whole picture, as the board lies on it.
TEST_F(PaletteCheckTest, ABackgroundStoredSmallerIsMeasuredAtItsWholeSize) {
    const Srgb dark = rgb(20, 0, 0);
    const Srgb light = rgb(200, 0, 0);
    // Stored: one cell square, its left half dark and its right half light; whole: two cells square.
    const std::string stored = artgen::imagePath(root_, false, "UI/BG");
    std::filesystem::create_directories(std::filesystem::path(stored).parent_path());
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kCell, kCell);
    cairo_t* cr = cairo_create(surface);
    for (const auto& [left, colour] : {std::pair{0, dark}, std::pair{kCell / 2, light}}) {
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        cairo_rectangle(cr, left, 0, kCell / 2, kCell);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    ASSERT_EQ(cairo_surface_write_to_png(surface, stored.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(surface);
    constexpr auto kWhole = static_cast<float>(2 * kCell);
    ASSERT_TRUE(artgen::ImageIndexFile::write(
        artgen::ImageIndexFile::path(root_, false),
        {{"UI/BG.png", engine::ImageIndex::Entry{"UI/BG.png", engine::Rect(0.0f, 0.0f, kCell, kCell),
                                                 engine::Size(kWhole, kWhole),
                                                 engine::Rect(0.0f, 0.0f, kWhole, kWhole)}}}));
    write("Gameplay/Tile", kCell, kTile);
    for (const std::string& name : pieceNames()) {
        write(name, kCell, rgb(255, 214, 40));
    }

    std::string problem;
    const std::optional<artcheck::PaletteMeasure> measure = artcheck::measurePalette(root_, false, problem);
    ASSERT_TRUE(measure.has_value()) << problem;
    // A patch of the stored pixels would mix the halves into one colour; only the scaled seam
    // between the whole picture's two cells blurs.
    EXPECT_NEAR(artcheck::relativeLuminance(measure->backgroundDarkest), artcheck::relativeLuminance(dark), 0.005);
    EXPECT_NEAR(artcheck::relativeLuminance(measure->backgroundLightest), artcheck::relativeLuminance(light), 0.005);
}

TEST_F(PaletteCheckTest, AMissingImageIsNamed) {
    write("UI/BG", 2 * kCell, kBackground);
    std::string problem;
    EXPECT_FALSE(artcheck::measurePalette(root_, false, problem).has_value());
    EXPECT_NE(problem.find("Gameplay/Tile"), std::string::npos) << problem;
}

}  // namespace
