// Gradient corners follow the direction vector; the node's opacity and colour tint the result.
#include "engine/scene/LayerGradient.h"

#include "EngineTestFixture.h"
#include "engine/render/CommandList.h"

namespace engine {
namespace {

using LayerGradientTest = fixtures::EngineTest;

// The end colour is also fully transparent, so the corner checks cover alpha as well as the colour
// channels. Halfway, 255 / 2 = 127.5 is expected as 128.
const Color4B kStart(255, 0, 0, 255);
const Color4B kEnd(0, 0, 255, 0);
const Color4B kMiddle(128, 0, 128, 128);

TEST_F(LayerGradientTest, CornersTakeTheColourOfTheirPlaceAlongTheVector) {
    // Corner order: bottom-left, bottom-right, top-right, top-left.
    const struct {
        const char* name;
        Vec2 vector;
        std::array<Color4B, 4> corners;
    } cases[] = {
        {"DownwardsByDefault", {0.0f, 0.0f}, {kEnd, kEnd, kStart, kStart}},
        {"LeftToRight", {1.0f, 0.0f}, {kStart, kEnd, kEnd, kStart}},
        {"Diagonal", {1.0f, 1.0f}, {kStart, kMiddle, kEnd, kMiddle}},
    };
    // The zero vector stands for straight down, giving the top corners the start colour. On the
    // diagonal, bottom-left is at 0, top-right at 1, and the other two corners lie halfway.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LayerGradient* layer = LayerGradient::create(kStart, kEnd, c.vector);
        EXPECT_EQ(layer->getCornerColors(), c.corners);
    }
}

TEST_F(LayerGradientTest, DrawingAppliesTheDisplayedOpacity) {
    // Opaque at both ends, unlike kEnd, whose alpha of 0 would stay 0 at any opacity. No size is
    // given, so the layer fills the visible area.
    LayerGradient* layer = LayerGradient::create(kStart, Color4B(0, 0, 255, 255));
    layer->setOpacity(51);
    scene()->addChild(layer);
    director()->drawFrame(0.016f);
    const auto& gradient = std::get<GradientQuadCommand>(director()->getCommandList().commands()[0]);
    EXPECT_EQ(gradient.colors[3], Color4B(255, 0, 0, 51));
    EXPECT_EQ(gradient.colors[0], Color4B(0, 0, 255, 51));
    EXPECT_EQ(gradient.size, director()->getVisibleSize());
}

}  // namespace
}  // namespace engine
