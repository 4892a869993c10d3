// The formulas: sRGB transfer and luminance as WCAG 2.1 gives them, CIELAB from the sRGB primaries,
// and CIEDE2000 as published by the CIE (with Sharma's notes on hue averaging at the 180° seam).
#include "tools/artcheck/ColourMetrics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace artcheck {
namespace {

// Tells how far apart two colours are, either as a ratio of luminances or as a perceived
// difference. Both ways first undo the gamma with toLinear: contrastRatio then weighs the channels
// into one luminance, while deltaE2000 goes on through toLab and compares lightness, chroma and
// hue. Nothing here keeps state or clamps its input, so channels are expected from 0 to 1. Hues
// are held in degrees and become radians only inside the trigonometric calls.
double degrees(double radians) { return radians * 180 / std::numbers::pi; }
double radians(double degrees) { return degrees * std::numbers::pi / 180; }

// Hue angle in degrees, 0 to 360; 0 for a neutral colour.
double hueAngle(double b, double a) {
    if (a == 0 && b == 0) {
        return 0;
    }
    const double angle = degrees(std::atan2(b, a));
    // atan2 answers from -180 to 180, so a colour with a = 0 and b = -1 comes out as -90 and is
    // turned into 270.
    return angle < 0 ? angle + 360 : angle;
}

double pow7(double value) { return std::pow(value, 7); }

}  // namespace

double toLinear(double encoded) {
    // WCAG 2.1 writes the threshold as 0.03928; the sRGB standard's 0.04045 differs only below 1/255.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double toEncoded(double linear) {
    // The threshold is the one in toLinear seen from the other side, 0.04045 / 12.92 = 0.0031308,
    // so the two functions undo each other.
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1 / 2.4) - 0.055;
}

LinearRgb toLinear(const Srgb& colour) { return {toLinear(colour.r), toLinear(colour.g), toLinear(colour.b)}; }

Srgb toEncoded(const LinearRgb& colour) { return {toEncoded(colour.r), toEncoded(colour.g), toEncoded(colour.b)}; }

double relativeLuminance(const Srgb& colour) {
    const LinearRgb linear = toLinear(colour);
    return 0.2126 * linear.r + 0.7152 * linear.g + 0.0722 * linear.b;
}

double contrastRatio(const Srgb& first, const Srgb& second) {
    const double a = relativeLuminance(first);
    const double b = relativeLuminance(second);
    // Sorting by max and min makes the order of the arguments irrelevant. The 0.05 keeps the
    // divisor above zero for black: white on black gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Lab toLab(const Srgb& colour) {
    const LinearRgb c = toLinear(colour);
    // sRGB primaries to XYZ, then relative to the D65 white.
    const double x = (0.4124564 * c.r + 0.3575761 * c.g + 0.1804375 * c.b) / 0.95047;
    // No division here, because these weights already add up to 1 for white.
    const double y = 0.2126729 * c.r + 0.7151522 * c.g + 0.0721750 * c.b;
    const double z = (0.0193339 * c.r + 0.1191920 * c.g + 0.9503041 * c.b) / 1.08883;
    const auto f = [](double t) {
        constexpr double epsilon = 216.0 / 24389.0;
        constexpr double kappa = 24389.0 / 27.0;
        // The straight line replaces the cube root near black, where the root is too steep. They
        // meet at epsilon: kappa * epsilon is 8, and 24 / 116 equals the cube root, about 0.207.
        return t > epsilon ? std::cbrt(t) : (kappa * t + 16) / 116;
    };
    const double fx = f(x);
    const double fy = f(y);
    const double fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

double deltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC = (c1 + c2) / 2;
    // Stretches the a axis for greyish colours: g is 0.5 at zero chroma, about 0.15 at 25, and
    // nears 0 for vivid ones.
    const double g = 0.5 * (1 - std::sqrt(pow7(meanC) / (pow7(meanC) + pow7(25))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double c1p = std::hypot(a1, first.b);
    const double c2p = std::hypot(a2, second.b);
    const double h1p = hueAngle(first.b, a1);
    const double h2p = hueAngle(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = c2p - c1p;
    double dh = 0;
    // A neutral colour has no real hue, so dh stays 0. Otherwise the shorter way round is taken:
    // from 350 to 10 gives -340, which becomes 20.
    if (c1p * c2p != 0) {
        dh = h2p - h1p;
        if (dh > 180) {
            dh -= 360;
        } else if (dh < -180) {
            dh += 360;
        }
    }
    // Turns the angle into a distance that grows with chroma, so it can be added to dL and dC.
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(radians(dh) / 2);

    const double meanL = (first.l + second.l) / 2;
    const double meanCp = (c1p + c2p) / 2;
    // The plain sum is right when one colour is neutral: its hue is 0, which leaves the other's
    // hue.
    double meanH = h1p + h2p;
    if (c1p * c2p != 0) {
        if (std::abs(h1p - h2p) <= 180) {
            meanH = (h1p + h2p) / 2;
        } else {
            // The midpoint must lie on the short arc: 300 and 40 give (340 + 360) / 2 = 350, not
            // 170.
            meanH = h1p + h2p < 360 ? (h1p + h2p + 360) / 2 : (h1p + h2p - 360) / 2;
        }
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) + 0.24 * std::cos(radians(2 * meanH)) +
                     0.32 * std::cos(radians(3 * meanH + 6)) - 0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double rC = 2 * std::sqrt(pow7(meanCp) / (pow7(meanCp) + pow7(25)));
    const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sC = 1 + 0.045 * meanCp;
    const double sH = 1 + 0.015 * meanCp * t;
    // Only blues near hue 275 are affected, as dTheta falls from 30 there to about 11 at 300.
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    const double l = dL / sL;
    const double c = dC / sC;
    const double h = dH / sH;
    return std::sqrt(l * l + c * c + h * h + rT * c * h);
}

double deltaE2000(const Srgb& first, const Srgb& second) { return deltaE2000(toLab(first), toLab(second)); }

}  // namespace artcheck
