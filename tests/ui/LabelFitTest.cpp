// The arithmetic that keeps a text inside a face: a rectangle or an ellipse, the text scaled about
// its anchor point.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "src/ui/QelPuzzleLabelFit.h"

namespace {

using engine::Rect;
using engine::Size;
using engine::Vec2;
using QelPuzzleLabelFit::Face;

// Anchor at the middle of the box, so the box grows equally to all sides.
const Vec2 kMiddle(0.5f, 0.5f);

// One row of the table: a box whose anchor point is put at `at`, in the same space as the face,
// and the scale expected for it. `limit` caps the result. `rule` doubles as printed text and test
// name.
struct FitCase {
    const char* rule;
    Size box;
    Vec2 anchor;
    Vec2 at;
    Face face;
    float limit;
    float expected;
};

// GoogleTest finds this by argument lookup and prints the rule instead of the raw bytes of the
// row.
void PrintTo(const FitCase& c, std::ostream* out) {
    *out << c.rule;
}

// The rule in camel case ("a box that fits" → ABoxThatFits), as the case's test name.
std::string caseName(const ::testing::TestParamInfo<FitCase>& info) {
    std::string name;
    bool upper = true;
    for (const char* c = info.param.rule; *c != '\0'; ++c) {
        // The cast matters because isalnum is undefined for negative char values. Dropping
        // everything but letters and digits keeps the name valid for GoogleTest, which also needs
        // it to be unique within the suite.
        if (std::isalnum(static_cast<unsigned char>(*c)) == 0) {
            upper = true;
            continue;
        }
        name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(*c))) : *c;
        upper = false;
    }
    return name;
}

class FittingScaleTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(FittingScaleTest, ScaleIsTheLargestThatKeepsTheBoxInsideTheFace) {
    const FitCase& c = GetParam();
    EXPECT_NEAR(QelPuzzleLabelFit::fittingScale(c.box, c.anchor, c.at, c.face, c.limit), c.expected, 1e-4f);
}

// A 100 × 40 rectangle from (0, 0), and a circle of radius 10 about (0, 0).
const Face kRect{Rect(0.0f, 0.0f, 100.0f, 40.0f)};
// The flag turns the rectangle into the ellipse that touches its four sides.
const Face kCircle{Rect(-10.0f, -10.0f, 20.0f, 20.0f), true};

// Off the middle, 20 remain to the right of x = 80 for a half width of 50: 0.4. Anchored at the
// left end, 80 remain for 200: 0.4. At height 6 the circle's half chord is √(100 − 36) = 8, for a
// half width of 1. In the ellipse a corner (s, s) meets s²/900 + s²/100 = 1, so s = √90. The point
// (9, 9) lies outside because 81 + 81 exceeds 100.
INSTANTIATE_TEST_SUITE_P(
    Faces, FittingScaleTest,
    ::testing::Values(
        FitCase{"a box that fits keeps its size", Size(50, 20), kMiddle, Vec2(50, 20), kRect, 1.0f, 1.0f},
        FitCase{"a box that fits is never enlarged", Size(10, 4), kMiddle, Vec2(50, 20), kRect, 1.0f, 1.0f},
        FitCase{"twice as wide as the rectangle: half", Size(200, 20), kMiddle, Vec2(50, 20), kRect, 1.0f, 0.5f},
        FitCase{"the nearer side bounds a box off the middle", Size(100, 10), kMiddle, Vec2(80, 20), kRect, 1.0f, 0.4f},
        FitCase{"the height bounds a flat face", Size(50, 80), kMiddle, Vec2(50, 20), kRect, 1.0f, 0.5f},
        FitCase{"a box anchored at its left end grows rightwards only", Size(200, 10), Vec2(0.0f, 0.5f),
                Vec2(20, 20), kRect, 1.0f, 0.4f},
        FitCase{"a smaller limit wins", Size(200, 20), kMiddle, Vec2(50, 20), kRect, 0.3f, 0.3f},
        FitCase{"a point outside the face fits at no size", Size(10, 10), kMiddle, Vec2(150, 20), kRect, 1.0f, 0.0f},
        FitCase{"a square in a circle: its corners on the circle", Size(20, 20), kMiddle, Vec2(0, 0), kCircle, 1.0f,
                0.70710678f},
        FitCase{"a line above the middle: the chord there", Size(2, 0), kMiddle, Vec2(0, 6), kCircle, 10.0f, 8.0f},
        FitCase{"an ellipse stretched across: its axes", Size(2, 2), kMiddle, Vec2(0, 0),
                Face{Rect(-30.0f, -10.0f, 60.0f, 20.0f), true}, 100.0f, 9.486833f},
        FitCase{"outside the circle though inside its bounds", Size(1, 1), kMiddle, Vec2(9, 9), kCircle, 1.0f, 0.0f},
        FitCase{"an empty face holds nothing", Size(1, 1), kMiddle, Vec2(0, 0), Face{Rect(0, 0, 0, 0)}, 1.0f, 0.0f}),
    caseName);

TEST(LabelFaceTest, FaceInFractionsLiesOverTheImageAsDrawn) {
    const Face fractions{Rect(0.25f, 0.5f, 0.5f, 0.25f), true};
    // Origin 100 + 0.25 × 40 = 110 and 200 + 0.5 × 80 = 240; size 0.5 × 40 = 20 and 0.25 × 80 =
    // 20. The round flag is carried along.
    const Face placed = fractions.placedOver(Rect(100.0f, 200.0f, 40.0f, 80.0f));
    EXPECT_EQ(placed.bounds, Rect(110.0f, 240.0f, 20.0f, 20.0f));
    EXPECT_TRUE(placed.round);
}

}  // namespace
