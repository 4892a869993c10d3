// Tags, stopping, and changes to the action lists made while actions step.
#include "engine/actions/ActionManager.h"

#include "EngineTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

using ActionManagerTest = fixtures::EngineTest;

// Steps actions frame by frame on nodes in a scene and checks which are still running and what
// they have done to their node. A tag picks out one action among several on the same node, and
// stopping it must leave the others in progress: half a second into the scaling from 1 to 2 the
// scale is 1.5.
TEST_F(ActionManagerTest, StopByTagStopsOnlyTheTaggedAction) {
    Node* node = Node::create();
    scene()->addChild(node);
    Action* lock = node->runAction(DelayTime::create(0.3f));
    lock->setTag(100099);
    node->runAction(ScaleTo::create(1.0f, 2.0f));
    EXPECT_EQ(node->getActionByTag(100099), lock);
    node->stopActionByTag(100099);
    EXPECT_EQ(node->getActionByTag(100099), nullptr);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    run({0.5f});
    EXPECT_FLOAT_EQ(node->getScale(), 1.5f);
}

TEST_F(ActionManagerTest, AnActionMayRemoveItsTargetFromTheTree) {
    // The RefPtr keeps the node alive once RemoveSelf has taken it out of the tree; the checks
    // after that still read it.
    RefPtr<Node> node = Node::create();
    scene()->addChild(node.get());
    int later = 0;
    node->runAction(Sequence::create(FadeOut::create(0.2f), RemoveSelf::create(),
                                     CallFunc::create([&later] { ++later; })));
    run({0.1f});
    // Half of the fade leaves 127.5 of 255, which rounds to 128.
    EXPECT_EQ(node->getOpacity(), 128);
    run({0.1f});
    EXPECT_EQ(node->getParent(), nullptr);
    EXPECT_EQ(node->getOpacity(), 0);
    EXPECT_EQ(later, 0);  // removal with cleanup stopped the rest of the sequence
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionManagerTest, ActionsStartedByAnotherActionStepFromTheNextFrame) {
    Node* a = Node::create();
    Node* b = Node::create();
    scene()->addChild(a);
    scene()->addChild(b);
    // The callback starts an action on its own node and on one added later. Neither may use up the
    // current frame, so both scales stay at 1 and reach 2 only after the next half second.
    a->runAction(CallFunc::create([b, a] {
        b->runAction(ScaleTo::create(1.0f, 3.0f));
        a->runAction(ScaleTo::create(1.0f, 3.0f));
    }));
    run({0.5f});
    EXPECT_FLOAT_EQ(a->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(b->getScale(), 1.0f);
    run({0.5f});
    EXPECT_FLOAT_EQ(a->getScale(), 2.0f);
    EXPECT_FLOAT_EQ(b->getScale(), 2.0f);
}

TEST_F(ActionManagerTest, RunningAnActionTwiceIsRefused) {
    Node* node = Node::create();
    scene()->addChild(node);
    Action* delay = node->runAction(DelayTime::create(1.0f));
    // The second start leaves the list as it was and writes one line to the log.
    node->runAction(delay);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(Log::lines().size(), 1u);
}

}  // namespace
}  // namespace engine
