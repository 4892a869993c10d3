// The piece colours as the board shows them, measured from the shipped images: each colour against
// the background and the empty board cell, the colours against each other, and the hint overlays
// at full blink against the empty cell.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/artcheck/ColourMetrics.h"

namespace artcheck {

// WCAG 2.1 non-text contrast: a piece, and a hinted cell, against what lies around it.
constexpr double kMinimumContrast = 3.0;
// No two piece colours closer than this (CIEDE2000).
constexpr double kMinimumDeltaE = 15.0;
// A hinted cell at full blink: at least this share of its face differs from an empty cell by
// kMinimumContrast, pixel for pixel (the frame and mark that make it read as lit).
constexpr double kMinimumHintLitShare = 0.3;
// The hint overlays' opacity at full blink: the hint layer's 127 cascading over the overlay's 255.
constexpr double kHintOverlayOpacity = 127.0 / 255.0;

struct PieceMeasure {
    // The image's catalogue name ("Gameplay/Violet").
    std::string name;
    // The mean colour of the face around the mark, averaged in linear light.
    Srgb face;
    // The lowest contrast of the face's four edges against the background, on its darkest and its
    // lightest cell-sized patch.
    double backgroundContrast = 0;
    // The same against an empty board cell lying on either patch.
    double tileContrast = 0;
    // A hinted cell at full blink against an empty cell, whole face, mean colours.
    double hintMeanContrast = 0;
    // The share of a hinted cell's face whose pixels differ from the empty cell's by 3 : 1 or more.
    double hintLitShare = 0;
};

struct PairMeasure {
    std::size_t first = 0;
    std::size_t second = 0;
    double deltaE = 0;
};

struct PaletteMeasure {
    Srgb backgroundDarkest;
    Srgb backgroundLightest;
    // The empty board cell's face lying on the darkest and on the lightest background patch.
    Srgb tileOnDarkest;
    Srgb tileOnLightest;
    // In colour-code order.
    std::vector<PieceMeasure> pieces;
    // Every pair of piece colours, closest first.
    std::vector<PairMeasure> pairs;
};

// Reads the background, the tile and the fourteen piece images from an asset root (HD or SD), each
// as its whole picture, however its folder stores it. On a missing or unreadable image, nullopt
// with the reason in problem.
std::optional<PaletteMeasure> measurePalette(const std::string& assetRoot, bool hd, std::string& problem);

// One line per rule broken, empty when the palette carries.
std::vector<std::string> paletteFaults(const PaletteMeasure& measure);

// The measures as Markdown tables: pieces (contrasts, hint), then the closest pairs.
std::string paletteReport(const PaletteMeasure& measure, std::size_t pairsShown);

}  // namespace artcheck
