// The application icon, drawn from the board's own cell and slot images so it follows the game's art.
#include "tools/artgen/AppIconArt.h"

#include "tools/artgen/ArtGenerator.h"
#include "tools/artgen/ImageCatalog.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"

#include <vector>

namespace artgen::appiconart {

using namespace shapes;

namespace {

// The icon is laid out on a 256-unit square and scaled to the pixel size.
constexpr double kUnits = 256;
// The brand colours of the game's logo (its Q, E and L), and a pink for the piece in the hand.
constexpr const char* kYellow = "Gameplay/Yellow";
constexpr const char* kTurquoise = "Gameplay/Turquoise blue";
constexpr const char* kGreen = "Gameplay/Bright Green";
constexpr const char* kPink = "Gameplay/Pink";
constexpr const char* kSlot = "Gameplay/Tile";

struct Cell {
    int column;
    int row;
    const char* image;
};

// Draws a catalogued image scaled to a square of side `side` at (x, y).
void drawImage(cairo_t* cr, const ImageEntry& item, double x, double y, double side) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, side / item.width, side / item.height);
    ArtGenerator::paint(cr, item);
    cairo_restore(cr);
}

// The rounded tile: a soft shadow, the game's red from a lit centre to its dark wine edge, and a
// gold rim like the level buttons'. `rim` is the rim's width in units.
void tileBody(cairo_t* cr, double inset, double radius, double rim) {
    const double side = kUnits - 2 * inset;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, inset, inset + 2, side, side, radius); }, 6, 0, 3,
        palette::kBlack.withAlpha(0.45));
    roundedRect(cr, inset, inset, side, side, radius);
    fillRadial(cr, kUnits * 0.5, kUnits * 0.38, 0, side * 0.75,
               {{0, palette::kBrandRed.darker(0.05)}, {0.55, palette::kDeepRed}, {1, palette::kWine}});
    const double half = rim / 2;
    roundedRect(cr, inset + half, inset + half, side - rim, side - rim, radius - half);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, inset, 0, inset + side);
    palette::kPaleGold.addStop(gold, 0);
    palette::kGold.addStop(gold, 0.45);
    palette::kDeepGold.addStop(gold, 1);
    cairo_set_source(cr, gold);
    cairo_set_line_width(cr, rim);
    cairo_stroke(cr);
    cairo_pattern_destroy(gold);
    roundedRect(cr, inset + rim, inset + rim, side - 2 * rim, side - 2 * rim, radius - rim);
    stroke(cr, palette::kNight.withAlpha(0.5), rim * 0.25);
}

void paintBoard(cairo_t* cr, const std::vector<Cell>& placed, const std::vector<Cell>& lifted, double left,
                double top, double cell, double liftX, double liftY) {
    const ImageEntry& slot = *findImage(kSlot);
    for (const Cell& c : lifted) {
        drawImage(cr, slot, left + c.column * cell, top + c.row * cell, cell);
    }
    for (const Cell& c : placed) {
        drawImage(cr, *findImage(c.image), left + c.column * cell, top + c.row * cell, cell);
    }
    if (lifted.empty()) {
        return;
    }
    // The lifted piece throws its shadow onto the slots it is about to fill.
    const double inset = cell * 0.06;
    SoftShadow::paint(
        cr,
        [&](cairo_t* ctx) {
            for (const Cell& c : lifted) {
                roundedRect(ctx, left + c.column * cell + inset, top + c.row * cell + inset, cell - 2 * inset,
                            cell - 2 * inset, cell * 0.16);
            }
        },
        cell * 0.14, liftX * 0.2, -liftY * 0.35, palette::kBlack.withAlpha(0.55));
    for (const Cell& c : lifted) {
        drawImage(cr, *findImage(c.image), left + c.column * cell + liftX, top + c.row * cell + liftY, cell);
    }
}

}  // namespace

bool paint(cairo_t* cr, int size) {
    for (const char* name : {kYellow, kTurquoise, kGreen, kPink, kSlot}) {
        if (findImage(name) == nullptr) {
            return false;
        }
    }
    cairo_save(cr);
    cairo_scale(cr, size / kUnits, size / kUnits);
    if (size >= 32) {
        tileBody(cr, 12, 52, 9);
        const std::vector<Cell> placed = {{0, 0, kYellow},    {1, 0, kYellow},    {0, 1, kYellow},
                                          {2, 0, kTurquoise}, {2, 1, kTurquoise}, {0, 2, kGreen}};
        const std::vector<Cell> lifted = {{1, 1, kPink}, {1, 2, kPink}, {2, 2, kPink}};
        // The board and the piece lifted to its upper right are centred together.
        const double cell = 54;
        const double liftX = 14;
        const double liftY = -16;
        paintBoard(cr, placed, lifted, (kUnits - 3 * cell - liftX) / 2, (kUnits - 3 * cell) / 2, cell, liftX, liftY);
    } else {
        // Few pixels: a thicker rim and bigger cells, nothing lifted.
        tileBody(cr, 6, 44, 16);
        const std::vector<Cell> placed = {{0, 0, kYellow}, {1, 0, kTurquoise}, {0, 1, kGreen}, {1, 1, kPink}};
        const double cell = 94;
        paintBoard(cr, placed, {}, (kUnits - 2 * cell) / 2, (kUnits - 2 * cell) / 2, cell, 0, 0);
    }
    cairo_restore(cr);
    return true;
}

}  // namespace artgen::appiconart
