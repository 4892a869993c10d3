// Touch routing: the single-touch guard, slide-off, interaction switched off mid-press, hidden
// parents, the paused game, the input gate, and touchable colour layers absorbing what lies behind
// them.
#include <gtest/gtest.h>

#include "UiTestFixture.h"
#include "engine/driver/TreeDump.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleInputGate.h"
#include "src/ui/QelPuzzleLayerColor.h"

namespace {

using engine::Vec2;

// Sends fingers through the driver at buttons and colour layers and checks who takes them, using
// counters, the pressed look and the guard. addButton makes a button whose callback raises a
// counter, settle() runs the frame that fixes who is asked first, and then touches go in. The
// controls share the guard: the one that takes a finger holds it until the finger ends, slides off
// or is dropped, and a second touch is refused meanwhile. A release also switches a button's
// interaction off, so a test that presses it twice must switch it on again.
class TouchRoutingTest : public UiTest {
protected:
    // A 100 × 50 button centred on `position` that counts its releases and answers `answer`.
    QelPuzzleCustomButton* addButton(const Vec2& position, int& releases, enumTouchObjectState type = TOUCH_POPUP_OBJECT,
                                     engine::Node* parent = nullptr, int z = 0) {
        auto* button = QelPuzzleCustomButton::buttonWithImage(
            kFace, kFacePressed, position,
            [&releases](QelPuzzleCustomButton*) {
                ++releases;
                return true;
            },
            type);
        (parent != nullptr ? parent : scene())->addChild(button, z);
        return button;
    }
    // Painting order decides who is asked first; one frame assigns it.
    void settle() { driver().advanceFrames(1); }
    bool guardHeld() const { return game()->getButtonSingleTouch(); }
};

TEST_F(TouchRoutingTest, SecondFingerIsRefusedWhileTheFirstHoldsTheGuardAndAfterItLifts) {
    int releasesA = 0;
    int releasesB = 0;
    QelPuzzleCustomButton* a = addButton({200, 500}, releasesA);
    QelPuzzleCustomButton* b = addButton({450, 500}, releasesB);
    settle();

    driver().touchDown({200, 500}, 0);
    EXPECT_TRUE(guardHeld());
    EXPECT_FALSE(a->getNormalBtnState());
    driver().touchDown({450, 500}, 1);
    EXPECT_TRUE(b->getNormalBtnState());

    driver().touchUp({200, 500}, 0);
    EXPECT_EQ(releasesA, 1);
    EXPECT_FALSE(guardHeld());
    // The second finger began while the guard was held: it stays nobody's.
    driver().touchMove({452, 502}, 1);
    driver().touchUp({452, 502}, 1);
    EXPECT_EQ(releasesB, 0);
    EXPECT_TRUE(b->getNormalBtnState());
    EXPECT_FALSE(guardHeld());
}

TEST_F(TouchRoutingTest, SlidingOffCancelsThePressAndSlidingBackDoesNotRepressIt) {
    int releases = 0;
    QelPuzzleCustomButton* button = addButton({320, 500}, releases);
    settle();

    driver().touchDown({320, 500});
    EXPECT_FALSE(button->getNormalBtnState());
    // The button covers 270 to 370 by 475 to 525, so (330, 510) is inside and (320, 600) is 75
    // points above it.
    driver().touchMove({330, 510});
    EXPECT_FALSE(button->getNormalBtnState()) << "moves inside keep the press";
    driver().touchMove({320, 600});
    EXPECT_TRUE(button->getNormalBtnState());
    EXPECT_FALSE(guardHeld());
    driver().touchMove({320, 500});
    EXPECT_TRUE(button->getNormalBtnState());
    driver().touchUp({320, 500});
    EXPECT_EQ(releases, 0);
    // A release would have switched interaction off; a press that slid away leaves the button
    // ready.
    EXPECT_TRUE(button->getUserInteractionEnable());
}

TEST_F(TouchRoutingTest, InteractionSwitchedOffMidPressDropsTheFingerAndFreesTheGuard) {
    int releasesA = 0;
    int releasesB = 0;
    QelPuzzleCustomButton* a = addButton({200, 500}, releasesA);
    QelPuzzleCustomButton* b = addButton({450, 500}, releasesB);
    settle();

    driver().touchDown({200, 500}, 0);
    // Interaction goes off with the finger still down, and the guard is freed at once instead of
    // waiting for it to lift.
    a->setUserInteractionEnable(false);
    EXPECT_FALSE(guardHeld());
    EXPECT_FALSE(a->isTouchActive());

    driver().touchDown({450, 500}, 1);
    EXPECT_FALSE(b->getNormalBtnState()) << "another object can be pressed at once";
    driver().touchUp({200, 500}, 0);
    EXPECT_EQ(releasesA, 0);
    // Neither end nor cancel reached the dropped button: its look is left to its owner.
    EXPECT_FALSE(a->getNormalBtnState());
    driver().touchUp({450, 500}, 1);
    EXPECT_EQ(releasesB, 1);
}

TEST_F(TouchRoutingTest, ButtonInsideHiddenParentIgnoresTouches) {
    int releases = 0;
    engine::Node* panel = engine::Node::create();
    scene()->addChild(panel);
    QelPuzzleCustomButton* button = addButton({320, 500}, releases, TOUCH_POPUP_OBJECT, panel);
    panel->setVisible(false);
    settle();

    driver().tap({320, 500});
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(button->getNormalBtnState());
    EXPECT_FALSE(guardHeld());
}

TEST_F(TouchRoutingTest, HitRectangleFollowsTheTouchAreaAroundTheAnchor) {
    int releases = 0;
    QelPuzzleCustomButton* button = addButton({320, 500}, releases);
    button->setButtonTouchArea(Vec2(1.4f, 1.4f));
    settle();
    // 100 × 1.4 = 140 and 50 × 1.4 = 70, laid evenly about the centre: from -70 and -35.
    EXPECT_EQ(button->getRect(), engine::Rect(-70, -35, 140, 70));

    struct Case {
        Vec2 at;
        bool pressed;
    };
    // The edges are 70 points to the side and 35 up or down, so the cases sit one point either
    // side: 69 and 34 hit, 71 and 36 miss.
    const Case cases[] = {
        {{320 + 69, 500}, true}, {{320 - 69, 500 + 34}, true}, {{320 + 71, 500}, false}, {{320, 500 - 36}, false},
    };
    for (const Case& c : cases) {
        driver().touchDown(c.at);
        EXPECT_EQ(!button->getNormalBtnState(), c.pressed) << c.at.x << "," << c.at.y;
        driver().touchUp(c.at);
        // A release switched the button off; left so, it would refuse the next case for the wrong
        // reason.
        button->setUserInteractionEnable(true);
    }
}

TEST_F(TouchRoutingTest, PausedGameRefusesScreenObjectsOnly) {
    int screenReleases = 0;
    int popupReleases = 0;
    addButton({200, 500}, screenReleases, TOUCH_SCREEN_OBJECT);
    addButton({450, 500}, popupReleases, TOUCH_POPUP_OBJECT);
    settle();
    game()->setGamePaused(true);

    driver().tap({200, 500});
    driver().tap({450, 500});
    EXPECT_EQ(screenReleases, 0);
    EXPECT_EQ(popupReleases, 1);

    game()->setGamePaused(false);
    // The screen button was refused, not released, so it can be pressed without being switched on
    // again.
    driver().tap({200, 500});
    EXPECT_EQ(screenReleases, 1);
}

// A gate of a test's own: what the toolkit is told through it is all it knows of the game.
struct OwnGate {
    // Static, so the lambdas below need no capture to reach the flags; values last from one test
    // to the next, which is why install() resets them.
    static inline bool blocked = false;
    static inline bool held = false;
    static void install() {
        blocked = false;
        held = false;
        QelPuzzleInputGate::install({
            .isInputBlocked = [] { return blocked; },
            .isTouchGuardHeld = [] { return held; },
            .setTouchGuardHeld = [](bool value) { held = value; },
        });
    }
};

TEST_F(TouchRoutingTest, TheToolkitAsksTheInstalledInputGateAndNothingElse) {
    OwnGate::install();
    int releases = 0;
    // A screen object, the kind a paused game refuses, so that the tap below shows whether the
    // manager's flag still counts.
    QelPuzzleCustomButton* button = addButton({320, 500}, releases, TOUCH_SCREEN_OBJECT);
    settle();

    game()->setGamePaused(true);
    driver().tap({320, 500});
    EXPECT_EQ(releases, 1) << "the game manager's flag is not the toolkit's to read";
    // A released button waits to be switched on again by whoever finishes its action.
    button->setUserInteractionEnable(true);

    OwnGate::blocked = true;
    driver().tap({320, 500});
    EXPECT_EQ(releases, 1);

    OwnGate::blocked = false;
    driver().touchDown({320, 500});
    // The guard goes through the installed setter into held, and the manager's own guard stays
    // clear.
    EXPECT_TRUE(OwnGate::held);
    EXPECT_FALSE(guardHeld());
    driver().touchUp({320, 500});
    EXPECT_FALSE(OwnGate::held);
    EXPECT_EQ(releases, 2);
}

TEST_F(TouchRoutingTest, PopupLayerAbsorbsTouchesTheControlsInFrontOfItDoNotTake) {
    int screenReleases = 0;
    int popupReleases = 0;
    int layerTaps = 0;
    addButton({200, 500}, screenReleases, TOUCH_SCREEN_OBJECT);
    QelPuzzleLayerColor* backdrop = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, 150), TOUCH_POPUP_OBJECT);
    // This layer is placed by its centre, so half the visible size makes it cover the screen; the
    // layers below that set a zero anchor start from the corner.
    backdrop->setPosition(engine::Director::getInstance()->getVisibleSize().width * 0.5f,
                          engine::Director::getInstance()->getVisibleSize().height * 0.5f);
    backdrop->setTarget([&layerTaps](engine::Touch*, engine::Node* node) {
        EXPECT_NE(dynamic_cast<QelPuzzleLayerColor*>(node), nullptr);
        ++layerTaps;
    });
    scene()->addChild(backdrop, 100);
    // Depth decides: the screen button at 0 lies behind the layer at 100, this one at 101 in front
    // of it.
    addButton({450, 500}, popupReleases, TOUCH_POPUP_OBJECT, scene(), 101);
    settle();

    driver().tap({200, 500});
    EXPECT_EQ(screenReleases, 0);
    EXPECT_EQ(layerTaps, 1);
    driver().tap({450, 500});
    EXPECT_EQ(popupReleases, 1);
    EXPECT_EQ(layerTaps, 1);
}

TEST_F(TouchRoutingTest, ScreenLayerLetsTouchesThroughWhileTheGameIsPaused) {
    int popupReleases = 0;
    int layerTaps = 0;
    addButton({320, 500}, popupReleases, TOUCH_POPUP_OBJECT);
    // Fully transparent, yet it takes touches: the claim does not depend on being seen.
    QelPuzzleLayerColor* overlay = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, 0), TOUCH_SCREEN_OBJECT);
    overlay->setAnchorPoint(Vec2::ZERO);
    overlay->setTarget([&layerTaps](engine::Touch*, engine::Node*) { ++layerTaps; });
    scene()->addChild(overlay, 50);
    settle();

    // The pause makes a screen object refuse, so the touch goes on to the button behind. Once it
    // is lifted the layer, being in front, takes the finger first.
    game()->setGamePaused(true);
    driver().tap({320, 500});
    EXPECT_EQ(popupReleases, 1);
    EXPECT_EQ(layerTaps, 0);

    game()->setGamePaused(false);
    driver().tap({320, 500});
    EXPECT_EQ(layerTaps, 1);
}

TEST_F(TouchRoutingTest, LayerTouchAreaFactorsShrinkTheClaimedRegion) {
    int layerTaps = 0;
    QelPuzzleLayerColor* layer = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, 255), TOUCH_POPUP_OBJECT);
    layer->setContentSize({200, 100});
    layer->setPosition(320, 500);
    layer->setUserTouchArea(Vec2(0.5f, 0.5f));
    layer->setTarget([&layerTaps](engine::Touch*, engine::Node*) { ++layerTaps; });
    scene()->addChild(layer);
    settle();
    // 200 × 0.5 and 100 × 0.5 about the centre. A tap 60 to the side is on the painted layer,
    // which reaches 100, but outside the claimed 50.
    EXPECT_EQ(layer->getRect(), engine::Rect(-50, -25, 100, 50));

    driver().tap({320 + 60, 500});
    EXPECT_EQ(layerTaps, 0);
    driver().tap({320 + 40, 500 + 20});
    EXPECT_EQ(layerTaps, 1);
}

TEST_F(TouchRoutingTest, LayerTargetMayRemoveTheLayer) {
    QelPuzzleLayerColor* backdrop = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, 150), TOUCH_POPUP_OBJECT);
    backdrop->setAnchorPoint(Vec2::ZERO);
    int taps = 0;
    // The capture is read after the removal: the callback must outlive its layer's removal.
    backdrop->setTarget([&taps](engine::Touch*, engine::Node* layer) {
        layer->removeFromParent();
        ++taps;
    });
    scene()->addChild(backdrop);
    settle();
    driver().tap({100, 100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
    // The guard is freed although the layer left the scene inside its own callback; a guard left
    // held would refuse later touches.
    EXPECT_FALSE(guardHeld());
}

TEST_F(TouchRoutingTest, EndFromChildFinishesTheTouchWithoutFreeingTheGuard) {
    int layerTaps = 0;
    QelPuzzleLayerColor* layer = QelPuzzleLayerColor::create(engine::Color4B(0, 0, 0, 255), TOUCH_POPUP_OBJECT);
    layer->setAnchorPoint(Vec2::ZERO);
    layer->setTarget([&layerTaps](engine::Touch*, engine::Node*) { ++layerTaps; });
    scene()->addChild(layer);
    settle();

    driver().touchDown({100, 100});
    // The target runs at once, with the finger still down; the guard stays held, so other objects
    // cannot be pressed meanwhile.
    layer->ccTouchEndFromChild(nullptr, layer);
    EXPECT_EQ(layerTaps, 1);
    EXPECT_TRUE(guardHeld());
    driver().touchUp({100, 100});
    EXPECT_EQ(layerTaps, 1) << "the finger was already finished";
}

TEST_F(TouchRoutingTest, TreeDumpShowsWhichObjectsTakeFingers) {
    int releases = 0;
    addButton({200, 500}, releases)->setUserInteractionEnable(false);
    addButton({450, 500}, releases);
    scene()->addChild(engine::Node::create());
    engine::TreeDump::setInteractiveProbe(&QelPuzzleTouchManager::interactiveProbe);
    std::vector<std::optional<bool>> seen;
    for (const engine::TreeDump::Entry& entry : driver().describeTree()) {
        if (entry.className == "QelPuzzleCustomButton" || entry.className == "Node") {
            seen.push_back(entry.interactive);
        }
    }
    // The probe is shared, not the driver's own, so it is taken away before the check and does not
    // reach later tests.
    engine::TreeDump::setInteractiveProbe(nullptr);
    // Three answers: false for a button switched off, true for one that is on, and no value for a
    // plain node, which is not a touch object.
    EXPECT_EQ(seen, (std::vector<std::optional<bool>>{false, true, std::nullopt}));
}

}  // namespace
