// When the desktop loop repaints and when it may sleep.
#include "engine/backends/sdl2/FramePacer.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/RefPtr.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "tests/engine/EngineTestFixture.h"

namespace engine {
namespace {

const AffineTransform kAt10 = AffineTransform::translation(10, 10);

// Builds a new list on each call, so two sample frames are equal by content and not because they
// are the same object.
CommandList sampleFrame() {
    CommandList commands;
    commands.add(SolidQuadCommand{Size(10, 10), kAt10, Color4B(1, 2, 3, 255)});
    commands.pushScissor(Rect(0, 0, 50, 50));
    commands.add(GradientQuadCommand{Size(5, 5), kAt10, {}});
    commands.popScissor();
    return commands;
}

TEST(FramePacerTest, OnlyFramesThatPaintSomethingNewCountAsChanged) {
    FramePacer pacer;
    // The first frame has no predecessor and counts as changed. invalidate() restores that state,
    // so an identical frame is painted once more. An empty list after a filled one is a change
    // too.
    EXPECT_TRUE(pacer.frameChanged(sampleFrame()));
    EXPECT_FALSE(pacer.frameChanged(sampleFrame()));
    pacer.invalidate();
    EXPECT_TRUE(pacer.frameChanged(sampleFrame()));
    EXPECT_FALSE(pacer.frameChanged(sampleFrame()));
    EXPECT_TRUE(pacer.frameChanged(CommandList()));
}

TEST(FramePacerTest, AnyVisibleDifferenceMakesADifferentPicture) {
    const auto texture = std::make_shared<Texture>("a.png", "/a.png", 4, 4);
    const auto layout = std::make_shared<TextLayout>();
    const SolidQuadCommand solid{Size(10, 10), kAt10, Color4B(1, 2, 3, 255)};
    const TexturedQuadCommand sprite{texture, Rect(0, 0, 4, 4), Size(4, 4), kAt10, Color4B::WHITE};
    const TextCommand text{layout, kAt10, Color4B::WHITE, std::nullopt};
    struct Case {
        const char* name;
        DrawCommand before;
        DrawCommand after;
    };
    auto moved = solid;
    moved.transform = AffineTransform::translation(11, 10);
    auto faded = solid;
    faded.color.a = 254;
    auto otherTexture = sprite;
    // Same name, path and size but another object: textures are told apart by identity, not by
    // their description. The two empty text layouts below differ in the same way.
    otherTexture.texture = std::make_shared<Texture>("a.png", "/a.png", 4, 4);
    auto otherRect = sprite;
    otherRect.sourceRect = Rect(1, 0, 3, 4);
    auto relaidText = text;
    relaidText.layout = std::make_shared<TextLayout>();
    auto shadowed = text;
    shadowed.shadow = TextShadow{Color4B::BLACK, Size(1, -1), 0};
    // The custom drawing pair is equal on its face yet has to differ, so a frame with custom
    // drawing is never taken for a repeat.
    const Case cases[] = {
        {"moved", solid, moved},
        {"faded", solid, faded},
        {"other texture", sprite, otherTexture},
        {"other source rect", sprite, otherRect},
        {"new text layout", text, relaidText},
        {"shadow added", text, shadowed},
        {"kind", solid, GradientQuadCommand{solid.size, solid.transform, {}}},
        {"clip", ScissorPushCommand{Rect(0, 0, 50, 50)}, ScissorPushCommand{Rect(0, 0, 50, 49)}},
        {"custom drawing", CustomCommand{}, CustomCommand{}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CommandList a;
        // Both lists start with the same sprite and are first shown to be equal, so the difference
        // found afterwards can only come from the last command.
        a.add(sprite);
        CommandList b = a;
        EXPECT_TRUE(FramePacer::samePicture(a, b));
        a.add(c.before);
        b.add(c.after);
        EXPECT_FALSE(FramePacer::samePicture(a, b));
    }
}

class FramePacerIdleTest : public fixtures::EngineTest {};

TEST_F(FramePacerIdleTest, IdleOnlyWhenTheLastFrameWasStillAndNothingIsPending) {
    Director& director = *Director::getInstance();
    FramePacer pacer;
    // The first frame counts as changed, so the pacer is not idle; the identical second one makes
    // it idle.
    pacer.frameChanged(sampleFrame());
    EXPECT_FALSE(pacer.isIdle(director));
    pacer.frameChanged(sampleFrame());
    EXPECT_TRUE(pacer.isIdle(director));

    RefPtr<Node> node(Node::create());
    // A callback due in two seconds already prevents idling, not just one that is due now.
    node->scheduleOnce([](float) {}, 2.0f, "flush");
    EXPECT_FALSE(pacer.isIdle(director));
    node->unschedule("flush");
    EXPECT_TRUE(pacer.isIdle(director));

    bool requestInFlight = true;
    // The flag is captured by reference, so the check is asked afresh at each isIdle() and
    // clearing the flag is enough to let the loop rest.
    pacer.addBusyCheck([&] { return requestInFlight; });
    EXPECT_FALSE(pacer.isIdle(director));
    requestInFlight = false;
    EXPECT_TRUE(pacer.isIdle(director));
}

}  // namespace
}  // namespace engine
