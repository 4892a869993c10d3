// Clipping nodes bracket their children with scissor commands in world space, nesting by intersection.
#include "engine/scene/ClippingRectangleNode.h"

#include "EngineTestFixture.h"
#include "engine/render/CommandList.h"
#include "engine/scene/LayerColor.h"

namespace engine {
namespace {

using ClippingRectangleNodeTest = fixtures::EngineTest;

// Draws two nested clips under a scaled and shifted holder, then reads the frame's command list
// back. The expected stream is push, push, quad, pop, pop, with no scissor left active at the end.
TEST_F(ClippingRectangleNodeTest, NestedClipsIntersectAndPopInOrder) {
    Node* holder = Node::create();
    holder->setScale(2.0f);
    holder->setPosition(10.0f, 10.0f);
    scene()->addChild(holder);
    ClippingRectangleNode* outer = ClippingRectangleNode::create(Rect(0.0f, 0.0f, 100.0f, 50.0f));
    holder->addChild(outer);
    ClippingRectangleNode* inner = ClippingRectangleNode::create(Rect(50.0f, 25.0f, 100.0f, 100.0f));
    outer->addChild(inner);
    inner->addChild(LayerColor::create(Color4B::WHITE, 10.0f, 10.0f));

    director()->drawFrame(0.016f);
    const auto& commands = director()->getCommandList().commands();
    ASSERT_EQ(commands.size(), 5u);
    ASSERT_TRUE(std::holds_alternative<ScissorPushCommand>(commands[0]));
    // The holder maps a local point p to 10 + 2p, so the 100 by 50 clip at the origin becomes 200
    // by 100 at (10, 10).
    EXPECT_EQ(std::get<ScissorPushCommand>(commands[0]).rect, Rect(10.0f, 10.0f, 200.0f, 100.0f));
    ASSERT_TRUE(std::holds_alternative<ScissorPushCommand>(commands[1]));
    // Alone, inner would start at (110, 60) and measure 200 by 200. Outer ends at (210, 110),
    // which leaves 100 by 50.
    EXPECT_EQ(std::get<ScissorPushCommand>(commands[1]).rect, Rect(110.0f, 60.0f, 100.0f, 50.0f));
    EXPECT_TRUE(std::holds_alternative<SolidQuadCommand>(commands[2]));
    EXPECT_TRUE(std::holds_alternative<ScissorPopCommand>(commands[3]));
    EXPECT_TRUE(std::holds_alternative<ScissorPopCommand>(commands[4]));
    EXPECT_FALSE(director()->getCommandList().currentScissor().has_value());

    // A disabled clip pushes nothing, so inner's push moves to the front and keeps its full size.
    outer->setClippingEnabled(false);
    director()->drawFrame(0.016f);
    EXPECT_EQ(std::get<ScissorPushCommand>(director()->getCommandList().commands()[0]).rect,
              Rect(110.0f, 60.0f, 200.0f, 200.0f));
}

}  // namespace
}  // namespace engine
