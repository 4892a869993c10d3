// Touch, wheel, key and custom-event routing: priority, swallowing, claims, skipping and re-entrancy.
#include "engine/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {
namespace {

// Frame 200 × 400 pixels over a 100 × 200 design: two pixels a point, y flipped.
class EventDispatcherTest : public ::testing::Test {
protected:
    // The geometry gives a scale of max(200 / 100, 400 / 200) = 2 with nothing cut off, so the
    // visible origin is zero and test coordinates are plain design points.
    void SetUp() override {
        Log::setEchoToStderr(false);
        director()->reset();
        director()->setFrameSize(Size(200, 400));
        director()->setDesignResolutionSize(100, 200, ResolutionPolicy::NoBorder);
        scene_ = Scene::create();
        director()->runWithScene(scene_);
    }
    void TearDown() override {
        director()->reset();
        Log::setEchoToStderr(true);
    }

    static Director* director() { return Director::getInstance(); }
    static EventDispatcher* dispatcher() { return director()->getEventDispatcher(); }

    // The dispatcher takes frame pixels, while the tests think in world points. World (10, 180)
    // becomes pixel (20, 40), since y is counted from the top: (200 - 180) * 2 = 40.
    static Vec2 pixel(Vec2 world) { return director()->worldToFramePixel(world); }
    void down(Vec2 world, int id = 0) { dispatcher()->dispatchTouch(TouchPhase::Began, id, pixel(world)); }
    void move(Vec2 world, int id = 0) { dispatcher()->dispatchTouch(TouchPhase::Moved, id, pixel(world)); }
    void up(Vec2 world, int id = 0) { dispatcher()->dispatchTouch(TouchPhase::Ended, id, pixel(world)); }

    // A node covering `rect` (in its parent's space) added to `parent`.
    static Node* addNode(Node* parent, const std::string& name, Rect rect, int z = 0) {
        // The parent keeps the node alive, so the returned pointer is good for as long as the node
        // stays attached.
        Node* node = Node::create();
        node->setName(name);
        node->setPosition(rect.origin);
        node->setContentSize(rect.size);
        parent->addChild(node, z);
        return node;
    }

    // A listener on `node` that claims fingers landing inside the node and logs every callback.
    EventListenerTouchOneByOne* listenTo(Node* node, bool swallow = false) {
        auto* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallow);
        // The name is copied into the callbacks, so a later change of the node's name does not
        // alter what they log.
        const std::string name = node->getName();
        listener->onTouchBegan = [this, node, name](Touch* touch, Event* event) {
            EXPECT_EQ(event->getCurrentTarget(), node);
            // The touch arrives in world points. Converting it to the node's own space lets the
            // same test work for nodes that are shifted or nested.
            const Vec2 local = node->convertToNodeSpace(touch->getLocation());
            const bool inside = Rect(Vec2::ZERO, node->getContentSize()).containsPoint(local);
            log_.push_back(name + (inside ? " began" : " refused"));
            // The return value is the claim: true makes this listener receive the finger's later
            // moves and its end, false leaves it out until the next finger lands.
            return inside;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + " ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + " cancelled"); };
        dispatcher()->addListener(listener, node);
        // Tests use the returned listener to replace single callbacks after it has been
        // registered; the new ones take effect at once.
        return listener;
    }

    // A wheel listener on `node` (fixed priority `priority` when null) that logs where and how far.
    void wheelOn(Node* node, const std::string& name, int priority = 0) {
        auto* listener = EventListenerMouse::create();
        listener->onMouseScroll = [this, node, name](EventMouse* event) {
            // For a fixed-priority listener node is null, so this also checks that such a listener
            // is called with no current target.
            EXPECT_EQ(event->getCurrentTarget(), node);
            std::ostringstream line;
            // A line reads like "front 10,180 -1.5": name, world x and y, then the vertical scroll
            // amount.
            line << name << ' ' << event->getLocation().x << ',' << event->getLocation().y << ' ' << event->getScrollY();
            log_.push_back(line.str());
        };
        if (node != nullptr) {
            dispatcher()->addListener(listener, node);
        } else {
            dispatcher()->addListenerWithFixedPriority(listener, priority);
        }
    }

    Scene* scene_ = nullptr;
    std::vector<std::string> log_;
};

using Log_ = std::vector<std::string>;

TEST_F(EventDispatcherTest, FrontMostDrawnNodeIsAskedFirstAcrossZOrdersAndNesting) {
    const Rect all(0, 0, 100, 200);
    // Drawing goes behindA, a, b, onB, c, because a child with negative z is drawn before its
    // parent and the others after it. Touches are offered in exactly the reverse order.
    Node* a = addNode(scene_, "a", all, 0);
    Node* behindA = addNode(a, "behindA", all, -1);
    Node* b = addNode(scene_, "b", all, 1);
    Node* onB = addNode(b, "onB", all, 0);
    Node* c = addNode(scene_, "c", all, 1);  // same z as b, added later: drawn after b's subtree
    for (Node* node : {c, onB, behindA, b, a}) {  // registration order must not matter
        listenTo(node);
    }
    // Fixed priorities wrap around the scene's listeners: -1 is asked before every node and 5
    // after all of them.
    auto* first = EventListenerTouchOneByOne::create();
    // Refusing the finger still leaves it for the listeners that follow, so this entry shows the
    // order without changing the outcome.
    first->onTouchBegan = [this](Touch*, Event*) { log_.push_back("fixed -1"); return false; };
    dispatcher()->addListenerWithFixedPriority(first, -1);
    auto* last = EventListenerTouchOneByOne::create();
    last->onTouchBegan = [this](Touch*, Event*) { log_.push_back("fixed 5"); return false; };
    dispatcher()->addListenerWithFixedPriority(last, 5);

    down(Vec2(50, 50));
    EXPECT_EQ(log_, (Log_{"fixed -1", "c began", "onB began", "b began", "a began", "behindA began", "fixed 5"}));
}

TEST_F(EventDispatcherTest, SwallowingHidesTheFingerFromListenersBehind) {
    Node* back = addNode(scene_, "back", Rect(0, 0, 100, 200));
    Node* middle = addNode(scene_, "middle", Rect(0, 0, 50, 200));
    Node* front = addNode(scene_, "front", Rect(0, 0, 100, 200));
    listenTo(back);
    listenTo(middle, true);
    listenTo(front);

    // Front claims without swallowing, so middle is still asked; middle then swallows and back
    // never hears of this finger. Moves and the end go to the two claimants in the order they were
    // asked.
    down(Vec2(25, 10));  // inside middle: it claims and swallows
    move(Vec2(30, 10));
    up(Vec2(30, 10));
    down(Vec2(75, 10));  // outside middle: a swallowing listener that refuses hides nothing
    EXPECT_EQ(log_, (Log_{"front began", "middle began", "front moved", "middle moved", "front ended", "middle ended",
                          "front began", "middle refused", "back began"}));
}

TEST_F(EventDispatcherTest, ClaimedFingerFollowsItsListenerWhereverItGoes) {
    Node* left = addNode(scene_, "left", Rect(0, 0, 50, 200));
    Node* right = addNode(scene_, "right", Rect(50, 0, 50, 200));
    auto* listener = listenTo(left);
    listenTo(right);
    std::vector<Touch*> seen;
    std::vector<Vec2> locations, previous, starts;
    const auto record = [&](Touch* touch) {
        seen.push_back(touch);
        locations.push_back(touch->getLocation());
        previous.push_back(touch->getPreviousLocation());
        starts.push_back(touch->getStartLocation());
    };
    // The original callback is copied out before the member is overwritten, and the new one holds
    // that copy by value. Calling through the member instead would make the wrapper call itself.
    const auto began = listener->onTouchBegan;
    listener->onTouchBegan = [&, began](Touch* touch, Event* event) { record(touch); return began(touch, event); };
    listener->onTouchMoved = [&](Touch* touch, Event*) { record(touch); log_.push_back("left moved"); };
    listener->onTouchEnded = [&](Touch* touch, Event*) { record(touch); log_.push_back("left ended"); };

    down(Vec2(10, 20), 3);
    move(Vec2(70, 30), 3);  // over the right node now
    left->setVisible(false);  // hiding the holder does not take the finger away
    up(Vec2(80, 40), 3);

    // Right was added later and is asked first, but the point (10, 20) lies outside it. Later
    // positions over right cause no new question, since only a landing finger is offered.
    EXPECT_EQ(log_, (Log_{"right refused", "left began", "left moved", "left ended"}));
    ASSERT_EQ(seen.size(), 3u);
    // The same Touch object is passed for the finger's whole life, so a listener can recognise a
    // finger by its pointer.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
    EXPECT_EQ(locations, (std::vector<Vec2>{{10, 20}, {70, 30}, {80, 40}}));
    // A landing finger has no earlier position and reports its own as the previous one. After
    // that, each entry is the location of the call before it.
    EXPECT_EQ(previous, (std::vector<Vec2>{{10, 20}, {10, 20}, {70, 30}}));
    EXPECT_EQ(starts, (std::vector<Vec2>{{10, 20}, {10, 20}, {10, 20}}));
    EXPECT_EQ(dispatcher()->getActiveTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, TwoFingersAreTrackedApartAndCancelAllEndsBoth) {
    Node* left = addNode(scene_, "left", Rect(0, 0, 50, 200));
    Node* right = addNode(scene_, "right", Rect(50, 0, 50, 200));
    listenTo(left);
    listenTo(right);
    // Finger 1 lands on left, so right refuses and left claims. Finger 2 lands on right, which
    // claims without swallowing, so left is asked as well and refuses.
    down(Vec2(10, 10), 1);
    down(Vec2(60, 10), 2);
    move(Vec2(61, 10), 2);
    move(Vec2(11, 10), 7);  // a finger that is not down is ignored
    dispatcher()->cancelAllTouches();
    up(Vec2(10, 10), 1);  // already cancelled
    // Cancelling reports finger 1's claim on left before finger 2's claim on right. The late up
    // for finger 1 adds nothing, because the finger is no longer tracked.
    EXPECT_EQ(log_, (Log_{"right refused", "left began", "right began", "left refused", "right moved",
                          "left cancelled", "right cancelled"}));
}

TEST_F(EventDispatcherTest, PausedAndInvisibleOwnersAreNotOfferedNewFingers) {
    const struct {
        const char* what;
        void (*change)(Node* parent, Node* child);
        // The lambdas in the table capture nothing, which is what allows them to be stored as
        // plain function pointers; the nodes come in as arguments.
        void (*undo)(Node* parent, Node* child);
    } cases[] = {
        {"owner paused", [](Node*, Node* child) { child->pause(); }, [](Node*, Node* child) { child->resume(); }},
        {"owner hidden", [](Node*, Node* child) { child->setVisible(false); },
         [](Node*, Node* child) { child->setVisible(true); }},
        {"parent hidden", [](Node* parent, Node*) { parent->setVisible(false); },
         [](Node* parent, Node*) { parent->setVisible(true); }},
    };
    Node* parent = addNode(scene_, "parent", Rect(0, 0, 100, 200));
    Node* child = addNode(parent, "child", Rect(0, 0, 100, 200));
    Node* back = addNode(scene_, "back", Rect(0, 0, 100, 200), -1);
    listenTo(child);
    listenTo(back);
    // Each case sends one finger while the change is in force and one after it is undone. The
    // first must reach back alone; the second must reach child, then back, which proves that the
    // undo brings child back into play.
    for (const auto& c : cases) {
        log_.clear();
        c.change(parent, child);
        down(Vec2(5, 5));
        up(Vec2(5, 5));
        c.undo(parent, child);
        down(Vec2(5, 5));
        up(Vec2(5, 5));
        EXPECT_EQ(log_, (Log_{"back began", "back ended", "child began", "back began", "child ended", "back ended"}))
            << c.what;
    }
}

TEST_F(EventDispatcherTest, WheelTurnsArriveInWorldPointsFrontFirstSkippingPausedAndHiddenOwners) {
    const Rect all(0, 0, 100, 200);
    Node* back = addNode(scene_, "back", all, 0);
    Node* front = addNode(scene_, "front", all, 1);
    Node* hiddenParent = addNode(scene_, "hiddenParent", all, 2);
    Node* underHidden = addNode(hiddenParent, "underHidden", all);
    Node* paused = addNode(scene_, "paused", all, 3);
    // The nodes register in an order that matches neither their z order nor the expected log, so
    // the result can come only from the drawing order.
    for (Node* node : {underHidden, paused, front, back}) {
        wheelOn(node, node->getName());
    }
    wheelOn(nullptr, "fixed 5", 5);
    wheelOn(nullptr, "fixed -1", -1);
    // Just the parent is hidden. The child's own visible flag stays true, so skipping it requires
    // a look at its ancestors.
    hiddenParent->setVisible(false);
    paused->pause();

    // Frame pixel (20, 40) is world (10, 180): two pixels a point, y flipped.
    dispatcher()->dispatchMouseScroll(Vec2(20, 40), -1.5f);
    // Every listener that is reached gets the same world position and amount, since the wheel has
    // no claims and nobody stops the event here.
    EXPECT_EQ(log_, (Log_{"fixed -1 10,180 -1.5", "front 10,180 -1.5", "back 10,180 -1.5", "fixed 5 10,180 -1.5"}));
}

TEST_F(EventDispatcherTest, ListenersOfNodesOffTheStageStartPausedAndNodeCleanupRemovesThem) {
    // The node has no parent yet, so this reference is what keeps it alive. It also lets the
    // listener count be asked for after the node has been removed.
    RefPtr<Node> offStage = Node::create();
    offStage->setName("off");
    offStage->setContentSize(Size(100, 200));
    listenTo(offStage.get());
    down(Vec2(5, 5));
    up(Vec2(5, 5));
    EXPECT_TRUE(log_.empty());

    // Joining the running scene resumes the listener, with no second registration needed.
    scene_->addChild(offStage.get());
    down(Vec2(5, 5));
    EXPECT_EQ(log_, (Log_{"off began"}));
    EXPECT_EQ(dispatcher()->getListenerCountFor(offStage.get()), 1u);
    // Cleanup happens while finger 0 is still down and claimed by this node, so the claim has to
    // disappear together with the listener.
    offStage->removeFromParentAndCleanup(true);
    EXPECT_EQ(dispatcher()->getListenerCountFor(offStage.get()), 0u);
    up(Vec2(5, 5));  // the claim went with the listener
    EXPECT_EQ(log_, (Log_{"off began"}));
}

TEST_F(EventDispatcherTest, ListenersRemovedOrAddedDuringADispatchAreHandledSafely) {
    Node* back = addNode(scene_, "back", Rect(0, 0, 100, 200));
    Node* doomed = addNode(scene_, "doomed", Rect(0, 0, 100, 200));
    Node* middle = addNode(scene_, "middle", Rect(0, 0, 100, 200));
    Node* front = addNode(scene_, "front", Rect(0, 0, 100, 200));
    auto* backListener = listenTo(back);
    listenTo(doomed);
    auto* middleListener = listenTo(middle);
    auto* frontListener = listenTo(front);
    // The asking order is front, middle, doomed, back. This callback changes the listener set
    // while the walk is still at its first entry, so the walk has to cope with entries that vanish
    // ahead of it and with a new one in front.
    frontListener->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("front began");
        dispatcher()->removeListener(frontListener);  // itself, while it runs
        dispatcher()->removeListener(backListener);   // one not yet asked, its node still on stage
        doomed->removeFromParentAndCleanup(true);     // a node not yet asked, destroyed now
        listenTo(addNode(scene_, "late", Rect(0, 0, 100, 200)));  // hears only the next finger
        // Front claims the finger after removing itself. The claim brings it nothing, as the log
        // shows no end for front.
        return true;
    };
    middleListener->onTouchEnded = [&](Touch*, Event*) { log_.push_back("middle ended"); };

    down(Vec2(5, 5));
    up(Vec2(5, 5));
    EXPECT_EQ(log_, (Log_{"front began", "middle began", "middle ended"}));
    log_.clear();
    down(Vec2(5, 5));
    // Late was added last and is therefore drawn in front, so it is asked first. Front and back
    // still have their nodes on stage but no listener, and doomed has neither.
    EXPECT_EQ(log_, (Log_{"late began", "middle began"}));
    EXPECT_FALSE(dispatcher()->isRegistered(frontListener));
    EXPECT_FALSE(dispatcher()->isRegistered(backListener));
}

TEST_F(EventDispatcherTest, StopPropagationEndsTheWalkForEveryKindOfEvent) {
    Node* back = addNode(scene_, "back", Rect(0, 0, 100, 200));
    Node* front = addNode(scene_, "front", Rect(0, 0, 100, 200));
    listenTo(back);
    auto* listener = listenTo(front);
    listener->onTouchBegan = [&](Touch*, Event* event) {
        log_.push_back("front began");
        // Stopping here keeps back from being asked at all, so it never holds a claim on the
        // finger, although front does not swallow touches.
        event->stopPropagation();
        return true;
    };
    listener->onTouchMoved = [&](Touch*, Event* event) {
        log_.push_back("front moved");
        event->stopPropagation();
    };
    for (Node* node : {back, front}) {
        auto* keys = EventListenerKeyboard::create();
        // The name is copied when the callback is made, so each callback keeps its own node's name
        // after the loop variable has moved on.
        keys->onKeyPressed = [this, name = node->getName()](KeyCode, Event* event) {
            log_.push_back(name + " key");
            event->stopPropagation();
        };
        dispatcher()->addListener(keys, node);
        dispatcher()->addListener(EventListenerCustom::create("ping", [this, name = node->getName()](EventCustom* event) {
            log_.push_back(name + " ping");
            event->stopPropagation();
        }), node);
        auto* wheel = EventListenerMouse::create();
        wheel->onMouseScroll = [this, name = node->getName()](EventMouse* event) {
            log_.push_back(name + " wheel");
            event->stopPropagation();  // consumed: nothing behind scrolls too
        };
        dispatcher()->addListener(wheel, node);
    }
    down(Vec2(5, 5));
    move(Vec2(6, 6));
    dispatcher()->dispatchKey(KeyCode::Enter, true);
    dispatcher()->dispatchCustomEvent("ping");
    dispatcher()->dispatchMouseScroll(pixel(Vec2(5, 5)), 1.0f);
    // One entry per kind of event, all from front: the touch, key, custom and wheel walks each ask
    // the front node first and end when it stops them.
    EXPECT_EQ(log_, (Log_{"front began", "front moved", "front key", "front ping", "front wheel"}));
}

TEST_F(EventDispatcherTest, KeysReachEveryActiveKeyboardListenerFrontFirst) {
    Node* back = addNode(scene_, "back", Rect(0, 0, 10, 10));
    Node* front = addNode(scene_, "front", Rect(0, 0, 10, 10));
    for (Node* node : {back, front}) {
        auto* listener = EventListenerKeyboard::create();
        const std::string name = node->getName();
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            // The key is logged as its enumeration number, so the expected 6 and 7 depend on the
            // places of Back and Backspace in KeyCode. Reordering that type changes this log.
            log_.push_back(name + " released " + std::to_string(static_cast<int>(key)));
        };
        dispatcher()->addListener(listener, node);
    }
    // These listeners have no callback for a press, so this event leaves no entry.
    dispatcher()->dispatchKey(KeyCode::Back, true);
    dispatcher()->dispatchKey(KeyCode::Back, false);
    // Pausing does silence a keyboard listener, so the last key reaches front alone even though
    // front is hidden.
    back->pause();
    front->setVisible(false);  // keys do not depend on visibility
    dispatcher()->dispatchKey(KeyCode::Backspace, false);
    EXPECT_EQ(log_, (Log_{"front released 6", "back released 6", "front released 7"}));
}

TEST_F(EventDispatcherTest, CustomEventsReachListenersOfTheirNameWithTheUserData) {
    int payload = 42;
    dispatcher()->addCustomEventListener("show terms", [&](EventCustom* event) {
        // The user data travels as an untyped pointer, so the cast has to match the int that was
        // passed in. The payload lives in the test and outlasts both dispatches.
        log_.push_back(event->getEventName() + " " + std::to_string(*static_cast<int*>(event->getUserData())));
    });
    auto* bound = EventListenerCustom::create("show terms", [&](EventCustom*) { log_.push_back("bound"); });
    dispatcher()->addListener(bound, scene_);
    dispatcher()->addCustomEventListener("other", [&](EventCustom*) { log_.push_back("other"); });

    dispatcher()->dispatchCustomEvent("show terms", &payload);
    // Removal goes by name and takes both kinds, the one bound to the scene and the one added
    // without a node. The second dispatch is silent and just "other" is still counted.
    dispatcher()->removeCustomEventListeners("show terms");
    dispatcher()->dispatchCustomEvent("show terms", &payload);
    // The listener bound to the scene answers first although it was added second.
    EXPECT_EQ(log_, (Log_{"bound", "show terms 42"}));
    EXPECT_EQ(dispatcher()->getListenerCount(), 1u);
}

}  // namespace
}  // namespace engine
