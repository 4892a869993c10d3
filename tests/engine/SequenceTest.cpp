// Exact durations, leftover hand-over and call order of action sequences under uneven frame steps.
#include "engine/actions/Sequence.h"

#include <string>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveBy.h"
#include "engine/actions/Spawn.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {

// Steps the director through chosen frame times and checks when each part of a sequence takes
// effect. A test attaches a node to the running scene, starts a sequence on it, and reads
// positions, call counts or the number of running actions between frames. Ends are pinned down
// from both sides: the steps first stop 0.1 ms short of the due time, and a further 0.2 ms then
// crosses it. A part that ends within a frame must hand the unused time to the next.
class SequenceTest : public fixtures::EngineTest {
protected:
    Node* addNode() {
        Node* node = Node::create();
        scene()->addChild(node);
        return node;
    }
};

struct StepCase {
    const char* name;
    std::vector<float> steps;
};

// The last step is cut to 7.9 ms so that this case reaches the same total as the others.
std::vector<float> sixtyHertzTo5999() {
    std::vector<float> steps(37, 0.016f);  // 0.592
    steps.push_back(0.0079f);
    return steps;
}

// Every case adds up to 0.5999 s: 0.1 ms short of the end.
const StepCase kUnevenSteps[] = {
    {"SixtyHertz", sixtyHertzTo5999()},
    {"OneLongFrame", {0.5999f}},
    {"LongThenTiny", {0.5f, 0.0001f, 0.0998f}},
    {"TinyThenLong", {0.0001f, 0.0001f, 0.5997f}},
    {"Mixed", {0.016f, 0.5f, 0.0001f, 0.033f, 0.0407f, 0.0101f}},
};

TEST_F(SequenceTest, TwoDelaysEndAfterTheirSumWhateverTheSteps) {
    for (const StepCase& c : kUnevenSteps) {
        SCOPED_TRACE(c.name);
        // Each case gets its own node, removed again at the end of the loop, so no action from one
        // case runs in the next.
        Node* node = addNode();
        int calls = 0;
        node->runAction(Sequence::create(DelayTime::create(0.3f), DelayTime::create(0.3f),
                                         CallFunc::create([&calls] { ++calls; })));
        for (float dt : c.steps) {
            director()->drawFrame(dt);
        }
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
        // Moves the total from 0.5999 to 0.6001 s, past the 0.6 s of the two delays. The call runs
        // and the sequence is dropped in this same frame.
        director()->drawFrame(0.0002f);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
        node->removeFromParent();
    }
}

TEST_F(SequenceTest, LeftoverOfAFinishedStepCarriesIntoTheNext) {
    Node* node = addNode();
    node->runAction(Sequence::create(DelayTime::create(0.25f), MoveBy::create(1.0f, Vec2(100.0f, 0.0f))));
    // 0.5 s: 0.25 for the delay, 0.25 of the move.
    run({0.5f});
    EXPECT_FLOAT_EQ(node->getPositionX(), 25.0f);
    // These add the missing 0.75 s of the move. The frame of zero length in the middle must change
    // nothing.
    run({0.125f, 0.0f, 0.625f});
    EXPECT_FLOAT_EQ(node->getPositionX(), 100.0f);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, CallsRunInOrderInTheFrameTheirTimeIsReached) {
    Node* node = addNode();
    std::vector<std::string> log;
    // The text is captured by value because the callback runs long after mark has returned; the
    // log is shared by reference.
    const auto mark = [&log](std::string what) { return CallFunc::create([&log, what] { log.push_back(what); }); };
    node->runAction(Sequence::create(mark("a"), DelayTime::create(0.1f), mark("b"), mark("c"), DelayTime::create(0.2f),
                                     mark("d")));
    // A call at the front is due at time zero, so even a frame without length runs it.
    run({0.0f});
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    run({0.0999f});
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    // One long frame reaches b, c and d together, in order.
    run({0.5f});
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c", "d"}));
}

TEST_F(SequenceTest, ACallThatStopsItsOwnSequenceEndsItSafely) {
    Node* node = addNode();
    int after = 0;
    // The callback stops the very sequence that is calling it, so the sequence must outlive the
    // call and then go no further. The second call takes no time and would otherwise follow in the
    // same frame.
    node->runAction(Sequence::create(CallFunc::create([node] { node->stopAllActions(); }),
                                     CallFunc::create([&after] { ++after; })));
    run({0.1f, 0.1f});
    EXPECT_EQ(after, 0);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SequenceTest, SpawnEndsWithItsLongestPartAndPassesOnTheRest) {
    Node* node = addNode();
    int calls = 0;
    node->runAction(Sequence::create(Spawn::create(DelayTime::create(0.2f), MoveBy::create(0.5f, Vec2(0.0f, 50.0f))),
                                     MoveBy::create(1.0f, Vec2(10.0f, 0.0f)),
                                     CallFunc::create([&calls] { ++calls; })));
    run({0.3f});
    // 0.3 of the 0.5 s move gives 30 of 50 points. The shorter delay ended at 0.2 without ending
    // the spawn.
    EXPECT_FLOAT_EQ(node->getPositionY(), 30.0f);
    // 0.3 more: the spawn ends at 0.5, 0.1 goes to the second move.
    run({0.3f});
    EXPECT_FLOAT_EQ(node->getPositionY(), 50.0f);
    // 0.1 s of a one-second move over 10 points.
    EXPECT_FLOAT_EQ(node->getPositionX(), 1.0f);
    // Brings the total to 1.4999 s, where the spawn and the second move together take 1.5.
    run({0.8999f});
    EXPECT_EQ(calls, 0);
    run({0.0002f});
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
