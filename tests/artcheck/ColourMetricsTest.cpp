// The colour formulas against published values: WCAG 2.1's contrast examples, CIELAB of the sRGB
// primaries and Sharma, Wu and Dalal's CIEDE2000 test pairs (the hue-averaging seam included).
#include <gtest/gtest.h>

#include "tools/artcheck/ColourMetrics.h"

namespace {

using artcheck::Lab;
using artcheck::Srgb;

TEST(ColourMetrics, ContrastRatioRunsFromOneForEqualColoursToTwentyOneForBlackOnWhite) {
    const Srgb white{1, 1, 1};
    const Srgb black{0, 0, 0};
    const Srgb grey{0x77 / 255.0, 0x77 / 255.0, 0x77 / 255.0};
    EXPECT_NEAR(artcheck::contrastRatio(white, black), 21.0, 1e-9);
    EXPECT_NEAR(artcheck::contrastRatio(black, white), 21.0, 1e-9);
    EXPECT_NEAR(artcheck::contrastRatio(grey, grey), 1.0, 1e-9);
    // The grey WCAG's examples name as just short of 4.5 : 1 on white.
    EXPECT_NEAR(artcheck::contrastRatio(grey, white), 4.48, 0.005);
    // Luminance weighs green most: pure green on black is far brighter than pure blue.
    EXPECT_NEAR(artcheck::relativeLuminance({0, 1, 0}), 0.7152, 1e-9);
    EXPECT_NEAR(artcheck::relativeLuminance({0, 0, 1}), 0.0722, 1e-9);
}

TEST(ColourMetrics, EncodingRoundTripsThroughLinearLight) {
    for (double value : {0.0, 0.02, 0.04045, 0.2, 0.5, 0.9, 1.0}) {
        // The two halves of the sRGB curve meet to within 1e-7 at the seam.
        EXPECT_NEAR(artcheck::toEncoded(artcheck::toLinear(value)), value, 1e-7) << value;
    }
    EXPECT_NEAR(artcheck::toLinear(0.5), 0.214, 0.001);
}

TEST(ColourMetrics, LabOfWhiteAndOfTheSrgbPrimaries) {
    struct Case {
        Srgb colour;
        Lab lab;
    };
    const Case cases[] = {
        {{1, 1, 1}, {100, 0, 0}},
        {{1, 0, 0}, {53.24, 80.09, 67.20}},
        {{0, 1, 0}, {87.73, -86.18, 83.18}},
        {{0, 0, 1}, {32.30, 79.19, -107.86}},
    };
    for (const Case& c : cases) {
        const Lab lab = artcheck::toLab(c.colour);
        EXPECT_NEAR(lab.l, c.lab.l, 0.01);
        EXPECT_NEAR(lab.a, c.lab.a, 0.01);
        EXPECT_NEAR(lab.b, c.lab.b, 0.01);
    }
}

TEST(ColourMetrics, DeltaE2000MatchesThePublishedTestPairs) {
    struct Pair {
        Lab first;
        Lab second;
        double deltaE;
    };
    const Pair pairs[] = {
        {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
        {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0009}, 7.1792},
        {{50.0, 2.49, -0.001}, {50.0, -2.49, 0.0011}, 7.2195},
        {{50.0, -0.001, 2.49}, {50.0, 0.0009, -2.49}, 4.8045},
        {{50.0, -0.001, 2.49}, {50.0, 0.0011, -2.49}, 4.7461},
        {{50.0, 2.5, 0.0}, {50.0, 0.0, -2.5}, 4.3065},
        {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
        {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
        {{50.0, 2.5, 0.0}, {50.0, 3.1736, 0.5854}, 1.0000},
        {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
        {{22.7233, 20.0904, -46.6940}, {23.0331, 14.9730, -42.5619}, 2.0373},
        {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
    };
    for (const Pair& pair : pairs) {
        EXPECT_NEAR(artcheck::deltaE2000(pair.first, pair.second), pair.deltaE, 1e-4);
        EXPECT_NEAR(artcheck::deltaE2000(pair.second, pair.first), pair.deltaE, 1e-4);
    }
}

}  // namespace
