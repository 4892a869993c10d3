// Screen art. The background is a deep wine red, lit from the upper middle, so the gold labels, the
// board's slots and every piece colour stand out on it.
#include "tools/artgen/ScreenArt.h"

#include "tools/artgen/IconArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Random.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"
#include "tools/artgen/StrokeFont.h"
#include "tools/artgen/Widgets.h"

#include <cmath>

namespace artgen::screenart {

using namespace shapes;

// Four layers, and their order matters: the wine gradient, a red glow, the blocks, and a dark
// vignette that dims the blocks near the edges as well.
void background(cairo_t* cr, double width, double height) {
    cairo_rectangle(cr, 0, 0, width, height);
    fillLinear(cr, 0, 0, 0, height,
               {{0, palette::kWine.darker(0.25)}, {0.4, palette::kWine}, {1, palette::kNight}});
    cairo_rectangle(cr, 0, 0, width, height);
    // Both stops use the same red and differ only in alpha, so the glow melts into the gradient
    // beneath without a visible edge.
    fillRadial(cr, width / 2, height * 0.36, 0, height * 0.6,
               {{0, palette::kDeepRed.withAlpha(0.55)}, {1, palette::kDeepRed.withAlpha(0.0)}});

    // Faint blocks drifting across the screen, a hint of the puzzle without drawing the eye.
    Random random(1024);
    // Every pass draws five numbers, in this order and before the branch below. The stream is
    // shared by all blocks, so adding, removing or reordering a draw changes every block after it.
    // Of the 46 blocks, the 16 whose index divides by 3 are filled and the other 30 outlined.
    for (int i = 0; i < 46; ++i) {
        const double size = random.between(18, 54);
        const double x = random.between(-20, width);
        const double y = random.between(-20, height);
        const double angle = random.between(-25, 25);
        const double alpha = random.between(0.025, 0.07);
        cairo_save(cr);
        // The origin moves to the block's centre before the rotation, so the block turns in place
        // rather than swinging about the corner of the screen. The save and restore keep these
        // transforms from adding up from one block to the next.
        cairo_translate(cr, x + size / 2, y + size / 2);
        cairo_rotate(cr, radians(angle));
        roundedRect(cr, -size / 2, -size / 2, size, size, size * 0.22);
        if (i % 3 == 0) {
            // A filled block covers far more area than a thin outline, so it gets only 0.7 of the
            // alpha: at most 0.049 instead of 0.07.
            fillSolid(cr, palette::kGold.withAlpha(alpha * 0.7));
        } else {
            stroke(cr, palette::kGold.withAlpha(alpha), 1.6);
        }
        cairo_restore(cr);
    }

    cairo_rectangle(cr, 0, 0, width, height);
    // The vignette is fully transparent up to 0.35 of the height from its centre, which leaves the
    // middle of the screen as it is, and darkens from there outwards.
    fillRadial(cr, width / 2, height * 0.45, height * 0.35, height * 0.75,
               {{0, palette::kBlack.withAlpha(0.0)}, {1, palette::kBlack.withAlpha(0.45)}});
}

void splashLogo(cairo_t* cr, double width, double height) {
    const double capHeight = 0.46 * height;
    const double weight = 0.15;
    const double tracking = 0.34;
    const double cx = width / 2;
    const double cy = height / 2;
    // The first pass is a wider, dark red copy set a little lower, and the white lettering goes
    // over it. For a height of 100 the capitals are 46 tall, the white line is 6.9 wide and the
    // dark one about 11.
    StrokeFont::centredPath(cr, "OSTREVANE", cx, cy + 0.05 * height, capHeight, weight, tracking);
    stroke(cr, palette::kDeepRed.darker(0.3).withAlpha(0.6), capHeight * weight * 1.6);
    StrokeFont::centredPath(cr, "OSTREVANE", cx, cy, capHeight, weight, tracking);
    stroke(cr, palette::kWhite, capHeight * weight);
    // The measurement must use the same text, cap height, weight and tracking as the drawing
    // above, or the diamonds would no longer sit at equal gaps from the two ends of the word.
    const double textWidth = StrokeFont::measure("OSTREVANE", capHeight, weight, tracking);
    for (int side : {-1, 1}) {
        const double inner = cx + side * (textWidth / 2 + 0.04 * width);
        polygon(cr, inner, cy, 0.08 * height, 4);
        fillSolid(cr, palette::kGold);
    }
}

void splashBrain(cairo_t* cr, double width, double height) {
    // The brain is a union of lobes; each lobe is drawn grown by the outline width first, then
    // filled, so the outline runs only round the union.
    struct Lobe {
        double x;
        double y;
        double r;
    };
    // In points of the 200 x 160 image; scaled if the image is drawn at another size.
    static constexpr Lobe kLobes[] = {
        {48, 74, 28},  {72, 48, 30},  {106, 40, 31}, {140, 52, 28}, {164, 80, 24},
        {158, 112, 24}, {122, 124, 24}, {84, 122, 26}, {50, 104, 26}, {104, 84, 44},
    };
    // Centres scale with the width and the height separately, but radii with the height alone, so
    // the lobes stay round. At another aspect ratio they therefore move apart or together, which
    // may open gaps between them.
    const double sx = width / 200;
    const double sy = height / 160;
    const double unit = height;
    const double outline = 0.035 * unit;
    const Colour tissue = Colour::rgb(255, 236, 232);
    const Colour line = palette::kDeepRed;
    // All lobes go into one path. Under cairo's winding rule overlapping circles fill as a single
    // shape; with the even-odd rule the overlaps would turn into holes.
    const auto lobes = [&](cairo_t* ctx, double grow) {
        for (const Lobe& lobe : kLobes) {
            circle(ctx, lobe.x * sx, lobe.y * sy, lobe.r * sy + grow);
        }
    };

    SoftShadow::paint(cr, [&](cairo_t* ctx) { lobes(ctx, outline); }, 0.06 * unit, 0, 0.03 * unit,
                      palette::kBlack.withAlpha(0.35));
    // At a height of 160 each lobe grows by 5.6. The ungrown lobes then cover everything but that
    // outer band, including the outlines between neighbouring lobes.
    lobes(cr, outline);
    fillSolid(cr, line);
    lobes(cr, 0);
    fillRadial(cr, 0.4 * width, 0.3 * height, 0.05 * unit, 0.7 * unit,
               {{0, palette::kWhite}, {0.6, tissue}, {1, tissue.darker(0.12)}});

    // Folds on the left half; the right half holds the gears.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    Colour::rgb(222, 150, 150).set(cr);
    cairo_set_line_width(cr, 0.02 * unit);
    // Each of the four move_to calls begins a new fold, and the single stroke at the end draws
    // them all. The points use the same 200 x 160 grid as the lobes.
    cairo_move_to(cr, 28 * sx, 84 * sy);
    cairo_curve_to(cr, 40 * sx, 70 * sy, 52 * sx, 92 * sy, 66 * sx, 78 * sy);
    cairo_curve_to(cr, 74 * sx, 70 * sy, 70 * sx, 58 * sy, 80 * sx, 52 * sy);
    cairo_move_to(cr, 62 * sx, 34 * sy);
    cairo_curve_to(cr, 74 * sx, 44 * sy, 88 * sx, 30 * sy, 100 * sx, 40 * sy);
    cairo_curve_to(cr, 108 * sx, 48 * sy, 104 * sx, 60 * sy, 112 * sx, 66 * sy);
    cairo_move_to(cr, 40 * sx, 114 * sy);
    cairo_curve_to(cr, 54 * sx, 104 * sy, 66 * sx, 124 * sy, 82 * sx, 110 * sy);
    cairo_curve_to(cr, 90 * sx, 102 * sy, 86 * sx, 94 * sy, 96 * sx, 90 * sy);
    cairo_move_to(cr, 74 * sx, 136 * sy);
    cairo_curve_to(cr, 86 * sx, 128 * sy, 98 * sx, 140 * sy, 108 * sx, 130 * sy);
    cairo_stroke(cr);

    // Sockets behind the gears: centres given from the bottom by the splash layout.
    struct Socket {
        double fx;
        double fyFromBottom;
        double r;
    };
    static constexpr Socket kSockets[] = {{0.66, 0.62, 0.16}, {0.75, 0.28, 0.22}};
    for (const Socket& socket : kSockets) {
        const double x = socket.fx * width;
        // Cairo measures y from the top, so the layout's height is flipped. In a 200 x 160 image
        // the first socket lies at (132, 60.8) with radius 25.6 and the second at (150, 115.2)
        // with radius 35.2. These must stay in step with where the splash layout puts the gears.
        const double y = (1 - socket.fyFromBottom) * height;
        circle(cr, x, y, socket.r * unit);
        fillRadial(cr, x, y, 0, socket.r * unit, {{0, palette::kDeepRed.darker(0.4)}, {1, palette::kDeepRed}}, true);
        stroke(cr, palette::kGold.withAlpha(0.7), 0.012 * unit);
    }
}

void splashGear(cairo_t* cr, double size, int teeth) {
    const double c = size / 2;
    const double outer = 0.47 * size;
    // A gear with more than 12 teeth gets shallower ones, in keeping with their narrower spacing.
    // For a size of 100 the outer radius is 47 and the root about 38.5, or 35.7 with 12 teeth or
    // fewer.
    const double root = outer * (teeth > 12 ? 0.82 : 0.76);
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { gear(ctx, c, c, outer, root, teeth); }, 0.04 * size, 0, 0.02 * size,
        palette::kBlack.withAlpha(0.4));
    // With the even-odd rule the circle inside the gear's outline becomes a real hole, through
    // which whatever lies behind the gear shows. The stroke then follows both the teeth and the
    // hole.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    gear(cr, c, c, outer, root, teeth);
    circle(cr, c, c, 0.14 * size);
    fillRadial(cr, c - 0.1 * size, c - 0.14 * size, 0, 0.6 * size,
               {{0, palette::kPaleGold.lighter(0.4)}, {0.6, palette::kGold}, {1, palette::kDeepGold}}, true);
    stroke(cr, palette::kDeepGold.darker(0.45), 0.025 * size);
    // The fill rule stays set on the context, so it goes back to winding; otherwise later shapes
    // made of overlapping parts would get holes.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    circle(cr, c, c, root * 0.72);
    stroke(cr, palette::kDeepGold.withAlpha(0.7), 0.03 * size);
}

void languageReset(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kBrandRed);
}

void languageClose(cairo_t* cr, double size) {
    const double c = size / 2;
    circle(cr, c, c, 0.46 * size);
    // The path is kept after the fill, so the thin grey rim runs along the same circle.
    fillLinear(cr, 0, 0, 0, size, {{0, Colour::rgb(244, 242, 242)}, {1, Colour::rgb(222, 218, 218)}}, true);
    stroke(cr, Colour::rgb(200, 196, 196), 0.03 * size);
    iconart::cross(cr, c, c, 0.34 * size, Colour::rgb(80, 80, 80), 0.09 * size);
}

void languageRow(cairo_t* cr, double width, double height, bool selected) {
    // The mark's place is worked out before the branch, so it does not jump when a row is
    // selected. For a 600 x 100 row its centre is at x = 540.4 and its radius is 20.
    const double markX = width - 0.1 * height - 0.8 * height * 0.62;
    const double markY = height / 2;
    const double markR = 0.2 * height;
    // A selected row is a complete red button with a ticked white disc, and returns early; the
    // code after this block draws only the unselected look.
    if (selected) {
        widgets::labelButton(cr, width, height, palette::kBrandRed);
        circle(cr, markX, markY, markR);
        fillSolid(cr, palette::kWhite);
        iconart::tick(cr, markX, markY, markR * 1.1, palette::kBrandRed, markR * 0.3);
        return;
    }
    const double side = 0.1 * height;
    const double top = 0.13 * height;
    const double h = 0.74 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, side, top + 2, width - 2 * side, h, 0.3 * h); }, 0.1 * height, 0,
        0.03 * height, palette::kBlack.withAlpha(0.18));
    roundedRect(cr, side, top, width - 2 * side, h, 0.3 * h);
    fillLinear(cr, 0, top, 0, top + h, {{0, palette::kWhite}, {1, Colour::rgb(244, 242, 242)}}, true);
    stroke(cr, Colour::rgb(214, 210, 210), 2);
    // An empty ring in the place where the selected row has its disc, so the row still reads as a
    // choice.
    circle(cr, markX, markY, markR);
    stroke(cr, Colour::rgb(190, 186, 186), markR * 0.22);
}

void privacyButton(cairo_t* cr, double width, double height, bool accept) {
    widgets::labelButton(cr, width, height, accept ? palette::kBrandRed : palette::kButtonGrey);
}

void tutorialBox(cairo_t* cr, double width, double height) {
    const double m = 0.05 * height;
    const double r = 0.16 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, m, m, width - 2 * m, height - 2 * m, r); }, 0.06 * height, 0,
        0.02 * height, palette::kBlack.withAlpha(0.5));
    roundedRect(cr, m, m, width - 2 * m, height - 2 * m, r);
    fillLinear(cr, 0, m, 0, height - m, {{0, palette::kWhite}, {1, palette::kCream.darker(0.04)}}, true);
    stroke(cr, palette::kGold, 0.03 * height);
    // The inner line is inset by a further 0.04 of the height on each side. Its radius of 0.75 r
    // is 0.12 of the height, exactly 0.04 less than the outer one, so the corners stay concentric.
    roundedRect(cr, m + 0.04 * height, m + 0.04 * height, width - 2 * m - 0.08 * height, height - 2 * m - 0.08 * height,
                r * 0.75);
    stroke(cr, palette::kGold.withAlpha(0.35), 0.008 * height);
}

void tutorialButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kButtonGreen);
}

void tutorialArrow(cairo_t* cr, double width, double height) {
    const double cx = width / 2;
    const double shaft = 0.2 * width;
    const double head = 0.44 * width;
    const double top = 0.06 * height;
    const double neck = 0.5 * height;
    const double tip = 0.9 * height;
    // One path serves the shadow and the arrow alike, so they cannot drift apart. For a 100 x 100
    // image the shaft is 40 wide, the head 88, and the arrow points down from 6 to 90.
    const auto arrowPath = [&](cairo_t* ctx) {
        cairo_move_to(ctx, cx - shaft, top);
        cairo_line_to(ctx, cx + shaft, top);
        cairo_line_to(ctx, cx + shaft, neck);
        cairo_line_to(ctx, cx + head, neck);
        cairo_line_to(ctx, cx, tip);
        cairo_line_to(ctx, cx - head, neck);
        cairo_line_to(ctx, cx - shaft, neck);
        cairo_close_path(ctx);
    };
    SoftShadow::paint(cr, arrowPath, 0.05 * height, 0, 0.02 * height, palette::kBlack.withAlpha(0.5));
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    arrowPath(cr);
    // The white stroke goes first and the fill then covers its inner half, leaving a border 0.05
    // of the width outside the arrow. With it the head spans 0.98 of the width, so a thicker
    // border would be cut off. The path is kept through to the last stroke, and the round joins
    // keep the white from running out into a spike at the tip.
    stroke(cr, palette::kWhite, 0.1 * width, true);
    fillLinear(cr, 0, top, 0, tip, {{0, palette::kPaleGold}, {0.5, Colour::rgb(255, 200, 60)}, {1, palette::kOrange}},
               true);
    stroke(cr, palette::kDeepGold.darker(0.3), 0.025 * width);
}

}  // namespace artgen::screenart
