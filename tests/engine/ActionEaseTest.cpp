// Easing wrappers reshape progress but keep the wrapped action's duration and end state.
#include "engine/actions/ActionEase.h"

#include "EngineTestFixture.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseOut.h"
#include "engine/actions/MoveBy.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using ActionEaseTest = fixtures::EngineTest;

TEST_F(ActionEaseTest, CurvesAtQuarterAndHalfTime) {
    const struct {
        const char* name;
        // The lambdas capture nothing, so they convert to plain function pointers and one loop can
        // serve all three wrappers.
        ActionInterval* (*make)(ActionInterval*);
        float atQuarter;
        float atHalf;
    } cases[] = {
        {"EaseIn", [](ActionInterval* a) -> ActionInterval* { return EaseIn::create(a, 2.0f); }, 6.25f, 25.0f},
        {"EaseOut", [](ActionInterval* a) -> ActionInterval* { return EaseOut::create(a, 2.0f); }, 50.0f, 70.7107f},
        {"EaseInOut", [](ActionInterval* a) -> ActionInterval* { return EaseInOut::create(a, 2.0f); }, 12.5f, 50.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::create();
        scene()->addChild(node);
        ActionInterval* eased = c.make(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
        EXPECT_DOUBLE_EQ(eased->getDuration(), 1.0);
        node->runAction(eased);
        run({0.25f});
        EXPECT_NEAR(node->getPositionX(), c.atQuarter, 1e-3f);
        run({0.25f});
        EXPECT_NEAR(node->getPositionX(), c.atHalf, 1e-3f);
        run({0.5f});
        EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
        // The wrapper must finish together with the move it wraps and leave the node's list.
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

}  // namespace
}  // namespace engine
