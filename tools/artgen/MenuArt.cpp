// Menu art. The level button keeps the middle 70 % light for the black number the game prints on
// it; its state also shows as a corner badge (lock, none, tick), so red and green differ in shape.
#include "tools/artgen/MenuArt.h"

#include "tools/artgen/IconArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"
#include "tools/artgen/StrokeFont.h"
#include "tools/artgen/Widgets.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace artgen::menuart {

using namespace shapes;

// Draws the menu's buttons, divider, star and game logo as cairo vector shapes. Measures are
// mostly fractions of the size passed in, so the same code serves any resolution. A level button
// is described by a LevelButtonLook: the three look functions give its resting states, blend makes
// the steps between two looks, and levelButton paints the result. The drawing functions paint from
// back to front, so the order of their steps decides what covers what.
LevelButtonLook lockedLook() {
    LevelButtonLook look;
    look.bezel = palette::kBrandRed;
    look.face = Colour::rgb(255, 226, 222);
    look.badge = LevelButtonLook::Badge::Lock;
    return look;
}

// Sets no badge, so the look keeps the struct's default for it.
LevelButtonLook openLook() {
    LevelButtonLook look;
    look.bezel = Colour::rgb(246, 182, 40);
    look.face = Colour::rgb(255, 247, 220);
    return look;
}

LevelButtonLook completedLook() {
    LevelButtonLook look;
    look.bezel = palette::kGreen;
    look.face = Colour::rgb(228, 250, 234);
    look.badge = LevelButtonLook::Badge::Tick;
    return look;
}

// Gives the look at t between two others, where 0 is the first and 1 the second. With badge angles
// 0 and 20, t = 0.25 gives 5.
LevelButtonLook blend(const LevelButtonLook& from, const LevelButtonLook& to, double t) {
    const auto mixed = [t](double a, double b) { return a + (b - a) * t; };
    // A badge type cannot be mixed, so the copy takes it from the nearer look and it switches at t
    // = 0.5. Whatever is not mixed below, such as shine, switches at the same moment.
    LevelButtonLook look = t < 0.5 ? from : to;
    look.bezel = from.bezel.mix(to.bezel, t);
    look.face = from.face.mix(to.face, t);
    look.badgeScale = mixed(from.badgeScale, to.badgeScale);
    look.badgeAlpha = mixed(from.badgeAlpha, to.badgeAlpha);
    look.badgeDx = mixed(from.badgeDx, to.badgeDx);
    look.badgeDy = mixed(from.badgeDy, to.badgeDy);
    look.badgeAngle = mixed(from.badgeAngle, to.badgeAngle);
    look.shackleLift = mixed(from.shackleLift, to.shackleLift);
    look.glow = mixed(from.glow, to.glow);
    look.scale = mixed(from.scale, to.scale);
    return look;
}

// Paints glow, shadow, bezel, face, gloss, shine and badge in that order, inside one save and
// restore so that the look's scale does not reach later drawing.
void levelButton(cairo_t* cr, double size, const LevelButtonLook& look) {
    const double c = size / 2;
    cairo_save(cr);
    // Scales about the button's centre instead of its top left corner: at size 100 and scale 0.9
    // the left edge moves from 0 to 5 and the right edge from 100 to 95.
    cairo_translate(cr, c, c);
    cairo_scale(cr, look.scale, look.scale);
    cairo_translate(cr, -c, -c);

    const double inset = 0.06 * size;
    const double bezelSize = size - 2 * inset;
    const double bezelRadius = 0.24 * size;
    // The glow goes down before the dark shadow and the bezel, so it shows only around them.
    if (look.glow > 0) {
        SoftShadow::paint(
            cr, [&](cairo_t* ctx) { roundedRect(ctx, inset, inset, bezelSize, bezelSize, bezelRadius); },
            0.1 * size, 0, 0, palette::kPaleGold.withAlpha(look.glow));
    }
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, inset, inset + 0.02 * size, bezelSize, bezelSize, bezelRadius); },
        0.06 * size, 0, 0.02 * size, palette::kBlack.withAlpha(0.45));

    roundedRect(cr, inset, inset, bezelSize, bezelSize, bezelRadius);
    // The closing true keeps the path after the fill, so the stroke below outlines the same
    // rectangle.
    fillLinear(cr, 0, inset, 0, inset + bezelSize,
               {{0, look.bezel.lighter(0.3)}, {0.5, look.bezel}, {1, look.bezel.darker(0.3)}}, true);
    stroke(cr, look.bezel.darker(0.5), 0.015 * size);

    const double faceInset = 0.155 * size;
    const double faceSize = size - 2 * faceInset;
    const double faceRadius = 0.17 * size;
    roundedRect(cr, faceInset, faceInset, faceSize, faceSize, faceRadius);
    fillLinear(cr, 0, faceInset, 0, faceInset + faceSize, {{0, look.face.darker(0.08)}, {1, look.face.lighter(0.5)}},
               true);
    // Shades the inner top edge of the face. The stroke is centred on the outline and the clip
    // hides its outer half, leaving 0.03 of the size inside. The gradient fades out over the top
    // quarter: at size 100 the face runs from 15.5 to 84.5, and the shade is gone at 32.75.
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* inner = cairo_pattern_create_linear(0, faceInset, 0, faceInset + faceSize);
    palette::kBlack.withAlpha(0.28).addStop(inner, 0);
    palette::kBlack.withAlpha(0.0).addStop(inner, 0.25);
    cairo_set_source(cr, inner);
    cairo_set_line_width(cr, 0.06 * size);
    cairo_stroke(cr);
    cairo_pattern_destroy(inner);
    cairo_restore(cr);

    // Gloss on the bezel's top, cut away where the face is.
    cairo_save(cr);
    roundedRect(cr, inset, inset, bezelSize, bezelSize, bezelRadius);
    cairo_clip(cr);
    // The gloss is drawn in a group of its own because DEST_OUT erases whatever lies beneath it.
    // Without the group it would cut a hole in the finished bezel and face.
    cairo_push_group(cr);
    ellipse(cr, c, inset + 0.08 * size, 0.42 * size, 0.12 * size);
    fillSolid(cr, palette::kWhite.withAlpha(0.35));
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    // One unit larger than the face on each side, so no gloss is left along the face's smoothed
    // edge.
    roundedRect(cr, faceInset - 1, faceInset - 1, faceSize + 2, faceSize + 2, faceRadius);
    fillSolid(cr, palette::kBlack);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    if (look.shine >= 0 && look.shine <= 1) {
        // A diagonal band of light sweeping from the top left to the bottom right; it enters and
        // leaves the button exactly at shine 0 and 1.
        const double along = -0.25 * size + look.shine * 1.5 * size;
        // The band is centred on along and reaches 0.25 of the size to both sides. At size 100 it
        // covers -50 to 0 on the diagonal at shine 0, 25 to 75 at 0.5 and 100 to 150 at 1. The
        // bezel clip is still active, so the light stays on the button. A shine outside 0 to 1
        // draws no band.
        cairo_pattern_t* band = cairo_pattern_create_linear(along - 0.25 * size, along - 0.25 * size,
                                                            along + 0.25 * size, along + 0.25 * size);
        palette::kWhite.withAlpha(0).addStop(band, 0);
        palette::kWhite.withAlpha(0.6).addStop(band, 0.5);
        palette::kWhite.withAlpha(0).addStop(band, 1);
        cairo_set_source(cr, band);
        cairo_paint(cr);
        cairo_pattern_destroy(band);
    }
    cairo_restore(cr);

    if (look.badge != LevelButtonLook::Badge::None && look.badgeAlpha > 0) {
        // In the corner, clear of a three-digit stage number on the face.
        const double bx = 0.8 * size + look.badgeDx * size;
        // Badge offsets are fractions of the button size: a badgeDy of 0.1 at size 100 moves the
        // centre from 80 to 90.
        const double by = 0.8 * size + look.badgeDy * size;
        cairo_save(cr);
        // With the origin moved to the badge's centre, the turn and the scale below pivot there
        // and the shapes are drawn around 0, 0.
        cairo_translate(cr, bx, by);
        cairo_rotate(cr, radians(look.badgeAngle));
        cairo_scale(cr, look.badgeScale, look.badgeScale);
        // The badge is collected in a group and faded as one picture. Fading each shape separately
        // would let the shadow and lower layers show through the upper ones.
        cairo_push_group(cr);
        if (look.badge == LevelButtonLook::Badge::Lock) {
            SoftShadow::paint(
                cr, [&](cairo_t* ctx) { roundedRect(ctx, -0.12 * size, -0.02 * size, 0.24 * size, 0.17 * size, 4); },
                0.04 * size, 0, 0.015 * size, palette::kBlack.withAlpha(0.5));
            // Only the lock uses shackleLift; the tick ignores it.
            iconart::padlock(cr, 0, 0, 0.33 * size, look.shackleLift);
        } else {
            const double r = 0.13 * size;
            SoftShadow::paint(
                cr, [&](cairo_t* ctx) { circle(ctx, 0, 0, r); }, 0.04 * size, 0, 0.015 * size,
                palette::kBlack.withAlpha(0.5));
            // The white disc stays visible as a rim, because the green one on top has only 0.82 of
            // its radius.
            circle(cr, 0, 0, r);
            fillSolid(cr, palette::kWhite);
            circle(cr, 0, 0, r * 0.82);
            fillLinear(cr, 0, -r, 0, r, {{0, palette::kGreen.lighter(0.2)}, {1, palette::kDeepGreen}});
            iconart::tick(cr, 0, 0, r * 1.1, palette::kWhite, r * 0.28);
        }
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, look.badgeAlpha);
        cairo_restore(cr);
    }
    cairo_restore(cr);
}

void menuButton(cairo_t* cr, double size) {
    const double c = size / 2;
    widgets::rimmedBadge(cr, c, c, 0.4 * size, palette::kBrandRed);
    // Three bars around the centre, 0.11 of the size apart and 0.06 thick. At size 100 they cover
    // 36 to 42, 47 to 53 and 58 to 64. The corner radius is half the thickness, which makes the
    // ends round.
    for (int i = -1; i <= 1; ++i) {
        roundedRect(cr, c - 0.17 * size, c + i * 0.11 * size - 0.03 * size, 0.34 * size, 0.06 * size, 0.03 * size);
        fillSolid(cr, palette::kCream);
    }
}

// Uses the same badge size and colour as the menu button, so the two match when one replaces the
// other on screen.
void backButton(cairo_t* cr, double size) {
    const double c = size / 2;
    widgets::rimmedBadge(cr, c, c, 0.4 * size, palette::kBrandRed);
    iconart::cross(cr, c, c, 0.28 * size, palette::kCream, 0.075 * size);
}

// The bar starts and ends half a height inside the picture, so the width has to be larger than the
// height. At 200 x 10 it runs from 5 to 195 and is 4 thick, with the ornaments centred at 10 and
// 190.
void divider(cairo_t* cr, double width, double height) {
    const double y = height / 2;
    const double thickness = height * 0.4;
    roundedRect(cr, height / 2, y - thickness / 2, width - height, thickness, thickness / 2);
    // The gradient spans the whole picture width, not just the bar, and its stops mirror each
    // other so both ends fade alike.
    fillLinear(cr, 0, 0, width, 0,
               {{0, palette::kGold.withAlpha(0.15)},
                {0.2, palette::kGold},
                {0.5, palette::kPaleGold},
                {0.8, palette::kGold},
                {1, palette::kGold.withAlpha(0.15)}});
    for (double x : {height, width - height}) {
        polygon(cr, x, y, height * 0.45, 4);
        fillSolid(cr, palette::kGold);
    }
}

// The centre lies a little below the middle: with a radius of 0.46 around 0.52, the star's circle
// runs from 0.06 to 0.98 of the size.
void star(cairo_t* cr, double size) { widgets::goldStar(cr, size / 2, size * 0.52, size * 0.46); }

namespace {

// Capital letters five blocks wide and seven high; '#' is a block.
constexpr std::array<std::string_view, 7> kLetterQ = {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"};
constexpr std::array<std::string_view, 7> kLetterE = {"#####", "#....", "#....", "####.", "#....", "#....", "#####"};
constexpr std::array<std::string_view, 7> kLetterL = {"#....", "#....", "#....", "#....", "#....", "#....", "#####"};

// Draws one letter with its top left corner at x, y, one bevelled block for each '#'; other
// characters leave their cell untouched.
void blockLetter(cairo_t* cr, const std::array<std::string_view, 7>& rows, double x, double y, double cell,
                 int colourCode) {
    const Colour colour = palette::pieceColour(colourCode).base;
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            if (rows[row][column] == '#') {
                // Each block is inset by 0.75 on every side, so neighbours stay 1.5 apart at any
                // cell size. With cell 20, column 2 covers x + 40.75 to x + 59.25 and column 3
                // starts at x + 60.75.
                widgets::bevelBlock(cr, x + column * cell + 0.75, y + row * cell + 0.75, cell - 1.5, cell * 0.22,
                                   colour);
            }
        }
    }
}

}  // namespace

void gameLogo(cairo_t* cr, double width, double height) {
    const double cell = 0.054 * width;
    // Three letters of 5 cells with a one-cell gap between them make 17, about 0.918 of the width.
    // The letters therefore start at cells 0, 6 and 12; a change to a letter's width has to be
    // carried into these numbers.
    const double lettersWidth = 17 * cell;
    const double left = (width - lettersWidth) / 2;
    const double top = 0.05 * height;

    // The letters sit on a soft dark halo so they hold on any part of the background.
    SoftShadow::paint(
        cr,
        [&](cairo_t* ctx) { roundedRect(ctx, left - 6, top - 4, lettersWidth + 12, 7 * cell + 8, cell); },
        cell * 1.2, 0, cell * 0.2, palette::kBlack.withAlpha(0.35));
    blockLetter(cr, kLetterQ, left, top, cell, 1);
    blockLetter(cr, kLetterE, left + 6 * cell, top, cell, 6);
    blockLetter(cr, kLetterL, left + 12 * cell, top, cell, 10);

    // Ribbon with folded tails behind its ends.
    const double ribbonTop = top + 7 * cell + 0.05 * height;
    const double ribbonH = 0.24 * height;
    const double ribbonW = 0.8 * width;
    const double ribbonX = (width - ribbonW) / 2;
    widgets::ribbon(cr, ribbonX, ribbonTop, ribbonW, ribbonH, 0.04 * width, 0.09 * width, 0.035 * ribbonH);
    // A thin gold line inside the ribbon, 0.08 of its height from each edge, which leaves 0.84 of
    // the height.
    roundedRect(cr, ribbonX + 0.08 * ribbonH, ribbonTop + 0.08 * ribbonH, ribbonW - 0.16 * ribbonH,
                ribbonH * 0.84, 0.12 * ribbonH);
    stroke(cr, palette::kGold.withAlpha(0.45), 0.015 * ribbonH);

    const double capHeight = 0.5 * ribbonH;
    const double cy = ribbonTop + ribbonH / 2;
    // The word is laid out twice because a stroke uses up its path. The dark copy is 0.3 of the
    // capital height thick and 0.05 lower, the gold one 0.2 thick. Their top edges coincide and
    // the dark one shows 0.1 below, like a shadow.
    StrokeFont::centredPath(cr, "PUZZLE", width / 2, cy + 0.05 * capHeight, capHeight, 0.2, 0.3);
    stroke(cr, palette::kNight.withAlpha(0.55), capHeight * 0.3);
    StrokeFont::centredPath(cr, "PUZZLE", width / 2, cy, capHeight, 0.2, 0.3);
    stroke(cr, palette::kPaleGold, capHeight * 0.2);
}

void settingsButton(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = 0.36 * size;
    widgets::rimmedBadge(cr, c, c, r, palette::kBrandRed);
    // Under the even-odd rule the circle inside the gear becomes a hole through which the red
    // badge shows. Both shapes must be in one path when it is filled.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    gear(cr, c, c, 0.6 * r, 0.45 * r, 8, 0);
    circle(cr, c, c, 0.2 * r);
    fillSolid(cr, palette::kCream);
    // The fill rule belongs to the context and would otherwise affect whatever is filled next.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
}

// Layers discs from the outside in: a glow to 0.49 of the size, a gold ring to 0.37, a red ring to
// 0.345 and the pale face to 0.3. Each disc covers the middle of the one before, so the
// differences in radius are the visible ring widths.
void playButton(cairo_t* cr, double size) {
    // The game prints "Play" at 40 % from the top: the face keeps that band clear and puts the
    // triangle below it.
    const double c = size / 2;
    circle(cr, c, c, 0.49 * size);
    fillRadial(cr, c, c, 0.3 * size, 0.49 * size,
               {{0, palette::kPaleGold.withAlpha(0.5)}, {1, palette::kPaleGold.withAlpha(0.0)}});
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { circle(ctx, c, c + 0.015 * size, 0.37 * size); }, 0.06 * size, 0, 0.02 * size,
        palette::kBlack.withAlpha(0.55));
    circle(cr, c, c, 0.37 * size);
    fillLinear(cr, 0, c - 0.37 * size, 0, c + 0.37 * size,
               {{0, palette::kPaleGold}, {0.5, palette::kGold}, {1, palette::kDeepGold}});
    circle(cr, c, c, 0.345 * size);
    fillLinear(cr, 0, c - 0.345 * size, 0, c + 0.345 * size,
               {{0, palette::kBrandRed.lighter(0.15)}, {1, palette::kDeepRed}});
    const double face = 0.3 * size;
    circle(cr, c, c, face);
    // The highlight is centred up and to the left of the face. The opposite edge is about 1.54
    // face radii from there, beyond the gradient's 1.45, so it is plain gold.
    fillRadial(cr, c - 0.3 * face, c - 0.45 * face, 0, 1.45 * face,
               {{0, palette::kWhite}, {0.45, palette::kPaleGold}, {1, palette::kGold}});
    // The gloss touches the top of the face and is wider than the circle near there, so it is
    // clipped to the face.
    cairo_save(cr);
    circle(cr, c, c, face);
    cairo_clip(cr);
    ellipse(cr, c, c - 0.62 * face, 0.75 * face, 0.38 * face);
    fillSolid(cr, palette::kWhite.withAlpha(0.4));
    cairo_restore(cr);
    // At size 100 the triangle is built around 52, 65 and spans 46.4 to 59.7 across and 58 to 72
    // down, within the lower half of the face.
    const double tx = c + 0.02 * size;
    const double ty = c + 0.15 * size;
    const double t = 0.07 * size;
    cairo_move_to(cr, tx - 0.8 * t, ty - t);
    cairo_line_to(cr, tx + 1.1 * t, ty);
    cairo_line_to(cr, tx - 0.8 * t, ty + t);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    fillSolid(cr, palette::kBrandRed, true);
    // Stroking the kept path in the fill colour with round joins softens the corners and adds
    // 0.125 t on each side.
    stroke(cr, palette::kBrandRed, 0.25 * t);
}

void saveButton(cairo_t* cr, double width, double height) {
    // The game prints "Save" across the image at 47 % from the top, as wide as the longest language
    // needs: the cloud's flat body is centred on that band and spans nearly the whole width, and the
    // arrow badge sits on the cloud's right shoulder above it.
    const double cw = 0.92 * width;
    // With its top at 0.04, the cloud ends at 0.69 of the height and leaves room below for the
    // shadow.
    const double ch = 0.65 * height;
    const double cx = (width - cw) / 2;
    const double cy = 0.04 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { cloud(ctx, cx, cy, cw, ch); }, 0.08 * height, 0, 0.04 * height,
        palette::kBlack.withAlpha(0.5));
    // A gold cloud with an extra 0.025 of the height goes first, and the white one then covers all
    // but its rim.
    cloud(cr, cx, cy, cw, ch, 0.025 * height);
    fillSolid(cr, palette::kGold);
    cloud(cr, cx, cy, cw, ch);
    fillLinear(cr, 0, cy, 0, cy + ch, {{0, palette::kWhite}, {1, Colour::rgb(232, 226, 222)}});

    const double bx = 0.84 * width;
    const double by = 0.2 * height;
    // The radius follows the height while the centre's x follows the width. Including half the
    // white outline, the badge reaches 0.1425 of the height to the right of 0.84 of the width, so
    // it fits while the height is at most about 1.12 times the width. Downwards it ends near 0.34
    // of the height, above the text band.
    const double r = 0.13 * height;
    circle(cr, bx, by, r);
    fillLinear(cr, 0, by - r, 0, by + r, {{0, palette::kBrandRed.lighter(0.2)}, {1, palette::kDeepRed}}, true);
    stroke(cr, palette::kWhite, 0.025 * height);
    // The shaft and the head are two open lines in one path, drawn by a single stroke. The shaft
    // stops at 0.5 r, just short of the tip at 0.55 r, so its round cap disappears into the head.
    cairo_move_to(cr, bx, by + 0.55 * r);
    cairo_line_to(cr, bx, by - 0.5 * r);
    cairo_move_to(cr, bx - 0.42 * r, by - 0.1 * r);
    cairo_line_to(cr, bx, by - 0.55 * r);
    cairo_line_to(cr, bx + 0.42 * r, by - 0.1 * r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, palette::kWhite, 0.22 * r);
}

}  // namespace artgen::menuart
