// Frame animations. Every moving part follows an easing curve of the frame's progress t in [0, 1];
// confetti and sparkles come from seeded streams, so frames agree with each other and across runs.
#include "tools/artgen/AnimationArt.h"

#include "tools/artgen/MenuArt.h"
#include "tools/artgen/Palette.h"
#include "tools/artgen/Random.h"
#include "tools/artgen/Shapes.h"
#include "tools/artgen/SoftShadow.h"
#include "tools/artgen/Widgets.h"

#include <algorithm>
#include <cmath>

namespace artgen::animationart {

using namespace shapes;

namespace {

// Progress of t through [from, to], clamped to [0, 1].
double phase(double t, double from, double to) { return std::clamp((t - from) / (to - from), 0.0, 1.0); }
double easeOut(double p) { return 1 - (1 - p) * (1 - p) * (1 - p); }
double easeInOut(double p) { return p * p * (3 - 2 * p); }
// Overshoots to about 1.1 before settling at 1.
double easeOutBack(double p) {
    const double c = 1.7;
    const double q = p - 1;
    return 1 + (c + 1) * q * q * q + c * q * q;
}
// 0 at both ends of [from, to], 1 in the middle.
double bump(double t, double from, double to) { return std::sin(kPi * phase(t, from, to)); }

void sparkle(cairo_t* cr, double cx, double cy, double r, const Colour& colour) {
    star(cr, cx, cy, r, r * 0.22, 4);
    fillSolid(cr, colour);
    circle(cr, cx, cy, r * 0.3);
    fillSolid(cr, palette::kWhite.withAlpha(colour.a));
}

void rosette(cairo_t* cr, double cx, double cy, double radius) {
    SoftShadow::paint(
        cr, [&](cairo_t* ctx) { star(ctx, cx, cy, radius, radius * 0.9, 18); }, 0.1 * radius, 0, 0.05 * radius,
        palette::kBlack.withAlpha(0.45));
    star(cr, cx, cy, radius, radius * 0.9, 18);
    fillLinear(cr, 0, cy - radius, 0, cy + radius,
               {{0, palette::kPaleGold}, {0.5, palette::kGold}, {1, palette::kDeepGold}}, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, palette::kDeepGold.darker(0.35), 0.02 * radius);
    circle(cr, cx, cy, radius * 0.84);
    fillLinear(cr, 0, cy - radius, 0, cy + radius,
               {{0, palette::kBrandRed.lighter(0.2)}, {1, palette::kDeepRed}});
    const double face = radius * 0.72;
    circle(cr, cx, cy, face);
    fillRadial(cr, cx - 0.3 * face, cy - 0.4 * face, 0, 1.4 * face,
               {{0, palette::kWhite}, {0.6, palette::kCream}, {1, palette::kPaleGold}}, true);
    stroke(cr, palette::kGold, 0.03 * radius);
    // Five small stars on the red ring above the face.
    for (int i = -2; i <= 2; ++i) {
        const double angle = radians(-90 + i * 22);
        widgets::goldStar(cr, cx + radius * 0.78 * std::cos(angle), cy + radius * 0.78 * std::sin(angle),
                          radius * 0.075);
    }
}

void ribbonTail(cairo_t* cr, double topX, double topY, double bottomX, double bottomY, double halfWidth) {
    const double notch = halfWidth * 0.9;
    cairo_move_to(cr, topX - halfWidth, topY);
    cairo_line_to(cr, topX + halfWidth, topY);
    cairo_line_to(cr, bottomX + halfWidth, bottomY);
    cairo_line_to(cr, bottomX, bottomY - notch);
    cairo_line_to(cr, bottomX - halfWidth, bottomY);
    cairo_close_path(cr);
    fillLinear(cr, topX, topY, bottomX, bottomY,
               {{0, palette::kDeepRed.darker(0.2)}, {0.3, palette::kBrandRed}, {1, palette::kDeepRed}}, true);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    stroke(cr, palette::kGold, halfWidth * 0.12);
}

}  // namespace

void stageCompleteFrame(cairo_t* cr, double size, int frame, int count) {
    const double t = count > 1 ? (frame - 1.0) / (count - 1.0) : 1.0;
    const double cx = 0.5 * size;
    const double cy = 0.395 * size;
    const double radius = 0.29 * size;

    // Rays fan out, brighten, then settle to a soft glow that stays on the last frame.
    const double rayGrowth = easeOut(phase(t, 0.0, 0.45));
    const double rayAlpha = 0.45 + 0.45 * bump(t, 0.05, 0.9);
    if (rayGrowth > 0) {
        const double inner = radius * 0.6;
        const double outer = radius * (0.9 + 0.8 * rayGrowth);
        const int rays = 16;
        for (int i = 0; i < rays; ++i) {
            const double angle = radians(360.0 * i / rays + 40 * t);
            const double spread = radians(180.0 / rays) * 0.5;
            cairo_move_to(cr, cx + inner * std::cos(angle - spread), cy + inner * std::sin(angle - spread));
            cairo_line_to(cr, cx + outer * std::cos(angle), cy + outer * std::sin(angle));
            cairo_line_to(cr, cx + inner * std::cos(angle + spread), cy + inner * std::sin(angle + spread));
            cairo_close_path(cr);
        }
        fillRadial(cr, cx, cy, inner, outer,
                   {{0, palette::kPaleGold.withAlpha(rayAlpha)}, {1, palette::kGold.withAlpha(0.0)}});
    }

    // Flash ring right at the start.
    const double flash = phase(t, 0.0, 0.35);
    if (flash < 1) {
        circle(cr, cx, cy, radius * (0.4 + 1.2 * easeOut(flash)));
        stroke(cr, palette::kWhite.withAlpha(0.85 * (1 - flash)), size * 0.03 * (1 - flash) + 1);
    }

    // Ribbons slide down from behind the medal.
    const double ribbon = easeOut(phase(t, 0.12, 0.45));
    if (ribbon > 0) {
        const double topY = cy + radius * 0.3;
        const double length = (0.93 * size - topY) * ribbon;
        for (int side : {-1, 1}) {
            ribbonTail(cr, cx + side * 0.09 * size, topY, cx + side * (0.09 + 0.1 * ribbon) * size, topY + length,
                       0.065 * size);
        }
    }

    // Confetti: one burst from behind the medal, falling and fading out before the last frame.
    Random random(30);
    const double age = phase(t, 0.05, 1.0);
    const double fade = 1 - phase(t, 0.7, 0.97);
    for (int i = 0; i < 44; ++i) {
        const double angle = random.between(0, 2 * kPi);
        const double speed = random.between(0.35, 0.75) * size;
        const double spin = random.between(-720, 720);
        const double w = random.between(0.018, 0.032) * size;
        const int colourCode = static_cast<int>(random.between(0, 14));
        const bool round = random.next() < 0.3;
        // Drawn or not, every particle takes its numbers, so each keeps its path in every frame.
        if (age <= 0 || fade <= 0) {
            continue;
        }
        const double travel = easeOut(age);
        const double x = cx + std::cos(angle) * speed * travel;
        const double y = cy + std::sin(angle) * speed * travel + 0.35 * size * age * age;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, radians(spin * age));
        if (round) {
            circle(cr, 0, 0, w * 0.5);
        } else {
            cairo_rectangle(cr, -w / 2, -w * 0.3, w, w * 0.6);
        }
        fillSolid(cr, palette::pieceColour(colourCode).base.withAlpha(fade));
        cairo_restore(cr);
    }

    // The first frame already shows a small medal: the holder fades in on it.
    const double pop = 0.35 + 0.65 * easeOutBack(phase(t, 0.0, 0.38));
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, pop, pop);
    cairo_translate(cr, -cx, -cy);
    rosette(cr, cx, cy, radius);
    cairo_restore(cr);

    // Sparkles twinkle round the medal while it settles.
    Random twinkle(31);
    for (int i = 0; i < 7; ++i) {
        const double angle = twinkle.between(0, 2 * kPi);
        const double distance = twinkle.between(1.05, 1.45) * radius;
        const double start = twinkle.between(0.15, 0.6);
        const double glint = bump(t, start, start + 0.3);
        if (glint > 0) {
            sparkle(cr, cx + distance * std::cos(angle), cy + distance * std::sin(angle), 0.045 * size * glint,
                    palette::kPaleGold.withAlpha(glint));
        }
    }
}

void levelUnlockFrame(cairo_t* cr, double size, int frame, int count) {
    const double t = count > 1 ? (frame - 1.0) / (count - 1.0) : 1.0;
    using menuart::LevelButtonLook;
    if (t >= 0.92) {
        menuart::levelButton(cr, size, menuart::openLook());
        return;
    }

    const LevelButtonLook locked = menuart::lockedLook();
    LevelButtonLook look = menuart::blend(locked, menuart::openLook(), easeInOut(phase(t, 0.45, 0.7)));
    // The padlock stays until it has flown off, whatever the colours are doing.
    look.badge = LevelButtonLook::Badge::Lock;

    const double shake = phase(t, 0.0, 0.28);
    look.badgeScale = 1 + 0.3 * easeOut(phase(t, 0.0, 0.12));
    look.badgeAngle = 16 * std::sin(shake * kPi * 8) * (shake < 1 ? 1 - 0.4 * shake : 0);
    look.shackleLift = easeOut(phase(t, 0.28, 0.42));

    const double fly = phase(t, 0.42, 0.62);
    // Off towards the top middle, so it stays in the picture while it fades.
    look.badgeDx = -0.22 * easeInOut(fly);
    look.badgeDy = -0.5 * easeInOut(fly);
    look.badgeScale += 0.4 * fly;
    look.badgeAngle += 30 * fly;
    look.badgeAlpha = 1 - easeInOut(fly);

    look.scale = 1 + 0.06 * bump(t, 0.45, 0.72);
    // Everything has settled by 0.92, from where the frames are the golden button itself.
    look.glow = 0.85 * bump(t, 0.45, 0.92);
    look.shine = t >= 0.66 ? phase(t, 0.66, 0.92) : -1;
    menuart::levelButton(cr, size, look);

    // Sparkles spring out of the face as the colour turns.
    const double burst = phase(t, 0.48, 0.86);
    if (burst > 0 && burst < 1) {
        const double c = size / 2;
        for (int i = 0; i < 8; ++i) {
            const double angle = radians(22.5 + 45.0 * i);
            const double distance = size * (0.12 + 0.34 * easeOut(burst));
            const double alpha = 1 - burst;
            sparkle(cr, c + distance * std::cos(angle), c + distance * std::sin(angle),
                    size * (0.05 + 0.03 * (i % 2)) * (1 - 0.5 * burst), palette::kPaleGold.withAlpha(alpha));
        }
    }
}

}  // namespace artgen::animationart
