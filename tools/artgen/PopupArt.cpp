// Popup art: a cream panel with a red rim, glossy label buttons, and friendly pictures.
#include "tools/artgen/PopupArt.h"

#include "tools/artgen/IconArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"
#include "tools/artgen/Widgets.h"

#include <cmath>

namespace artgen::popupart {

using namespace shapes;

namespace {

// Each ray is a triangle with its base on the inner circle and its point on the outer one. The
// base covers 0.45 of the angular step: with 14 rays the step is about 25.7 degrees and the base
// about 11.6, so gaps stay between neighbours. A count of zero draws no rays, as the loop body
// never runs.
void sunRays(cairo_t* cr, double cx, double cy, double inner, double outer, int count, const Colour& colour) {
    for (int i = 0; i < count; ++i) {
        const double angle = radians(360.0 * i / count);
        const double spread = radians(180.0 / count) * 0.45;
        cairo_move_to(cr, cx + inner * std::cos(angle - spread), cy + inner * std::sin(angle - spread));
        cairo_line_to(cr, cx + outer * std::cos(angle), cy + outer * std::sin(angle));
        cairo_line_to(cr, cx + inner * std::cos(angle + spread), cy + inner * std::sin(angle + spread));
        cairo_close_path(cr);
    }
    // The triangles form one path and are filled once, by a gradient centred where the rays are.
    // It runs from full colour at the bases to zero alpha at the points, so the rays fade out
    // instead of ending sharply.
    fillRadial(cr, cx, cy, inner, outer, {{0, colour}, {1, colour.withAlpha(0)}});
}

// The round yellow face every emoji of the popups starts from, with its soft shadow.
void faceDisc(cairo_t* cr, double cx, double cy, double r) {
    // The shadow has to be painted before the disc, which then covers its middle and leaves only
    // the soft edge visible.
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { circle(ctx, cx, cy, r); }, 0.12 * r, 0, 0.06 * r, palette::kBlack.withAlpha(0.3));
    circle(cr, cx, cy, r);
    // The gradient is centred up and to the left of the face, which puts the light there. The last
    // argument keeps the path, so the rim stroke below needs no second circle.
    fillRadial(cr, cx - 0.3 * r, cy - 0.35 * r, 0.1 * r, 1.25 * r,
               {{0, Colour::rgb(255, 236, 140)}, {0.6, Colour::rgb(255, 204, 60)}, {1, Colour::rgb(240, 150, 30)}},
               true);
    stroke(cr, Colour::rgb(206, 120, 20), 0.035 * r);
}

// The shine on a face's forehead, drawn last.
void faceShine(cairo_t* cr, double cx, double cy, double r) {
    // A flat, faint ellipse up and to the left, on the same side as the light in faceDisc. At 0.35
    // alpha the features under it still show through.
    ellipse(cr, cx - 0.35 * r, cy - 0.6 * r, 0.28 * r, 0.14 * r);
    fillSolid(cr, palette::kWhite.withAlpha(0.35));
}

const Colour kFaceInk = Colour::rgb(90, 44, 20);
const Colour kTear = Colour::rgb(80, 180, 255);

// A tear from (x, top) down to (x, top + length), widest near its foot.
void tearDrop(cairo_t* cr, double x, double top, double length) {
    // The width follows from the length, so a tear keeps its proportions at any size. For a face
    // of radius 100, sadFace asks for a length of 72, which gives a width of about 16.6.
    const double w = 0.23 * length;
    cairo_move_to(cr, x - 0.5 * w, top);
    cairo_curve_to(cr, x - 0.75 * w, top + 0.42 * length, x - 0.62 * w, top + 0.76 * length, x, top + length);
    cairo_curve_to(cr, x + 0.62 * w, top + 0.76 * length, x + 0.75 * w, top + 0.42 * length, x + 0.5 * w, top);
    cairo_close_path(cr);
    // The tear is more transparent at the top, so it seems to well out of the eye, and reaches
    // full colour at the foot.
    fillLinear(cr, 0, top, 0, top + length, {{0, kTear.withAlpha(0.55)}, {1, kTear}});
    ellipse(cr, x - 0.18 * w, top + 0.62 * length, 0.16 * w, 0.11 * length);
    fillSolid(cr, palette::kWhite.withAlpha(0.7));
}

// Eyebrows with their inner ends raised: sorrow, not anger.
void sorrowfulBrows(cairo_t* cr, double cx, double cy, double r, double spread, double height) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The side factor of -1 or 1 mirrors one set of offsets about the middle of the face. With a
    // height of 0.36 the inner end of each brow lies 0.48 r above the centre and the outer end
    // 0.36 r.
    for (int side : {-1, 1}) {
        const double ex = cx + side * spread * r;
        cairo_move_to(cr, ex - side * 0.16 * r, cy - (height + 0.12) * r);
        cairo_line_to(cr, ex + side * 0.2 * r, cy - height * r);
        stroke(cr, kFaceInk, 0.07 * r);
    }
}

// A sad yellow face of radius r; the eyes are shut and tears run from them.
void sadFace(cairo_t* cr, double cx, double cy, double r) {
    faceDisc(cr, cx, cy, r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int side : {-1, 1}) {
        const double ex = cx + side * 0.36 * r;
        const double ey = cy - 0.12 * r;
        cairo_new_sub_path(cr);
        // Cairo's y axis points down, so going from 200 to 340 degrees passes through 270, the top
        // of the circle. That gives a lid arched upwards. The new sub-path before it stops cairo
        // from joining the arc to an earlier point with a straight line.
        cairo_arc(cr, ex, ey + 0.12 * r, 0.17 * r, radians(200), radians(340));
        stroke(cr, kFaceInk, 0.08 * r);
    }
    sorrowfulBrows(cr, cx, cy, r, 0.36, 0.36);
    // The mouth is a closed crescent between two curves that share their corners at 0.52 r below
    // the centre. In the middle the upper curve is at about 0.30 r and the lower at 0.46 r, so the
    // corners hang below both. The stroke afterwards rounds off the thin corners.
    cairo_move_to(cr, cx - 0.32 * r, cy + 0.52 * r);
    cairo_curve_to(cr, cx - 0.2 * r, cy + 0.22 * r, cx + 0.2 * r, cy + 0.22 * r, cx + 0.32 * r, cy + 0.52 * r);
    cairo_curve_to(cr, cx + 0.15 * r, cy + 0.44 * r, cx - 0.15 * r, cy + 0.44 * r, cx - 0.32 * r, cy + 0.52 * r);
    cairo_close_path(cr);
    fillSolid(cr, kFaceInk, true);
    stroke(cr, kFaceInk, 0.05 * r);
    for (int side : {-1, 1}) {
        // The tears start level with the centre of the face, just under the lids, and end 0.72 r
        // lower. At 0.4 r to the side the disc reaches down about 0.92 r, so they stay on the
        // face.
        tearDrop(cr, cx + side * 0.4 * r, cy, 0.72 * r);
    }
    faceShine(cr, cx, cy, r);
}

// A pleading yellow face of radius r: big wet eyes looking up, brows raised, a small wobbling
// frown and one tear about to fall. Sorry about the lost connection, and please do not go.
void pleadingFace(cairo_t* cr, double cx, double cy, double r) {
    faceDisc(cr, cx, cy, r);
    // Each eye is built from back to front: white, iris, water, highlights. The outline comes last
    // so that it covers the edges of all of them.
    for (int side : {-1, 1}) {
        const double ex = cx + side * 0.34 * r;
        const double ey = cy - 0.06 * r;
        ellipse(cr, ex, ey, 0.2 * r, 0.25 * r);
        fillSolid(cr, palette::kWhite);
        // The iris looks up and inwards.
        ellipse(cr, ex - side * 0.02 * r, ey - 0.04 * r, 0.16 * r, 0.2 * r);
        fillRadial(cr, ex - side * 0.02 * r, ey - 0.04 * r, 0, 0.2 * r,
                   {{0, Colour::rgb(70, 34, 14)}, {1, Colour::rgb(120, 62, 24)}});
        // Water welling along the lower lid.
        cairo_save(cr);
        // The water ellipse reaches 0.32 r below the eye's centre but the eye only 0.25 r, so it
        // is clipped to the eye. Cairo can only shrink a clip, hence the save and restore: without
        // them everything drawn later would be cut to this eye too.
        ellipse(cr, ex, ey, 0.2 * r, 0.25 * r);
        cairo_clip(cr);
        ellipse(cr, ex, ey + 0.22 * r, 0.22 * r, 0.1 * r);
        fillSolid(cr, kTear.withAlpha(0.55));
        cairo_restore(cr);
        // The side term mirrors the highlight towards the nose, and the fixed 0.02 r shifts both
        // highlights left, as if from one light. The offsets come out as +0.05 r in the left eye
        // and -0.09 r in the right.
        circle(cr, ex - side * 0.07 * r - 0.02 * r, ey - 0.12 * r, 0.075 * r);
        fillSolid(cr, palette::kWhite);
        circle(cr, ex + side * 0.05 * r + 0.02 * r, ey + 0.05 * r, 0.035 * r);
        fillSolid(cr, palette::kWhite.withAlpha(0.9));
        ellipse(cr, ex, ey, 0.2 * r, 0.25 * r);
        stroke(cr, kFaceInk.withAlpha(0.8), 0.035 * r);
    }
    sorrowfulBrows(cr, cx, cy, r, 0.36, 0.42);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The two curves meet at 0.47 r, slightly lower than the humps on either side at about 0.45 r.
    // This dip makes the lip wobble; raising the shared point would turn it into a plain arch.
    cairo_move_to(cr, cx - 0.2 * r, cy + 0.56 * r);
    cairo_curve_to(cr, cx - 0.12 * r, cy + 0.42 * r, cx - 0.04 * r, cy + 0.44 * r, cx, cy + 0.47 * r);
    cairo_curve_to(cr, cx + 0.04 * r, cy + 0.44 * r, cx + 0.12 * r, cy + 0.42 * r, cx + 0.2 * r, cy + 0.56 * r);
    stroke(cr, kFaceInk, 0.07 * r);
    tearDrop(cr, cx + 0.52 * r, cy + 0.14 * r, 0.34 * r);
    faceShine(cr, cx, cy, r);
}

}  // namespace

void panel(cairo_t* cr, double width, double height) {
    constexpr double kExpectedSqueeze = 0.72;
    cairo_save(cr);
    // Everything below is laid out in the squeezed space, height * 0.72 tall, and stretched back
    // to fill the image. A corner of radius 40 is therefore about 56 tall in the image, and 40
    // again once the game squeezes it by 0.72.
    cairo_scale(cr, 1, 1 / kExpectedSqueeze);
    const double h = height * kExpectedSqueeze;
    const double m = 10;
    const double x = m;
    // The panel starts 8 from the top but is 20 shorter than the space, which leaves 12 at the
    // bottom, where the shadow needs more room.
    const double y = m * 0.8;
    const double w = width - 2 * m;
    const double ph = h - 2 * m;
    const double radius = 40;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, x, y + 3, w, ph, radius); }, 10, 0, 3,
        palette::kBlack.withAlpha(0.45));
    roundedRect(cr, x, y, w, ph, radius);
    fillLinear(cr, 0, y, 0, y + ph,
               {{0, palette::kBrandRed.lighter(0.18)}, {0.5, palette::kBrandRed}, {1, palette::kDeepRed}});
    const double rim = 9;
    // Taking the rim off the radius as well (40 - 9 = 31) keeps the corners of both outlines
    // concentric, so the red band is equally wide all the way round.
    roundedRect(cr, x + rim, y + rim, w - 2 * rim, ph - 2 * rim, radius - rim);
    fillLinear(cr, 0, y + rim, 0, y + ph - rim,
               {{0, palette::kWhite}, {0.6, palette::kCream}, {1, Colour::rgb(252, 236, 214)}}, true);
    stroke(cr, palette::kGold, 3);
    roundedRect(cr, x + rim + 9, y + rim + 9, w - 2 * rim - 18, ph - 2 * rim - 18, radius - rim - 7);
    stroke(cr, palette::kGold.withAlpha(0.45), 1.5);
    // Small gold diamonds in the corners of the inner line.
    for (double fx : {0.0, 1.0}) {
        for (double fy : {0.0, 1.0}) {
            // The factors pick an end of the inner line and the 16 moves the diamond inwards from
            // it. For a width of 600 the line runs from 28 to 572 and the diamonds sit at 44 and
            // 556.
            const double px = x + rim + 9 + fx * (w - 2 * rim - 18) + (fx == 0 ? 16 : -16);
            const double py = y + rim + 9 + fy * (ph - 2 * rim - 18) + (fy == 0 ? 16 : -16);
            polygon(cr, px, py, 5, 4);
            fillSolid(cr, palette::kGold.withAlpha(0.7));
        }
    }
    cairo_restore(cr);
}

void closeButton(cairo_t* cr, double size) {
    const double c = size / 2;
    const double r = 0.4 * size;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { circle(ctx, c, c, r); }, 0.1 * size, 0, 0.04 * size, palette::kBlack.withAlpha(0.45));
    circle(cr, c, c, r);
    fillSolid(cr, palette::kWhite);
    // The smaller red disc leaves a white ring round itself. For a size of 100 the radii are 40
    // and 34.4, so the ring is 5.6 wide.
    circle(cr, c, c, 0.86 * r);
    fillLinear(cr, 0, c - r, 0, c + r, {{0, palette::kBrandRed.lighter(0.2)}, {1, palette::kDeepRed}});
    iconart::cross(cr, c, c, 0.32 * size, palette::kWhite, 0.09 * size);
}

void footerButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kBrandRed);
}

void greenButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kButtonGreen);
}

void hintsButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kButtonOrange);
}

void noThanksButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kButtonGrey);
}

// Draws the bare button only, the same as footerButton; the envelope comes from mailIcon as a
// separate picture.
void emailButton(cairo_t* cr, double width, double height) {
    widgets::labelButton(cr, width, height, palette::kBrandRed);
}

void mailIcon(cairo_t* cr, double width, double height) {
    // The margin depends on the height in both directions, so it is equal on all sides. The shadow
    // and the envelope use the same rectangle and must change together.
    const double m = 0.08 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { roundedRect(ctx, m, m, width - 2 * m, height - 2 * m, 0.1 * height); },
        0.08 * height, 0, 0.04 * height, palette::kBlack.withAlpha(0.4));
    iconart::envelope(cr, m, m, width - 2 * m, height - 2 * m, palette::kWhite, palette::kBrandRed.withAlpha(0.8));
}

// The centre at 0.49 and the radius of 0.42 leave 0.07 of the size above the face and 0.09 below
// it, the larger gap being for the shadow.
void cryingFace(cairo_t* cr, double size) { sadFace(cr, size / 2, size * 0.49, size * 0.42); }

// Calls the four-argument overload above, which does the drawing; only the number of arguments
// tells the two apart.
void pleadingFace(cairo_t* cr, double size) { pleadingFace(cr, size / 2, size * 0.49, size * 0.42); }

void progressRestored(cairo_t* cr, double width, double height) {
    const double cw = 0.8 * width;
    const double ch = 0.5 * height;
    const double cx = 0.06 * width;
    const double cy = 0.1 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { cloud(ctx, cx, cy, cw, ch); }, 0.06 * height, 0, 0.03 * height,
        palette::kBlack.withAlpha(0.3));
    // The blue cloud goes down first and the white one over it, so the blue that remains visible
    // serves as an outline.
    cloud(cr, cx, cy, cw, ch, 0.015 * height);
    fillSolid(cr, Colour::rgb(120, 168, 220));
    cloud(cr, cx, cy, cw, ch);
    fillLinear(cr, 0, cy, 0, cy + ch, {{0, palette::kWhite}, {1, Colour::rgb(214, 232, 250)}});

    // An arrow coming down out of the cloud.
    const double ax = cx + 0.52 * cw;
    // The shaft and the head are two sub-paths of one stroke. For a height of 100 the shaft runs
    // from 29, inside the cloud, to 74, and the head's arms rise from its point at 75 to 65. Drawn
    // after the cloud, the arrow lies over it.
    cairo_move_to(cr, ax, cy + 0.38 * ch);
    cairo_line_to(cr, ax, cy + ch + 0.14 * height);
    cairo_move_to(cr, ax - 0.09 * width, cy + ch + 0.05 * height);
    cairo_line_to(cr, ax, cy + ch + 0.15 * height);
    cairo_line_to(cr, ax + 0.09 * width, cy + ch + 0.05 * height);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, palette::kBrandRed, 0.06 * height);

    const double bx = 0.76 * width;
    const double by = 0.74 * height;
    const double r = 0.18 * height;
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { circle(ctx, bx, by, r); }, 0.2 * r, 0, 0.08 * r, palette::kBlack.withAlpha(0.4));
    circle(cr, bx, by, r);
    fillSolid(cr, palette::kWhite);
    circle(cr, bx, by, 0.85 * r);
    fillLinear(cr, 0, by - r, 0, by + r, {{0, palette::kGreen.lighter(0.2)}, {1, palette::kDeepGreen}});
    iconart::tick(cr, bx, by, 1.0 * r, palette::kWhite, 0.24 * r);
    widgets::goldStar(cr, 0.14 * width, 0.78 * height, 0.07 * height, -12);
    widgets::goldStar(cr, 0.26 * width, 0.9 * height, 0.045 * height, 10);
}

void rateStars(cairo_t* cr, double width, double height) {
    const double cy = height * 0.5;
    for (int i = 0; i < 5; ++i) {
        const int away = std::abs(i - 2);
        // Each step away from the middle star takes 0.06 of the height off the radius and lowers
        // the centre by as much. For a height of 100 the radii are 46, 40 and 34 and the centres
        // 50, 56 and 62, so the circles round the stars all end at 96.
        const double r = height * (0.46 - 0.06 * away);
        const double x = width / 2 + (i - 2) * width * 0.195;
        const double y = cy + away * height * 0.06;
        // The shadow repeats the centre, radius and tilt given to goldStar below. The tilt runs
        // from -12 to 12 degrees, with the middle star upright.
        SoftShadow::paint(
            cr, [&](cairo_t* ctx) { star(ctx, x, y, r, r * 0.48, 5, (i - 2) * 6.0); }, 0.12 * r, 0, 0.06 * r,
            palette::kBlack.withAlpha(0.3));
        widgets::goldStar(cr, x, y, r, (i - 2) * 6.0);
    }
}

void bulbBig(cairo_t* cr, double width, double height) {
    const double cx = width / 2;
    const double cy = height * 0.5;
    // The rays come first so that the bulb covers their inner ends. Their centre is 0.1 of the
    // height above the bulb's centre.
    sunRays(cr, cx, cy - 0.1 * height, 0.3 * height, 0.5 * height, 14, palette::kGold.withAlpha(0.9));
    iconart::lightBulb(cr, cx, cy, 0.74 * height, Colour::rgb(255, 226, 110));
}

void bulbSmall(cairo_t* cr, double width, double height) {
    const double cx = width / 2;
    const double cy = height * 0.52;
    // Ten rays instead of 14 are wider, about 16 degrees at the base, and a deeper gold.
    sunRays(cr, cx, cy - 0.1 * height, 0.3 * height, 0.5 * height, 10, palette::kDeepGold.withAlpha(0.8));
    iconart::lightBulb(cr, cx, cy, 0.78 * height, Colour::rgb(255, 226, 110));
}

}  // namespace artgen::popupart
