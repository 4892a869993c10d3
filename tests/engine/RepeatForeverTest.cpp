// Endless and counted repetition keep exact time across iterations.
#include "engine/actions/RepeatForever.h"

#include "EngineTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/RotateBy.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using RepeatForeverTest = fixtures::EngineTest;

TEST_F(RepeatForeverTest, IterationsFollowEachOtherWithoutLosingTime) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.25f), CallFunc::create([&ticks] { ++ticks; }))));
    // 1.0 s in uneven steps is exactly four periods; one long step may cover several.
    run({0.1f, 0.6f, 0.0625f, 0.2375f - 0.0001f});
    // The steps add up to 0.9999 s, so the ticks at 0.25, 0.50 and 0.75 have happened and the
    // fourth has not. The 0.6 step alone runs from 0.1 to 0.7 and covers two of them.
    EXPECT_EQ(ticks, 3);
    run({0.0002f});
    EXPECT_EQ(ticks, 4);
    // Goes from 1.0001 to 2.0001 in one frame, which has to deliver ticks five to eight.
    run({1.0f});
    EXPECT_EQ(ticks, 8);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(RepeatForeverTest, RotationKeepsItsRateOverManyFrames) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->runAction(RepeatForever::create(RotateBy::create(1.0f, 40.0f)));
    runFrames(150, 1.0f / 60.0f);
    // 150 frames of 1/60 s make 2.5 s, and at 40 degrees per second that is 100. Time lost at
    // either of the two restarts would show here.
    EXPECT_NEAR(node->getRotation(), 100.0f, 1e-3f);
}

TEST_F(RepeatForeverTest, RepeatRunsItsCountThenEnds) {
    Node* node = Node::create();
    scene()->addChild(node);
    node->setOpacity(255);
    int ends = 0;
    // One pass takes 1.4 s, so two take 2.8 s, and the call after them marks the end.
    node->runAction(Sequence::create(
        Repeat::create(Sequence::create(FadeTo::create(0.7f, 76), FadeTo::create(0.7f, 255)), 2),
        CallFunc::create([&ends] { ++ends; })));
    run({0.7f});
    EXPECT_EQ(node->getOpacity(), 76);
    // Reaches 2.1 s and then 2.7999 s, just short of the end; the next step passes it.
    run({1.4f, 0.6999f});
    EXPECT_EQ(ends, 0);
    run({0.0002f});
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(node->getOpacity(), 255);
}

}  // namespace
}  // namespace engine
