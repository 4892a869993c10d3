// Scene-graph behaviour of nodes: ownership, ordering, geometry, colour cascades, lifecycle, pausing.
#include "engine/scene/Node.h"

#include <algorithm>
#include <vector>

#include "EngineTestFixture.h"
#include "engine/actions/MoveBy.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"

namespace engine {
namespace {

// Counts its lifecycle calls and reports its destruction.
class ProbeNode : public Node {
public:
    // Returns an autoreleased node, so a caller that wants to keep it must retain it or give it a
    // parent. The flag is optional, but when given it must outlive the node, whose destructor
    // writes to it.
    static ProbeNode* create(bool* destroyed = nullptr) {
        auto* node = new ProbeNode(destroyed);
        node->autorelease();
        return node;
    }
    ~ProbeNode() override {
        if (destroyed_ != nullptr) {
            *destroyed_ = true;
        }
    }
    // Runs the base version first, so the node enters the scene normally and the counter merely
    // observes. onExit does the same.
    void onEnter() override {
        Node::onEnter();
        ++enters;
    }
    void onExit() override {
        Node::onExit();
        ++exits;
    }
    int enters = 0;
    int exits = 0;

private:
    explicit ProbeNode(bool* destroyed) : destroyed_(destroyed) {}
    // Borrowed from the test and may be null.
    bool* destroyed_;
};

using NodeTest = fixtures::EngineTest;

TEST_F(NodeTest, ARetainedNodeSurvivesRemovalFromItsParent) {
    bool keptDestroyed = false;
    bool droppedDestroyed = false;
    RefPtr<ProbeNode> kept = ProbeNode::create(&keptDestroyed);
    Node* dropped = ProbeNode::create(&droppedDestroyed);
    scene()->addChild(kept.get());
    scene()->addChild(dropped);
    // Carries out the release still pending from create(), so the counts now show real holders:
    // the scene and the RefPtr for one node, just the scene for the other. Without this, the
    // dropped node would outlive its removal and the check on its flag would fail.
    AutoreleasePool::getInstance().clear();

    kept->removeFromParent();
    dropped->removeFromParent();
    EXPECT_TRUE(droppedDestroyed);
    ASSERT_FALSE(keptDestroyed);
    EXPECT_EQ(kept->getParent(), nullptr);
    EXPECT_FALSE(kept->isRunning());
    // The scene has let go, which leaves the RefPtr as the one holder.
    EXPECT_EQ(kept->getReferenceCount(), 1u);

    scene()->addChild(kept.get());
    EXPECT_TRUE(kept->isRunning());
    // Added twice and removed once so far: coming back to the tree is a full new entry.
    EXPECT_EQ(kept->enters, 2);
    EXPECT_EQ(kept->exits, 1);

    // Gone with its last holder, while the flag it reports to still exists.
    kept->removeFromParent();
    kept.reset();
    EXPECT_TRUE(keptDestroyed);
}

TEST_F(NodeTest, ChildrenSortByZWithEqualZInArrivalOrder) {
    struct Add {
        int z;
        int tag;
    };
    // Tags number the nodes in order of arrival. Sorted by z, that gives 2 and 5 at -1, then 1, 3
    // and 6 at 0, then 4 at 5.
    const Add adds[] = {{0, 1}, {-1, 2}, {0, 3}, {5, 4}, {-1, 5}, {0, 6}};
    Node* parent = Node::create();
    scene()->addChild(parent);
    for (const Add& add : adds) {
        parent->addChild(Node::create(), add.z, add.tag);
    }
    const auto tags = [parent] {
        std::vector<int> result;
        for (const Node* child : parent->getChildren()) {
            result.push_back(child->getTag());
        }
        return result;
    };
    EXPECT_EQ(tags(), (std::vector<int>{2, 5, 1, 3, 6, 4}));
    // A reorder counts as a new arrival among equals.
    parent->getChildByTag(1)->setLocalZOrder(0);
    // Setting the z it already has is not a reorder, so tag 1 keeps its place.
    EXPECT_EQ(tags(), (std::vector<int>{2, 5, 1, 3, 6, 4}));
    // An explicit reorder does move it, even with z unchanged: tag 1 goes behind 3 and 6 but stays
    // ahead of 4, whose z is higher.
    parent->reorderChild(parent->getChildByTag(1), 0);
    EXPECT_EQ(tags(), (std::vector<int>{2, 5, 3, 6, 1, 4}));

    // Painting order: negative z before the parent, the rest after, in child order.
    director()->drawFrame(0.0f);
    // Draw orders are handed out during drawFrame, and a higher number means painted later.
    std::vector<int> order;
    for (const Node* child : parent->getChildren()) {
        order.push_back(child->getDrawOrder());
    }
    EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
    EXPECT_LT(parent->getChildByTag(5)->getDrawOrder(), parent->getDrawOrder());
    EXPECT_GT(parent->getChildByTag(3)->getDrawOrder(), parent->getDrawOrder());
}

TEST_F(NodeTest, LookupsByTagAndNameFindTheFirstMatch) {
    Node* parent = Node::create();
    Node* first = Node::create();
    Node* second = Node::create();
    parent->addChild(first, 0, "panel");
    parent->addChild(second, 0, "panel");
    second->setTag(7);
    EXPECT_EQ(parent->getChildByName("panel"), first);
    EXPECT_EQ(parent->getChildByTag(7), second);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    // Removes one match, not every node of that name, which makes the second "panel" the one found
    // next.
    parent->removeChildByName("panel");
    EXPECT_EQ(parent->getChildByName("panel"), second);
}

TEST_F(NodeTest, AddingANodeThatHasAParentOrIsAnAncestorIsRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    // Refused because b already belongs to a; it is not moved to the new parent.
    scene()->addChild(b);
    // a has no parent, so nothing but the ancestor check can stop this one. Accepting it would
    // close a loop in the tree.
    b->addChild(a);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // One line for each of the two refusals.
    EXPECT_EQ(Log::lines().size(), 2u);
}

TEST_F(NodeTest, ConversionsThroughScaledAndRotatedParents) {
    Node* parent = Node::create();
    // The child's anchor lands at (100, 50) + 2 × (10, 0) = (120, 50). Its corner (0, 0) lies
    // (-10, -5) from the anchor; a quarter turn clockwise makes that (-5, 10), doubling makes it
    // (-10, 20), and the corner ends up at (110, 70).
    parent->setPosition(100.0f, 50.0f);
    parent->setScale(2.0f);
    Node* child = Node::create();
    child->setContentSize(Size(20.0f, 10.0f));
    child->setAnchorPoint(Vec2(0.5f, 0.5f));
    child->setPosition(10.0f, 0.0f);
    child->setRotation(90.0f);  // clockwise: the child's x axis points down
    parent->addChild(child);
    scene()->addChild(parent);

    struct Point {
        Vec2 node;
        Vec2 world;
    };
    const Point points[] = {
        {{0.0f, 0.0f}, {110.0f, 70.0f}},   // bottom-left: rotated to the top
        {{20.0f, 0.0f}, {110.0f, 30.0f}},  // bottom-right
        {{10.0f, 5.0f}, {120.0f, 50.0f}},  // the anchor
    };
    for (const Point& p : points) {
        EXPECT_TRUE(child->convertToWorldSpace(p.node).fuzzyEquals(p.world, 1e-4f));
        EXPECT_TRUE(child->convertToNodeSpace(p.world).fuzzyEquals(p.node, 1e-4f));
        // The AR variants count from the anchor instead of the bottom-left corner, so the node
        // point (0, 0) is passed as (-10, -5).
        const Vec2 relative = p.node - child->getAnchorPointInPoints();
        EXPECT_TRUE(child->convertToWorldSpaceAR(relative).fuzzyEquals(p.world, 1e-4f));
        EXPECT_TRUE(child->convertToNodeSpaceAR(p.world).fuzzyEquals(relative, 1e-4f));
    }
    // Given in the parent's space, so the parent's scale and position play no part. Turned by 90
    // degrees, the 20 × 10 node covers 10 × 20 around (10, 0).
    const Rect box = child->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 5.0f, 1e-4f);
    EXPECT_NEAR(box.getMinY(), -10.0f, 1e-4f);
    EXPECT_NEAR(box.size.width, 10.0f, 1e-4f);
    EXPECT_NEAR(box.size.height, 20.0f, 1e-4f);
}

TEST_F(NodeTest, IgnoringTheAnchorPlacesTheBottomLeftCornerAtThePosition) {
    Node* node = Node::create();
    node->setContentSize(Size(40.0f, 20.0f));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(10.0f, 10.0f);
    // Half the size is taken off the position: 10 - 20 = -10 and 10 - 10 = 0.
    EXPECT_EQ(node->getBoundingBox(), Rect(-10.0f, 0.0f, 40.0f, 20.0f));
    node->setIgnoreAnchorPointForPosition(true);
    EXPECT_EQ(node->getBoundingBox(), Rect(10.0f, 10.0f, 40.0f, 20.0f));
    // Scale still pivots on the anchor.
    node->setScale(2.0f);
    // The anchor sits at (10, 10) + (20, 10) = (30, 20) and stays there. Doubled, the node reaches
    // 40 to the left of it and 20 below, which puts the corner at (-10, 0).
    EXPECT_EQ(node->getBoundingBox(), Rect(-10.0f, 0.0f, 80.0f, 40.0f));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyThroughCascadingParents) {
    Node* screen = Node::create();
    Node* panel = Node::create();
    Node* icon = Node::create();
    screen->addChild(panel);
    panel->addChild(icon);
    // Cascading is a setting of the parent: it decides whether this node's displayed opacity
    // reaches its direct children.
    screen->setCascadeOpacityEnabled(true);
    screen->setOpacity(128);
    panel->setOpacity(128);
    icon->setOpacity(200);
    EXPECT_EQ(panel->getDisplayedOpacity(), 64);  // 128 × 128 / 255
    EXPECT_EQ(icon->getDisplayedOpacity(), 200);  // the panel does not cascade

    panel->setCascadeOpacityEnabled(true);
    // Switching the cascade on updates existing children at once, with the panel's displayed 64 as
    // the factor and not its own 128.
    EXPECT_EQ(icon->getDisplayedOpacity(), 50);  // 200 × 64 / 255
    screen->setOpacity(0);
    EXPECT_EQ(icon->getDisplayedOpacity(), 0);
    Node* late = Node::create();
    late->setOpacity(255);
    // A child that joins later takes on the parent's displayed opacity right away, without waiting
    // for a change or a frame.
    panel->addChild(late);
    EXPECT_EQ(late->getDisplayedOpacity(), 0);
    late->removeFromParentAndCleanup(false);
    // Its own opacity was never overwritten, so leaving the parent brings 255 back.
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    screen->setCascadeColorEnabled(true);
    screen->setColor(Color3B(255, 128, 0));
    panel->setColor(Color3B(128, 255, 255));
    // Channel by channel: 255 × 128 / 255 = 128, 128 × 255 / 255 = 128, and 0 for blue.
    EXPECT_EQ(panel->getDisplayedColor(), Color3B(128, 128, 0));
    // The panel cascades opacity but not colour, as the two settings are separate, so the icon
    // keeps its default white.
    EXPECT_EQ(icon->getDisplayedColor(), Color3B::WHITE);
}

TEST_F(NodeTest, EnteringAndLeavingTheRunningTreeReachesEveryDescendant) {
    ProbeNode* parent = ProbeNode::create();
    ProbeNode* child = ProbeNode::create();
    parent->addChild(child);
    // Having a parent is not enough: the parent itself is not in the running scene yet.
    EXPECT_FALSE(child->isRunning());
    scene()->addChild(parent);
    EXPECT_TRUE(child->isRunning());
    EXPECT_EQ(child->enters, 1);
    // Skipping the cleanup does not skip onExit, which still reaches the child.
    parent->removeFromParentAndCleanup(false);
    EXPECT_EQ(child->exits, 1);
    EXPECT_FALSE(child->isRunning());
}

TEST_F(NodeTest, PauseHoldsActionsAndSchedulesUntilResume) {
    Node* node = Node::create();
    scene()->addChild(node);
    int ticks = 0;
    node->schedule([&ticks](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    // One frame per entry: half of the one-second move is done, and the scheduled callback has run
    // once.
    run({0.5f});
    node->pause();
    run({0.25f, 0.25f});
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);
    EXPECT_EQ(ticks, 1);
    // New work on a paused node waits too.
    node->runAction(MoveBy::create(1.0f, Vec2(0.0f, 10.0f)));
    run({0.5f});
    EXPECT_FLOAT_EQ(node->getPositionY(), 0.0f);
    node->resume();
    run({0.5f});
    // The move goes on from 5 and gains the 0.5 seconds just run. Time spent paused is not made
    // up, or it would have finished early.
    EXPECT_FLOAT_EQ(node->getPositionX(), 10.0f);
    EXPECT_FLOAT_EQ(node->getPositionY(), 5.0f);
    // One tick before the pause and one after it; the three paused frames gave none.
    EXPECT_EQ(ticks, 2);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsActionsForLaterAndWithCleanupStopsThem) {
    // Held by the test, because the node must outlive both of its removals below.
    RefPtr<Node> node = Node::create();
    scene()->addChild(node.get());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch*, Event*) { return true; };
    director()->getEventDispatcher()->addListener(listener, node.get());
    node->runAction(MoveBy::create(1.0f, Vec2(10.0f, 0.0f)));
    run({0.5f});

    node->removeFromParentAndCleanup(false);
    run({0.25f});
    EXPECT_FLOAT_EQ(node->getPositionX(), 5.0f);  // off the tree: held
    // Without cleanup the listener stays registered for the node although the node is off the
    // tree.
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCountFor(node.get()), 1u);
    scene()->addChild(node.get());
    run({0.25f});
    // 5 plus a quarter of 10: the quarter second spent off the tree does not count.
    EXPECT_FLOAT_EQ(node->getPositionX(), 7.5f);

    // Plain removal includes the cleanup, which stops the actions and drops the node's listeners.
    node->removeFromParent();
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(director()->getEventDispatcher()->getListenerCountFor(node.get()), 0u);
}

TEST_F(NodeTest, InvisibleSubtreesAreNotVisited) {
    Node* hidden = Node::create();
    Node* inside = Node::create();
    hidden->addChild(inside);
    scene()->addChild(hidden);
    director()->drawFrame(0.0f);
    const int before = inside->getDrawOrder();
    EXPECT_GT(before, 0);
    hidden->setVisible(false);
    // Added after the hidden pair so that it is visited behind them. Had they still been visited
    // as 2 and 3, it would come out as 4.
    Node* later = Node::create();
    scene()->addChild(later);
    director()->drawFrame(0.0f);
    // The scene is 1, the next visited node is 2: the hidden pair was skipped.
    EXPECT_EQ(later->getDrawOrder(), 2);
}

}  // namespace
}  // namespace engine
