// The command-list renderer painting into a software canvas, checked pixel by pixel.
#include "engine/backends/sdl2/SdlCommandRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backends/sdl2/SoftwareCanvas.h"
#include "engine/backends/sdlmedia/SdlMedia.h"
#include "engine/base/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Width and height differ, so a mix-up of the axes shows. The centre used by many tests is the
// world point (60, 50).
constexpr int kWidth = 120;
constexpr int kHeight = 100;
const char* const kRoboto = "/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF/Roboto-Regular.ttf";

// World points are canvas pixels with y flipped, so expectations read in world terms.
const AffineTransform kWorldToPixels{1, 0, 0, -1, 0, static_cast<float>(kHeight)};

::testing::AssertionResult near(const Color4B& actual, const Color4B& expected, int tolerance = 3) {
    // The tolerance itself still passes: with 3, a channel may be off by 3 but not by 4. Alpha is
    // not compared, so a wrong alpha in the canvas goes unnoticed here.
    const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
    if (off(actual.r, expected.r) || off(actual.g, expected.g) || off(actual.b, expected.b)) {
        // The channels are bytes, which a stream would print as characters; int() makes them
        // numbers.
        return ::testing::AssertionFailure() << "got (" << int(actual.r) << ", " << int(actual.g) << ", "
                                             << int(actual.b) << ") expected (" << int(expected.r) << ", "
                                             << int(expected.g) << ", " << int(expected.b) << ")";
    }
    return ::testing::AssertionSuccess();
}

// The canvas pixel under the world point (x, y).
Color4B at(const SoftwareCanvas& canvas, float x, float y) {
    // World (10.5, 20.5) becomes (10.5, 79.5) and the casts cut that to pixel (10, 79). Tests aim
    // at halves near an edge because those are pixel centres, clear of the rounding at a border.
    const Vec2 p = kWorldToPixels.apply(Vec2(x, y));
    return canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y));
}

// What a pixel shows where nothing was drawn. Tests render case after case into one canvas and
// still expect this outside, so every render has to start by clearing.
const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{220, 30, 40, 255};
const Color4B kBlue{20, 40, 230, 255};

// (x, y) is the lower-left corner in world points, as world y goes up.
SolidQuadCommand solid(float x, float y, float w, float h, Color4B color) {
    return {Size(w, h), AffineTransform::translation(x, y), color};
}

// The turn carries no shift of its own; about() adds the moves around it so that the quad's centre
// stays put.
struct Placement {
    const char* name;
    AffineTransform turn;
};

// Every way an image can lie on screen, each drawn its own way: as it is, mirrored, by quarter
// turns, by any angle and, sheared, as no rectangle at all.
const Placement kPlacements[] = {
    {"upright", AffineTransform::IDENTITY},
    {"mirrored", AffineTransform::scaling(-1, 1)},
    {"90 clockwise", AffineTransform::rotationClockwise(90)},
    {"mirrored then 90 clockwise", AffineTransform::rotationClockwise(90).concat(AffineTransform::scaling(-1, 1))},
    {"180", AffineTransform::rotationClockwise(180)},
    {"30 clockwise", AffineTransform::rotationClockwise(30)},
    {"sheared", AffineTransform{1, 0, 0.3f, 1, 0, 0}},
};

// Places a w × h quad turned about its centre, which lands on `centre`.
AffineTransform about(Vec2 centre, const AffineTransform& turn, float w, float h) {
    // Applied from right to left: centre to the origin, turn, then out to the target. For 40 × 40
    // about (60, 50) turned 90 clockwise, corner (0, 0) goes to (-20, -20), then (-20, 20), then
    // (40, 70). Any other order would swing the quad away from its centre.
    return AffineTransform::translation(centre.x, centre.y).concat(turn).concat(AffineTransform::translation(-w / 2, -h / 2));
}

class SdlCommandRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        SdlMedia::install();
        // Named by process id, so that removing the directory in TearDown cannot take away the
        // files of another test process.
        dir_ = fs::temp_directory_path() / ("qel_render_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Log::setEchoToStderr(true);
        fs::remove_all(dir_);
    }

    // A w × h image whose pixel (x, y), y down, is texel(x, y), decoded and ready to draw.
    static TexturePtr makeImage(const std::string& name, int w, int h, const std::function<Color4B(int, int)>& texel) {
        // Bytes go in row by row from the top, four per pixel in the order r, g, b, a. The Texture
        // is built from finished pixels, unlike the ones built from a path in the last test, which
        // are not decoded yet.
        std::vector<std::uint8_t> pixels;
        pixels.reserve(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const Color4B c = texel(x, y);
                pixels.insert(pixels.end(), {c.r, c.g, c.b, c.a});
            }
        }
        return std::make_shared<Texture>(name, Image(w, h, std::move(pixels)));
    }

    // A w × h image whose left half is `left` and right half `right`.
    static TexturePtr makeImage(const std::string& name, int w, int h, Color4B left, Color4B right) {
        // The half is counted in whole columns: of 8 columns, 0 to 3 are left and 4 to 7 right.
        return makeImage(name, w, h, [=](int x, int) { return x < w / 2 ? left : right; });
    }

    // Shared by all cases of one test, so its renderer keeps cached textures from one render to
    // the next; the tests on releasing images count on that.
    SoftwareCanvas canvas_{kWidth, kHeight};
    fs::path dir_;
};

// The first quad spans x 10 to 40 and y 20 to 60. The probes sit half a pixel inside or outside
// its edges, so growing or shrinking by a single pixel fails.
TEST_F(SdlCommandRendererTest, SolidQuadFillsExactlyItsRectangleWithItsColourAndOpacity) {
    CommandList commands;
    commands.add(solid(10, 20, 30, 40, kRed));
    commands.add(solid(60, 20, 30, 40, Color4B(255, 255, 255, 128)));
    canvas_.render(commands, kWorldToPixels);
    EXPECT_TRUE(near(at(canvas_, 10.5f, 20.5f), kRed));
    EXPECT_TRUE(near(at(canvas_, 39.5f, 59.5f), kRed));
    EXPECT_TRUE(near(at(canvas_, 9.5f, 30), kBlack));
    EXPECT_TRUE(near(at(canvas_, 40.5f, 30), kBlack));
    EXPECT_TRUE(near(at(canvas_, 20, 60.5f), kBlack));
    // White at opacity 128 over black: 255 × 128 / 255 = 128 in each channel.
    EXPECT_TRUE(near(at(canvas_, 75, 40), Color4B(128, 128, 128, 255)));
}

TEST_F(SdlCommandRendererTest, RotatedQuadCoversTheTurnedSquareOnly) {
    // A 40 × 40 square turned 45 degrees about its centre (60, 50): a diamond reaching 28.3 from it.
    const AffineTransform transform = AffineTransform::translation(60, 50)
                                          .concat(AffineTransform::rotationClockwise(45))
                                          .concat(AffineTransform::translation(-20, -20));
    CommandList commands;
    commands.add(SolidQuadCommand{Size(40, 40), transform, kBlue});
    canvas_.render(commands, kWorldToPixels);
    // A reach of 26 along an axis is past the unturned square's half side of 20 but short of the
    // diamond's 28.3, so these points are blue only if the quad was really turned.
    EXPECT_TRUE(near(at(canvas_, 60, 50), kBlue));
    EXPECT_TRUE(near(at(canvas_, 60 + 26, 50), kBlue));
    EXPECT_TRUE(near(at(canvas_, 60, 50 - 26), kBlue));
    // Corners of the unturned square lie outside the diamond.
    EXPECT_TRUE(near(at(canvas_, 60 + 18, 50 + 18), kBlack));
    // The diamond holds points whose two distances from the centre add up to at most 28.3. Here
    // they add up to 36, while each alone is within 20, so an unturned square would cover the
    // point.
    EXPECT_TRUE(near(at(canvas_, 60 - 18, 50 - 18), kBlack));
}

// The nested clips leave x and y from 25 to 50. (20, 40) and (40, 20) lie only in the first and
// (60, 60) only in the second, so using either clip alone would paint a point that must stay
// black.
TEST_F(SdlCommandRendererTest, ScissorsClipAndNestedOnesIntersect) {
    struct Case {
        const char* name;
        std::vector<Rect> clips;
        // A negative x means that no point should be painted, as with the disjoint clips, whose
        // common part is empty.
        Vec2 inside;
        std::vector<Vec2> outside;
    };
    const Case cases[] = {
        {"single", {Rect(0, 0, 50, 50)}, {25, 25}, {{55, 25}, {25, 55}}},
        {"nested", {Rect(0, 0, 50, 50), Rect(25, 25, 90, 70)}, {40, 40}, {{20, 40}, {40, 20}, {60, 60}}},
        {"disjoint", {Rect(0, 0, 30, 30), Rect(60, 60, 30, 30)}, {-1, -1}, {{15, 15}, {75, 75}}},
    };
    // Triangles and copies both keep to the clip: the canvas is filled with a solid quad or an image
    // copied upside down.
    const TexturePtr red = makeImage("red.png", 4, 4, kRed, kRed);
    const DrawCommand fills[] = {
        solid(0, 0, kWidth, kHeight, kRed),
        TexturedQuadCommand{red, Rect(0, 0, 4, 4), Size(kWidth, kHeight),
                            about(Vec2(kWidth / 2.0f, kHeight / 2.0f), AffineTransform::rotationClockwise(180), kWidth,
                                  kHeight),
                            Color4B::WHITE},
    };
    for (const Case& c : cases) {
        for (const DrawCommand& fill : fills) {
            // index() tells which alternative the DrawCommand variant holds; 0 is the solid quad.
            SCOPED_TRACE(std::string(c.name) + (fill.index() == 0 ? ", solid" : ", image"));
            CommandList commands;
            for (const Rect& clip : c.clips) {
                commands.add(ScissorPushCommand{clip});
            }
            commands.add(fill);
            // One pop for each push. A clip left on the stack would still cut the quad added after
            // this loop.
            for (std::size_t i = 0; i < c.clips.size(); ++i) {
                commands.add(ScissorPopCommand{});
            }
            // After the pops nothing is clipped any more.
            commands.add(solid(110, 90, 10, 10, kBlue));
            canvas_.render(commands, kWorldToPixels);
            if (c.inside.x >= 0) {
                EXPECT_TRUE(near(at(canvas_, c.inside.x, c.inside.y), kRed));
            }
            // With disjoint clips these points lie one in each rectangle. An empty common part
            // must draw nothing, not fall back to the latest clip or to none.
            for (const Vec2& p : c.outside) {
                EXPECT_TRUE(near(at(canvas_, p.x, p.y), kBlack)) << p.x << ", " << p.y;
            }
            EXPECT_TRUE(near(at(canvas_, 115, 95), kBlue));
        }
    }
}

TEST_F(SdlCommandRendererTest, GradientRunsFromCornerColourToCornerColour) {
    // Halfway between kRed and kBlue, channel by channel: (220 + 20) / 2 = 120, (30 + 40) / 2 = 35
    // and (40 + 230) / 2 = 135. It must be worked out again if either colour changes.
    const Color4B mid(120, 35, 135, 255);
    struct Case {
        const char* name;
        AffineTransform transform;
        std::array<Color4B, 4> colors;  // bottom-left, bottom-right, top-right, top-left
        Vec2 redAt;
        Vec2 blueAt;
    };
    const float w = kWidth;
    const float h = kHeight;
    const Case cases[] = {
        {"left to right", AffineTransform::IDENTITY, {kRed, kBlue, kBlue, kRed}, {0.5f, 50}, {w - 0.5f, 50}},
        {"bottom to top", AffineTransform::IDENTITY, {kRed, kRed, kBlue, kBlue}, {60, 0.5f}, {60, h - 0.5f}},
        // Drawn as a quarter-turned 100 × 120 quad: left to right in its own space, top to bottom on screen.
        {"turned", AffineTransform::translation(0, h).concat(AffineTransform::rotationClockwise(90)),
         {kRed, kBlue, kBlue, kRed}, {60, h - 0.5f}, {60, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The turned quad swaps its sides to 100 × 120. Turning it clockwise about its lower-left
        // corner puts it below the x axis, from y = -100 to 0, and the shift by h lifts it to fill
        // the canvas exactly.
        const Size size = std::string(c.name) == "turned" ? Size(h, w) : Size(w, h);
        CommandList commands;
        commands.add(GradientQuadCommand{size, c.transform, c.colors});
        canvas_.render(commands, kWorldToPixels);
        // Half a pixel in from the edge the ramp has already moved by up to one step, 200 × 0.5 /
        // 100 = 1, so the tolerance is wider than for flat colours.
        EXPECT_TRUE(near(at(canvas_, c.redAt.x, c.redAt.y), kRed, 6));
        EXPECT_TRUE(near(at(canvas_, c.blueAt.x, c.blueAt.y), kBlue, 6));
        EXPECT_TRUE(near(at(canvas_, w / 2, h / 2), mid, 8));
    }
}

// Source rectangles are in texels and the tint multiplies. White times blue is blue, but green
// times blue is black, so any of the left half showing in the first quad would fail its probes
// near two opposite corners.
TEST_F(SdlCommandRendererTest, TexturedQuadShowsItsSourceRectangleTinted) {
    const TexturePtr texture = makeImage("halves.png", 8, 4, Color4B(0, 255, 0, 255), Color4B(255, 255, 255, 255));
    CommandList commands;
    // The right (white) half only, tinted blue, stretched over 40 × 40.
    commands.add(TexturedQuadCommand{texture, Rect(4, 0, 4, 4), Size(40, 40), AffineTransform::translation(10, 10),
                                     Color4B(0, 0, 255, 255)});
    // The whole image, untinted, at half opacity.
    commands.add(TexturedQuadCommand{texture, Rect(0, 0, 8, 4), Size(40, 20), AffineTransform::translation(60, 10),
                                     Color4B(255, 255, 255, 128)});
    canvas_.render(commands, kWorldToPixels);
    EXPECT_TRUE(near(at(canvas_, 12, 12), Color4B(0, 0, 255, 255)));
    EXPECT_TRUE(near(at(canvas_, 48, 48), Color4B(0, 0, 255, 255)));
    // x = 65 lies in the green half of the second quad, which spans 60 to 80, and x = 95 in the
    // white half up to 100. Opacity 128 over black halves both.
    EXPECT_TRUE(near(at(canvas_, 65, 20), Color4B(0, 128, 0, 255), 4));
    EXPECT_TRUE(near(at(canvas_, 95, 20), Color4B(128, 128, 128, 255), 4));
}

TEST_F(SdlCommandRendererTest, TurnedAndMirroredImagesKeepTheirOrientation) {
    // Left half green, top right blue, bottom right white; drawn 40 × 40 about the centre (60, 50),
    // so each quarter turn and each mirroring puts the colours in different places.
    const Color4B green(0, 255, 0, 255);
    const Color4B blue(0, 0, 255, 255);
    const Color4B white(255, 255, 255, 255);
    // Rows count downwards, so y < 4 is the top of the image. Having three colours, with blue and
    // white on the same side, is what tells a mirroring from a half turn.
    const TexturePtr texture =
        makeImage("quarters.png", 8, 8, [&](int x, int y) { return x < 4 ? green : y < 4 ? blue : white; });
    struct Case {
        const char* name;
        AffineTransform turn;
        Vec2 greenAt;
        Vec2 blueAt;
        Vec2 whiteAt;
    };
    // Probes lie 10 points from the centre. Turned 90 clockwise, an offset (x, y) becomes (y, -x),
    // so blue at (+10, +10) moves to (+10, -10), the point (70, 40). The two shears of 0.01 shift
    // an edge 20 points from the centre by only 0.2 of a pixel.
    const Case cases[] = {
        {"upright", AffineTransform::IDENTITY, {50, 50}, {70, 60}, {70, 40}},
        {"90 clockwise", AffineTransform::rotationClockwise(90), {60, 60}, {70, 40}, {50, 40}},
        {"180", AffineTransform::rotationClockwise(180), {70, 50}, {50, 40}, {50, 60}},
        {"270 clockwise", AffineTransform::rotationClockwise(270), {60, 40}, {50, 60}, {70, 60}},
        {"mirrored", AffineTransform::scaling(-1, 1), {70, 50}, {50, 60}, {50, 40}},
        // Too far from a rectangle to be copied as one, too near for its corners to stay apart on
        // whole pixels.
        {"mirrored, sheared by a fraction of a pixel", AffineTransform{-1, 0, 0.01f, 1, 0, 0}, {70, 50}, {50, 60},
         {50, 40}},
        {"180, sheared by a fraction of a pixel", AffineTransform{-1, 0, 0.01f, -1, 0, 0}, {70, 50}, {50, 40},
         {50, 60}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandList commands;
        commands.add(TexturedQuadCommand{texture, Rect(0, 0, 8, 8), Size(40, 40), about(Vec2(60, 50), c.turn, 40, 40),
                                         Color4B::WHITE});
        canvas_.render(commands, kWorldToPixels);
        EXPECT_TRUE(near(at(canvas_, c.greenAt.x, c.greenAt.y), green));
        EXPECT_TRUE(near(at(canvas_, c.blueAt.x, c.blueAt.y), blue));
        EXPECT_TRUE(near(at(canvas_, c.whiteAt.x, c.whiteAt.y), white));
    }
}

TEST_F(SdlCommandRendererTest, LargeImagesShowEveryTexelInPlaceAlongBothDiagonals) {
    // Big enough to overflow the software renderer's texel arithmetic as two triangles. The colour
    // tells where a texel is: red grows to the right, green downwards.
    constexpr float kImageW = 1600;
    constexpr float kImageH = 800;
    // Takes places in texels, fractions included, so the image and the expected values come from
    // one formula. One step of red spans about 6.3 texels and one of green about 3.1, so with a
    // tolerance of 4 a shift of some 30 texels is caught either way.
    const auto texel = [&](float x, float y) {
        return Color4B(static_cast<std::uint8_t>(x * 255 / kImageW), static_cast<std::uint8_t>(y * 255 / kImageH), 60,
                       255);
    };
    // Each texel gets the colour of its centre, hence the added halves.
    const TexturePtr texture = makeImage("large.png", static_cast<int>(kImageW), static_cast<int>(kImageH),
                                          [&](int x, int y) { return texel(x + 0.5f, y + 0.5f); });
    // Room for every placement at the larger scale: the diagonal of about 1789 grows to 2326 at
    // 1.3, and the sheared image is (1600 + 0.3 × 800) × 1.3 = 2392 wide. A larger scale or image
    // needs a larger canvas, or probes fall outside it.
    constexpr int kSide = 2400;
    SoftwareCanvas canvas(kSide, kSide);
    const AffineTransform worldToPixels{1, 0, 0, -1, 0, static_cast<float>(kSide)};
    for (const float scale : {1.0f, 1.3f}) {
        for (const Placement& placement : kPlacements) {
            SCOPED_TRACE(std::string(placement.name) + " at scale " + std::to_string(scale));
            const AffineTransform transform =
                about(Vec2(kSide / 2.0f, kSide / 2.0f), placement.turn.concat(AffineTransform::scaling(scale, scale)),
                      kImageW, kImageH);
            CommandList commands;
            commands.add(TexturedQuadCommand{texture, Rect(0, 0, kImageW, kImageH), Size(kImageW, kImageH), transform,
                                             Color4B::WHITE});
            canvas.render(commands, worldToPixels);
            // Up to 126 points can fail for one placement. They are counted, and only the first is
            // described in a single message.
            int wrong = 0;
            ::testing::AssertionResult first = ::testing::AssertionSuccess();
            // Steps 0 and 64 are left out because they are the very corners, where the pixel may
            // already lie outside the image.
            for (int step = 1; step < 64; ++step) {
                const float t = static_cast<float>(step) / 64.0f;
                // One point on each diagonal. A quad split into two triangles has its seam along
                // one of them, so both the seam and the middle of each triangle get probed,
                // whichever way it is split.
                for (const Vec2& q : {Vec2(t * kImageW, t * kImageH), Vec2(t * kImageW, (1 - t) * kImageH)}) {
                    // The point goes from quad space to the world and on to pixels, the way the
                    // renderer must place it, so the same formula serves every turn and scale.
                    const Vec2 p = worldToPixels.apply(transform.apply(q));
                    // Quad space has y up; the image's rows go down.
                    auto result = near(canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y)),
                                       texel(q.x, kImageH - q.y), 4);
                    // The increment runs only when the point is wrong, because && stops early, and
                    // its old value 0 picks out the first failure.
                    if (!result && wrong++ == 0) {
                        first = result << " at texel (" << q.x << ", " << kImageH - q.y << ")";
                    }
                }
            }
            EXPECT_EQ(wrong, 0) << first.message();
        }
    }
}

TEST_F(SdlCommandRendererTest, TintAndOpacityHoldHoweverTheImageLies) {
    const TexturePtr texture = makeImage("white.png", 8, 8, Color4B::WHITE, Color4B::WHITE);
    for (const Placement& placement : kPlacements) {
        SCOPED_TRACE(placement.name);
        CommandList commands;
        // Turned by any angle, a 30 × 30 quad reaches at most 21.2 from its centre, so the quads
        // about x = 30 and x = 90 never overlap and each probe sees one image. White tinted blue
        // at opacity 128 over black gives (0, 0, 128).
        commands.add(TexturedQuadCommand{texture, Rect(0, 0, 8, 8), Size(30, 30),
                                         about(Vec2(30, 50), placement.turn, 30, 30), Color4B(0, 0, 255, 128)});
        // The same image again, untinted: the tint before does not stay on it.
        commands.add(TexturedQuadCommand{texture, Rect(0, 0, 8, 8), Size(30, 30),
                                         about(Vec2(90, 50), placement.turn, 30, 30), Color4B::WHITE});
        canvas_.render(commands, kWorldToPixels);
        EXPECT_TRUE(near(at(canvas_, 30, 50), Color4B(0, 0, 128, 255), 4));
        EXPECT_TRUE(near(at(canvas_, 90, 50), Color4B::WHITE));
    }
}

TEST_F(SdlCommandRendererTest, AbuttingQuadsAtFractionalPlacesCoverThePixelsTheirCentresFallIn) {
    // Two half-opaque squares side by side from x = 10.3 to 31.7 cover pixels 10 to 31 once each:
    // a pixel drawn twice would be brighter, one missed black. Images by quarter turns, solid quads
    // and gradients alike, so that they line up with each other.
    const TexturePtr texture = makeImage("white.png", 8, 8, Color4B::WHITE, Color4B::WHITE);
    // The first square ends and the second begins at 10.3 + 10.7 = 21. A pixel belongs to a square
    // when its centre does: 10.5 and 31.5 are inside the pair, 9.5 and 32.5 are not.
    constexpr float kSide = 10.7f;
    const Color4B half(255, 255, 255, 128);
    struct Kind {
        const char* name;
        std::function<DrawCommand(const AffineTransform&)> make;
    };
    const Kind kinds[] = {
        {"image", [&](const AffineTransform& transform) -> DrawCommand {
             return TexturedQuadCommand{texture, Rect(0, 0, 8, 8), Size(kSide, kSide), transform, half};
         }},
        {"solid", [&](const AffineTransform& transform) -> DrawCommand {
             return SolidQuadCommand{Size(kSide, kSide), transform, half};
         }},
        {"gradient", [&](const AffineTransform& transform) -> DrawCommand {
             return GradientQuadCommand{Size(kSide, kSide), transform, {half, half, half, half}};
         }},
    };
    // The cosine of 90 degrees comes out as a tiny number, not exactly 0, so comparing with 0
    // would drop the quarter turns from the test.
    const auto zero = [](float v) { return std::abs(v) < 1e-6f; };
    for (const Placement& placement : kPlacements) {
        const AffineTransform& t = placement.turn;
        // Kept are placements with b and c zero (upright, mirrored, 180) or with a and d zero (the
        // quarter turns). The 30 degree turn and the shear have neither.
        if (!(zero(t.b) && zero(t.c)) && !(zero(t.a) && zero(t.d))) {
            continue;  // only quarter turns keep to whole pixels
        }
        for (const Kind& kind : kinds) {
            SCOPED_TRACE(std::string(placement.name) + " " + kind.name);
            CommandList commands;
            for (const float left : {10.3f, 10.3f + kSide}) {
                commands.add(kind.make(about(Vec2(left + kSide / 2, 45.2f), t, kSide, kSide)));
            }
            canvas_.render(commands, kWorldToPixels);
            // Row 54 holds the world heights 45 to 46. The squares span 39.85 to 50.55, so the row
            // runs well inside them and only the left and right edges are put to the test.
            const int row = kHeight - 46;
            for (int x = 10; x <= 31; ++x) {
                // Once covered gives 128. Covered twice it would be about 192, as the second layer
                // fills half of what is left up to 255.
                EXPECT_TRUE(near(canvas_.pixel(x, row), Color4B(128, 128, 128, 255))) << "pixel " << x;
            }
            EXPECT_TRUE(near(canvas_.pixel(9, row), kBlack));
            EXPECT_TRUE(near(canvas_.pixel(32, row), kBlack));
        }
    }
}

TEST_F(SdlCommandRendererTest, TextLinesAreDrawnInsideTheirMeasuredBoxes) {
    if (!fs::exists(kRoboto)) {
        GTEST_SKIP() << "Roboto is not installed";
    }
    auto layout = std::make_shared<TextLayout>();
    layout->fontPath = kRoboto;
    layout->pointSize = 20;
    layout->pixelSize = 20;
    layout->lineHeight = 24;
    layout->contentSize = Size(80, 48);
    // Boxes are relative to the text's lower-left corner with y up, so the first line has the
    // higher box. Moved by (20, 30), "Hello" lies at y 54 to 78 and "World" at 30 to 54, which are
    // the limits used in the count below.
    layout->lines = {{"Hello", Rect(0, 24, 50, 24)}, {"World", Rect(0, 0, 56, 24)}};
    CommandList commands;
    commands.add(TextCommand{layout, AffineTransform::translation(20, 30), Color4B(255, 200, 0, 255), std::nullopt});
    canvas_.render(commands, kWorldToPixels);

    // Count lit pixels per line box and outside both.
    int lit[2] = {0, 0};
    int stray = 0;
    Color4B brightest = kBlack;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const Color4B p = canvas_.pixel(x, y);
            // Leaves out the black background and the faintest rims of the smoothed letters, which
            // say little about where a line was drawn.
            if (p.r + p.g + p.b < 60) {
                continue;
            }
            // The text colour has full red, so the pixel with the most red is one that a letter
            // covers completely. It is the one to compare with the wanted colour, as rim pixels
            // are darker.
            if (p.r > brightest.r) brightest = p;
            // Turns the pixel's centre back into world points: row 22 is at 100 - 22 - 0.5 = 77.5,
            // inside the upper box. Centres end in .5, so none falls on y = 54, where the two
            // boxes meet.
            const float wx = x + 0.5f;
            const float wy = kHeight - y - 0.5f;
            if (wx >= 20 && wx <= 70 && wy >= 54 && wy <= 78) {
                ++lit[0];
            } else if (wx >= 20 && wx <= 76 && wy >= 30 && wy <= 54) {
                ++lit[1];
            } else {
                ++stray;
            }
        }
    }
    EXPECT_GT(lit[0], 40);
    EXPECT_GT(lit[1], 40);
    // Not one lit pixel may leave the boxes, which the layout relies on when it measures text.
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(near(brightest, Color4B(255, 200, 0, 255), 10));
}

TEST_F(SdlCommandRendererTest, ImagesAreReleasedWhenNoSpriteHoldsThemAndTextWhenUndrawn) {
    TexturePtr texture = makeImage("once.png", 4, 4, kRed, kRed);
    {
        // The inner block ends the list before texture.reset(), so no command can still hold the
        // image when its release is checked.
        CommandList commands;
        commands.add(TexturedQuadCommand{texture, Rect(0, 0, 4, 4), Size(4, 4), AffineTransform::IDENTITY, kBlack});
        canvas_.render(commands, kWorldToPixels);
    }
    EXPECT_EQ(canvas_.renderer().textures().size(), 1u);
    // A frame that does not draw the image still keeps its texture, because the test's own pointer
    // holds the image; being undrawn is not enough to release it.
    canvas_.render(CommandList(), kWorldToPixels);
    EXPECT_EQ(canvas_.renderer().textures().size(), 1u);
    texture.reset();
    // The check follows another render, which is when the renderer finds that the image has no
    // holder left.
    canvas_.render(CommandList(), kWorldToPixels);
    EXPECT_EQ(canvas_.renderer().textures().size(), 0u);
}

TEST_F(SdlCommandRendererTest, ALargeImageDrawnUnchangedIsScaledOnceAndLooksTheSame) {
    // Texels that tell neighbours apart, some of them see-through, over a backdrop: the copy must
    // blend, tint and place them as scaling them every frame does.
    const TexturePtr texture = makeImage("soft.png", 50, 40, [](int x, int y) {
        // The largest values are 5 × 49 = 245 and 6 × 39 = 234, so they fit a byte without
        // wrapping and each row and column has a colour of its own. Columns 0 to 9 are the
        // see-through ones.
        return Color4B(static_cast<std::uint8_t>(5 * x), static_cast<std::uint8_t>(6 * y), 90,
                       static_cast<std::uint8_t>(x < 10 ? 120 : 255));
    });
    // Takes all 12,000 pixels, so the comparison below also covers the quad's edges and the
    // backdrop around it.
    const auto picture = [](const SoftwareCanvas& canvas) {
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                pixels.push_back(canvas.pixel(x, y));
            }
        }
        return pixels;
    };
    struct Case {
        const char* name;
        Vec2 at;  // lower-left corner in world points
    };
    // Inside the canvas, and cut by its left and top edges.
    const Case cases[] = {{"inside", {5, 5}}, {"cut", {-30, 20}}};
    // At (5, 5) the 110 × 90 quad ends at (115, 95), inside the canvas. At (-30, 20) it runs from
    // x = -30 to 80 and up to y = 110, past the left edge and the top at 100.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandList commands;
        commands.add(solid(0, 0, kWidth, kHeight, kBlue));
        commands.add(TexturedQuadCommand{texture, Rect(0, 0, 50, 40), Size(110, 90),
                                         AffineTransform::translation(c.at.x, c.at.y), Color4B(255, 220, 200, 230)});
        canvas_.render(commands, kWorldToPixels);
        // The first frame is scaled directly and serves as the reference. It works in the second
        // case too, because the empty frame at the end of the first has dropped the copy.
        const std::vector<Color4B> scaledEachTime = picture(canvas_);
        EXPECT_EQ(canvas_.renderer().scaledCopies().size(), 0u) << "drawn once, not copied yet";
        // Two rounds for two paths: the first makes the copy and draws from it, the second finds
        // it already there. The count must stay at 1, not grow with each frame.
        for (int frame = 0; frame < 2; ++frame) {
            canvas_.render(commands, kWorldToPixels);
            EXPECT_EQ(canvas_.renderer().scaledCopies().size(), 1u);
            // The pictures must be equal to the last step, with no tolerance. EXPECT_TRUE on the
            // comparison keeps a failure from printing thousands of colours.
            EXPECT_TRUE(picture(canvas_) == scaledEachTime) << "frame " << frame;
        }
        // A frame without it lets the copy go.
        canvas_.render(CommandList(), kWorldToPixels);
        EXPECT_EQ(canvas_.renderer().scaledCopies().size(), 0u);
    }
}

TEST_F(SdlCommandRendererTest, ImagesNotDecodedYetAndUnreadableFontsDrawNothingAndFontsAreLoggedOnce) {
    // The log is shared by the whole process; emptying it makes the count at the end belong to
    // this test alone.
    Log::clear();
    // Still loading, and failed: the texture cache reports failed decodes, the renderer draws neither.
    auto loading = std::make_shared<Texture>("loading.png", (dir_ / "loading.png").string(), 4, 4);
    auto failed = std::make_shared<Texture>("failed.png", (dir_ / "failed.png").string(), 4, 4);
    // Moves only this texture to the failed state. The other stays as its constructor left it, so
    // both ways of having no pixels are drawn.
    failed->fail();
    auto layout = std::make_shared<TextLayout>();
    // Nothing ever creates this file, so opening the font fails in every frame.
    layout->fontPath = (dir_ / "nofont.ttf").string();
    layout->pixelSize = 12;
    layout->lines = {{"x", Rect(0, 0, 10, 10)}};
    CommandList commands;
    commands.add(TexturedQuadCommand{loading, Rect(0, 0, 4, 4), Size(40, 40), AffineTransform::IDENTITY, kRed});
    commands.add(TexturedQuadCommand{failed, Rect(0, 0, 4, 4), Size(40, 40), AffineTransform::translation(50, 0), kRed});
    commands.add(TextCommand{layout, AffineTransform::IDENTITY, kRed, std::nullopt});
    // Three frames with the same missing font must leave one line in the log; a renderer that
    // logged each attempt would leave three.
    for (int frame = 0; frame < 3; ++frame) {
        canvas_.render(commands, kWorldToPixels);
    }
    EXPECT_TRUE(near(at(canvas_, 5, 5), kBlack));
    EXPECT_TRUE(near(at(canvas_, 55, 5), kBlack));
    // No texture may be made for an image without pixels, as one cached now could stand in the way
    // once the image is ready.
    EXPECT_EQ(canvas_.renderer().textures().size(), 0u);
    // The one line is the font's. The two images must add none from the renderer.
    EXPECT_EQ(Log::lines().size(), 1u);
}

}  // namespace
}  // namespace engine
