// Measuring the palette. Every colour is taken as the renderer would show it: a cell image over an
// opaque background patch, pixel by pixel, then averaged in linear light over a region of the cell.
// The body regions are fractions of the cell, clear of its margin, outline and rim on the outside
// and of its mark in the middle; a hinted cell is judged over all of the empty cell's face.
#include "tools/artcheck/PaletteCheck.h"

#include <algorithm>
#include <cstdio>
#include <functional>

#include "tools/artcheck/RgbaImage.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/ImageFiles.h"

namespace artcheck {
namespace {

// Measures how well the piece images stand out from the background, from an empty cell and from
// each other. measurePalette reads the images, picks the darkest and lightest background patch,
// has measurePiece judge each piece on both, and then compares the pieces pair by pair.
// measurePiece keeps the worst value it meets, so a result holds for both patches. paletteFaults
// and paletteReport only read the finished PaletteMeasure, as messages and as Markdown tables.
// They refer to pieces by index and the report relies on the pairs being sorted, so neither list
// may be reordered afterwards.
struct Box {
    double left;
    double top;
    double right;
    double bottom;

    bool holds(int x, int y, int width, int height) const {
        // The pixel's centre is tested, which keeps a box symmetrical at any image size. At a
        // width of 100, 0.18 to 0.82 takes pixels 18 to 81: 17 has its centre at 0.175 and 82 at
        // 0.825.
        const double fx = (x + 0.5) / width;
        const double fy = (y + 0.5) / height;
        return fx >= left && fx <= right && fy >= top && fy <= bottom;
    }
};

constexpr Box kBody{0.18, 0.18, 0.82, 0.82};
// The bounds 0.31 and 0.69 come back in kEdges, whose strips fill the ring between this box and
// kBody except for its corners. Change them together.
constexpr Box kMark{0.31, 0.31, 0.69, 0.69};
// Top, bottom, left and right edge of the body, each clear of the corners.
constexpr Box kEdges[] = {
    {0.31, 0.18, 0.69, 0.31}, {0.31, 0.69, 0.69, 0.82}, {0.18, 0.31, 0.31, 0.69}, {0.69, 0.31, 0.82, 0.69}};
// An empty cell's face: where the tile is drawn at least half opaque.
constexpr double kFaceAlpha = 0.5;

using ColourAt = std::function<Srgb(int x, int y)>;
using PixelFilter = std::function<bool(int x, int y)>;

// The linear-light mean over the pixels the filter takes.
Srgb meanWhere(int width, int height, const PixelFilter& takes, const ColourAt& colourAt) {
    // Summing encoded values would make mixed areas too dark. Half black and half white is 0.5 in
    // linear light, which encodes to about 0.735.
    LinearRgb sum;
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!takes(x, y)) {
                continue;
            }
            const LinearRgb linear = toLinear(colourAt(x, y));
            sum.r += linear.r;
            sum.g += linear.g;
            sum.b += linear.b;
            ++count;
        }
    }
    // A filter may take no pixel, for instance on a tile that is nowhere half opaque. The result
    // is then black instead of a division by zero.
    if (count == 0) {
        return {};
    }
    return toEncoded(LinearRgb{sum.r / count, sum.g / count, sum.b / count});
}

// The same over a box, leaving out the pixels in the hole (when given).
Srgb meanOver(int width, int height, const Box& box, const Box* hole, const ColourAt& colourAt) {
    return meanWhere(
        width, height,
        [&](int x, int y) {
            return box.holds(x, y, width, height) && (hole == nullptr || !hole->holds(x, y, width, height));
        },
        colourAt);
}

// The darkest and lightest patch of the background the size of one board cell: pieces and the board
// may lie anywhere on it.
void backgroundExtremes(const RgbaImage& background, int patch, Srgb& darkest, Srgb& lightest) {
    // Both start outside the luminance range of 0 to 1, so the first patch sets darkest and
    // lightest alike.
    double lowest = 2;
    double highest = -1;
    // Patches lie side by side and only whole ones count: a width of 100 with a patch of 40 is
    // read at 0 and 40, and the last 20 pixels are left out. A background smaller than one patch
    // leaves both results as the caller passed them. The patch size must be at least 1 for the
    // loops to advance.
    for (int top = 0; top + patch <= background.height(); top += patch) {
        for (int left = 0; left + patch <= background.width(); left += patch) {
            const Srgb mean = meanOver(patch, patch, {0, 0, 1, 1}, nullptr, [&](int x, int y) {
                return background.at(left + x, top + y).colour;
            });
            const double luminance = relativeLuminance(mean);
            if (luminance < lowest) {
                lowest = luminance;
                darkest = mean;
            }
            if (luminance > highest) {
                highest = luminance;
                lightest = mean;
            }
        }
    }
}

// The piece must be as large as the tile, since the same x and y are read from both;
// measurePalette checks this first. The darker patch comes first in patches.
PieceMeasure measurePiece(const std::string& name, const RgbaImage& piece, const RgbaImage& tile,
                          const Srgb (&patches)[2]) {
    PieceMeasure measure;
    measure.name = name;
    const int w = piece.width();
    const int h = piece.height();
    // Face colour on the board: the piece over an empty cell on the darker patch (the face is opaque,
    // so the patch hardly matters).
    const auto onBoard = [&](const Srgb& patch) {
        // Layers build up from the inside: tile over patch, then piece over that. The patch is
        // captured by value because the returned function outlives the call, while piece and tile
        // last as long as measurePiece.
        return [&piece, &tile, patch](int x, int y) { return over(piece.at(x, y), 1, over(tile.at(x, y), 1, patch)); };
    };
    measure.face = meanOver(w, h, kBody, &kMark, onBoard(patches[0]));
    const PixelFilter onFace = [&tile](int x, int y) { return tile.at(x, y).alpha >= kFaceAlpha; };
    // Each minimum starts from the best possible value, 21 for a contrast and 1 for a share, so
    // the first measurement can only keep or lower it.
    measure.backgroundContrast = 21;
    measure.tileContrast = 21;
    measure.hintMeanContrast = 21;
    measure.hintLitShare = 1;
    for (const Srgb& patch : patches) {
        const auto emptyCell = [&tile, patch](int x, int y) { return over(tile.at(x, y), 1, patch); };
        const Srgb tileFace = meanWhere(w, h, onFace, emptyCell);
        // The edges are judged one by one, because a piece shaded light on one side and dark on
        // the other could blend in along one edge and still have a good average.
        for (const Box& edge : kEdges) {
            const Srgb onPatch =
                meanOver(w, h, edge, nullptr, [&piece, patch](int x, int y) { return over(piece.at(x, y), 1, patch); });
            measure.backgroundContrast = std::min(measure.backgroundContrast, contrastRatio(onPatch, patch));
            const Srgb onTile = meanOver(w, h, edge, nullptr, onBoard(patch));
            measure.tileContrast = std::min(measure.tileContrast, contrastRatio(onTile, tileFace));
        }
        // The hint is the piece's own image at reduced opacity over the empty cell. emptyCell is
        // held by reference, so this function must not be kept beyond the current pass of the
        // loop.
        const auto hinted = [&piece, &emptyCell](int x, int y) {
            return over(piece.at(x, y), kHintOverlayOpacity, emptyCell(x, y));
        };
        measure.hintMeanContrast =
            std::min(measure.hintMeanContrast, contrastRatio(meanWhere(w, h, onFace, hinted), tileFace));
        // The mean contrast can look good when a few bright pixels outweigh many faint ones, so
        // face pixels that reach the minimum are also counted singly. With 80 of 100 reaching it,
        // the share is 0.8.
        int lit = 0;
        int all = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (onFace(x, y)) {
                    ++all;
                    lit += contrastRatio(hinted(x, y), emptyCell(x, y)) >= kMinimumContrast ? 1 : 0;
                }
            }
        }
        // A tile without any face pixels yields 0, the lowest share, and not a division by zero.
        measure.hintLitShare = std::min(measure.hintLitShare, all > 0 ? static_cast<double>(lit) / all : 0.0);
    }
    return measure;
}

std::string hex(const Srgb& colour) {
    // Adding 0.5 before the cut rounds to the nearest step: 0.5 becomes 128, or 80 in hex. The
    // clamp keeps each channel to two digits, so the text with its end mark fits the 8 characters
    // exactly.
    const auto byte = [](double channel) { return static_cast<int>(std::clamp(channel, 0.0, 1.0) * 255 + 0.5); };
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
    return text;
}

std::string shortName(const std::string& name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace

// Stops at the first image that cannot be used, returning nothing and putting the reason in
// problem; on success problem is left as it was.
std::optional<PaletteMeasure> measurePalette(const std::string& assetRoot, bool hd, std::string& problem) {
    const artgen::ImageFiles files(assetRoot, hd);
    const auto read = [&](const std::string& name) {
        std::optional<RgbaImage> image = RgbaImage::readPicture(files, name);
        if (!image) {
            problem = "cannot read " + artgen::imagePath(assetRoot, hd, name);
        }
        return image;
    };
    const std::optional<RgbaImage> background = read("UI/BG");
    const std::optional<RgbaImage> tile = read("Gameplay/Tile");
    // Both images have been tried by now, so if neither can be read, problem names the tile.
    if (!background || !tile) {
        return std::nullopt;
    }
    PaletteMeasure measure;
    // The tile's width serves as the patch size, so each patch covers as much background as one
    // cell does.
    backgroundExtremes(*background, tile->width(), measure.backgroundDarkest, measure.backgroundLightest);
    const Srgb patches[2] = {measure.backgroundDarkest, measure.backgroundLightest};
    const auto tileOn = [&](const Srgb& patch) {
        return meanWhere(
            tile->width(), tile->height(), [&tile](int x, int y) { return tile->at(x, y).alpha >= kFaceAlpha; },
            [&tile, patch](int x, int y) { return over(tile->at(x, y), 1, patch); });
    };
    measure.tileOnDarkest = tileOn(measure.backgroundDarkest);
    measure.tileOnLightest = tileOn(measure.backgroundLightest);
    for (const artgen::ImageEntry& item : artgen::allImages()) {
        if (item.kind != artgen::ImageKind::PieceCell) {
            continue;
        }
        const std::optional<RgbaImage> piece = read(item.name);
        if (!piece) {
            return std::nullopt;
        }
        // measurePiece reads both images at the same coordinates, so a differing size has to end
        // the measurement here.
        if (piece->width() != tile->width() || piece->height() != tile->height()) {
            problem = item.name + " is not the size of the tile";
            return std::nullopt;
        }
        measure.pieces.push_back(measurePiece(item.name, *piece, *tile, patches));
    }
    for (std::size_t a = 0; a < measure.pieces.size(); ++a) {
        // Starting at a + 1 lists each pair once and never pairs a piece with itself: 4 pieces
        // give 6 pairs.
        for (std::size_t b = a + 1; b < measure.pieces.size(); ++b) {
            measure.pairs.push_back({a, b, deltaE2000(measure.pieces[a].face, measure.pieces[b].face)});
        }
    }
    // Closest pairs come first. paletteReport depends on this for each piece's nearest neighbour
    // and for its second table.
    std::sort(measure.pairs.begin(), measure.pairs.end(),
              [](const PairMeasure& x, const PairMeasure& y) { return x.deltaE < y.deltaE; });
    return measure;
}

// Gathers every shortfall instead of stopping at the first, so one piece may appear several times;
// an empty list means that all limits are met. A value equal to its limit passes. The comparison
// uses the unrounded value, so a figure that prints like the limit can still be listed.
std::vector<std::string> paletteFaults(const PaletteMeasure& measure) {
    std::vector<std::string> faults;
    char line[200];
    for (const PieceMeasure& piece : measure.pieces) {
        if (piece.backgroundContrast < kMinimumContrast) {
            std::snprintf(line, sizeof line, "%s: %.2f : 1 against the background", piece.name.c_str(),
                          piece.backgroundContrast);
            faults.emplace_back(line);
        }
        if (piece.tileContrast < kMinimumContrast) {
            std::snprintf(line, sizeof line, "%s: %.2f : 1 against an empty board cell", piece.name.c_str(),
                          piece.tileContrast);
            faults.emplace_back(line);
        }
        if (piece.hintLitShare < kMinimumHintLitShare) {
            std::snprintf(line, sizeof line, "%s: its hint lights %.0f %% of the cell by 3 : 1", piece.name.c_str(),
                          piece.hintLitShare * 100);
            faults.emplace_back(line);
        }
    }
    for (const PairMeasure& pair : measure.pairs) {
        if (pair.deltaE < kMinimumDeltaE) {
            std::snprintf(line, sizeof line, "%s and %s: only %.1f apart (CIEDE2000)",
                          measure.pieces[pair.first].name.c_str(), measure.pieces[pair.second].name.c_str(),
                          pair.deltaE);
            faults.emplace_back(line);
        }
    }
    return faults;
}

std::string paletteReport(const PaletteMeasure& measure, std::size_t pairsShown) {
    std::string text;
    char line[240];
    std::snprintf(line, sizeof line,
                  "Background patches %s (darkest), %s (lightest); empty cell on them %s, %s.\n\n",
                  hex(measure.backgroundDarkest).c_str(), hex(measure.backgroundLightest).c_str(),
                  hex(measure.tileOnDarkest).c_str(), hex(measure.tileOnLightest).c_str());
    text += line;
    text += "| Piece | Face | vs background | vs empty cell | hint, mean | hint, lit share | closest |\n";
    text += "|---|---|---|---|---|---|---|\n";
    for (std::size_t i = 0; i < measure.pieces.size(); ++i) {
        const PieceMeasure& piece = measure.pieces[i];
        const PairMeasure* closest = nullptr;
        // With the pairs in ascending order, the first one that contains this piece is its
        // closest, and the search can stop.
        for (const PairMeasure& pair : measure.pairs) {
            if (pair.first == i || pair.second == i) {
                closest = &pair;
                break;
            }
        }
        // Stays a dash when there is no pair, as with a single piece.
        std::string nearest = "-";
        if (closest != nullptr) {
            const std::size_t other = closest->first == i ? closest->second : closest->first;
            std::snprintf(line, sizeof line, "%s %.1f", shortName(measure.pieces[other].name).c_str(),
                          closest->deltaE);
            // Copied out now, because the same buffer is about to be filled with the table row.
            nearest = line;
        }
        std::snprintf(line, sizeof line, "| %s | %s | %.2f | %.2f | %.2f | %.0f %% | %s |\n",
                      shortName(piece.name).c_str(), hex(piece.face).c_str(), piece.backgroundContrast,
                      piece.tileContrast, piece.hintMeanContrast, piece.hintLitShare * 100, nearest.c_str());
        text += line;
    }
    text += "\n| Closest pairs | CIEDE2000 |\n|---|---|\n";
    // Asking for more pairs than exist simply shows them all.
    for (std::size_t i = 0; i < std::min(pairsShown, measure.pairs.size()); ++i) {
        const PairMeasure& pair = measure.pairs[i];
        std::snprintf(line, sizeof line, "| %s / %s | %.1f |\n", shortName(measure.pieces[pair.first].name).c_str(),
                      shortName(measure.pieces[pair.second].name).c_str(), pair.deltaE);
        text += line;
    }
    return text;
}

}  // namespace artcheck
