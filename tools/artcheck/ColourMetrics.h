// Colour measures for judging art as players see it: WCAG 2.1 relative luminance and contrast ratio,
// CIELAB and the CIEDE2000 colour difference. Plain functions over plain values.
#pragma once

namespace artcheck {

// An sRGB colour with channels from 0 to 1, as stored in an image (gamma-encoded).
struct Srgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// The same colour in linear light: what blurs together when the eye averages an area.
struct LinearRgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

// CIELAB under the D65 white of sRGB.
struct Lab {
    double l = 0;
    double a = 0;
    double b = 0;
};

double toLinear(double encoded);
double toEncoded(double linear);
LinearRgb toLinear(const Srgb& colour);
Srgb toEncoded(const LinearRgb& colour);

// WCAG 2.1 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(const Srgb& colour);
// WCAG 2.1 contrast ratio, 1 to 21, the same whichever colour comes first.
double contrastRatio(const Srgb& first, const Srgb& second);

Lab toLab(const Srgb& colour);
// CIEDE2000 with the reference conditions (kL = kC = kH = 1). About 1 is a just noticeable
// difference; colours 15 or more apart are not mistaken for each other at a glance.
double deltaE2000(const Lab& first, const Lab& second);
double deltaE2000(const Srgb& first, const Srgb& second);

}  // namespace artcheck
