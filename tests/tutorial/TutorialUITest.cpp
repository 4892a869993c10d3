// The tutorial overlay as a node over the shipped small images and English texts: message layout,
// the OK button under real touches, arrows and their bobbing, the dimming layer, reset and removal.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/RefPtr.h"
#include "engine/driver/TestDriver.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/tutorial/QelPuzzleTutorialUI.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace {

using engine::Size;
using engine::Vec2;

// Positions here are products and quotients of floats, so they are compared within a thousandth of
// a point, not for equality.
constexpr float kTolerance = 1e-3f;
// The small images' sizes.
constexpr Size kBoxImage{400.0f, 220.0f};
constexpr Size kArrowImage{60.0f, 84.0f};

// Builds a running scene with an empty host layer and an overlay that is not yet in the tree. A
// test calls addOverlay() when it needs the overlay under the host; the first test reads it
// without a parent.
class TutorialUITest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected numbers rest on the image sizes in this folder: a 400 × 220 box and a 60 ×
        // 84 arrow.
        environment_.emplace(QelPuzzleTestEnvironment::Options{.searchPaths = {"SD"}});
        driver_ = std::make_unique<engine::TestDriver>();
        // Frame and design size are equal, so the NoBorder scale is 1 and the visible area starts
        // at (0, 0). World positions can then be tapped as they are.
        driver_->getBackend().setFrameSize({640.0f, 1024.0f});
        engine::Director::getInstance()->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
        scene_ = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene_);
        QelPuzzleGameManager::create();
        // The game manager lives in the game's scene, kept off stage: the tests run their own.
        gameScene_ = QelPuzzleScene::create();

        host_ = engine::Layer::create();
        scene_->addChild(host_);
        overlay_ = QelPuzzleTutorialUI::create();
        driver_->advanceFrames(1);
    }

    // The order matters. Left to the destructor, members would go in reverse order of declaration,
    // and the environment would end before the overlay. Here both held nodes are released first
    // and the driver last.
    void TearDown() override {
        overlay_.reset();
        gameScene_.reset();
        environment_.reset();
        driver_.reset();
    }

    // The overlay over its dimming layer in the host, as a screen sets it up.
    void addOverlay() {
        // The overlay keeps track of this layer, so a later reset or removal through the overlay
        // reaches the layer as well, although the host is its parent.
        overlay_->addTransprantLayer(host_);
        host_->addChild(overlay_.get(), 300);
        driver_->advanceFrames(1);
    }

    // A position is given in the parent's coordinates, so the node must have a parent. The result
    // is the node's centre only if the node is placed by its middle.
    static Vec2 worldCentre(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    static void expectNear(const Vec2& actual, const Vec2& expected) {
        EXPECT_NEAR(actual.x, expected.x, kTolerance);
        EXPECT_NEAR(actual.y, expected.y, kTolerance);
    }

    // The expected text comes from the localisation manager, so rewording a message does not break
    // a test.
    static std::string english(int step) { return QelPuzzleLocalisationManager::create()->getTutorialText(step); }

    // Arrows share one tag, and a lookup by tag gives a single child, so the children are counted
    // one by one.
    int arrowCount() const {
        int count = 0;
        for (const engine::Node* child : overlay_->getChildren()) {
            count += child->getTag() == QelPuzzleTutorialUI::kArrowTag ? 1 : 0;
        }
        return count;
    }

    std::unique_ptr<engine::TestDriver> driver_;
    // The fixture holds no reference to the scene or the host; only the overlay and the game scene
    // are held.
    engine::Scene* scene_ = nullptr;
    engine::Layer* host_ = nullptr;
    // This reference keeps the overlay alive after it leaves the tree, so a test can still
    // question it after removeTutorial().
    engine::RefPtr<QelPuzzleTutorialUI> overlay_;

private:
    // Optional, so that SetUp can build it with its options and TearDown can end it at a chosen
    // moment.
    std::optional<QelPuzzleTestEnvironment> environment_;
    engine::RefPtr<engine::Scene> gameScene_;
};

TEST_F(TutorialUITest, ANewOverlayHasItsBoxAnEmptyTextAndAHiddenOkButtonOnTheBoxEdge) {
    EXPECT_EQ(overlay_->getTag(), QelPuzzleTutorialOverlay::kOverlayTag);
    engine::Sprite* box = overlay_->getPopupSprite();
    EXPECT_EQ(box->getImageName(), QelPuzzleTutorialUI::kPopupImage);
    EXPECT_EQ(box->getContentSize(), kBoxImage);

    QelPuzzleCustomButton* ok = overlay_->getOkButton();
    EXPECT_EQ(ok->getParent(), box);
    EXPECT_EQ(ok->getLocalZOrder(), 5);
    EXPECT_FALSE(ok->isVisible());
    // In the box's own unscaled coordinates: 0.8 of its width of 400, on its lower edge.
    expectNear(ok->getPosition(), {320.0f, 0.0f});
    EXPECT_EQ(ok->getButtonType(), TOUCH_POPUP_OBJECT);
    ASSERT_NE(ok->getChildLabel(1), nullptr);
    EXPECT_EQ(ok->getChildLabel(1)->getString(), "OK");

    engine::Label* text = overlay_->getTextLabel();
    EXPECT_EQ(text->getParent(), box);
    EXPECT_EQ(text->getString(), "");
    // Lines wrap at 384 points, so a longer message makes the box higher rather than ever wider.
    EXPECT_FLOAT_EQ(text->getMaxLineWidth(), 0.6f * 640.0f);
    EXPECT_EQ(overlay_->getArrowSize(), kArrowImage);
}

// The box grows with the text: on screen the text fills 85 % of its width and 65 % of its height.
TEST_F(TutorialUITest, AMessageWithOkSizesTheBoxFromTheTextAndLiftsTheText) {
    addOverlay();
    int presses = 0;
    overlay_->addTutorialContent(4, [&presses] { ++presses; });

    engine::Label* text = overlay_->getTextLabel();
    EXPECT_EQ(text->getString(), english(4));
    EXPECT_EQ(overlay_->getContentIndex(), 4);
    const Size label = text->getContentSize();
    // The floors are 136 points across (0.85 × 0.4 × 400) and 57.2 down (0.65 × 0.4 × 220). A
    // smaller text would leave the box at its least scale, and the share checks below would not
    // hold.
    ASSERT_GT(label.width, 0.85f * 0.4f * kBoxImage.width) << "the sample text is wider than the floor";
    ASSERT_GT(label.height, 0.65f * 0.4f * kBoxImage.height) << "the sample text is higher than the floor";
    const Size shown = overlay_->getDisplaySize();
    EXPECT_NEAR(0.85f * shown.width, label.width, kTolerance);
    EXPECT_NEAR(0.65f * shown.height, label.height, kTolerance);

    engine::Sprite* box = overlay_->getPopupSprite();
    // The text is a child of the box and inherits its scale, so its own scale must be the inverse:
    // at a box scale of 1.5 the text needs 1 / 1.5. Each axis is checked by itself because the box
    // may stretch differently across and down.
    EXPECT_NEAR(text->getScaleX() * box->getScaleX(), 1.0f, kTolerance) << "the text keeps its size";
    EXPECT_NEAR(text->getScaleY() * box->getScaleY(), 1.0f, kTolerance);
    // 121 in the box's own coordinates, 11 above the middle, whatever the box's scale.
    expectNear(text->getPosition(), {200.0f, 0.55f * 220.0f});

    QelPuzzleCustomButton* ok = overlay_->getOkButton();
    EXPECT_TRUE(ok->isVisible());
    EXPECT_TRUE(ok->getUserInteractionEnable());
    EXPECT_NEAR(ok->getButtonScale().x * box->getScaleX(), 1.0f, kTolerance) << "the button keeps its size";
    EXPECT_NEAR(ok->getButtonScale().y * box->getScaleY(), 1.0f, kTolerance);
    // Showing a message must not run its callback.
    EXPECT_EQ(presses, 0);
}

TEST_F(TutorialUITest, AMessageWithoutOkKeepsTheTextCentredAndTheButtonHidden) {
    addOverlay();
    overlay_->addTutorialContent(4, [] {});
    // The message with OK comes first so that this one has something to undo: a null callback must
    // hide the button again and bring the text from 121 back to 110.
    overlay_->addTutorialContent(5, nullptr);

    engine::Label* text = overlay_->getTextLabel();
    EXPECT_EQ(text->getString(), english(5));
    expectNear(text->getPosition(), {200.0f, 110.0f});
    EXPECT_FALSE(overlay_->getOkButton()->isVisible());
    const Size label = text->getContentSize();
    // Without OK the text takes 80 % of the height, so the floor is reached at 70.4 points (0.8 ×
    // 0.4 × 220).
    ASSERT_GT(label.height, 0.8f * 0.4f * kBoxImage.height) << "the sample text is higher than the floor";
    EXPECT_NEAR(0.8f * overlay_->getDisplaySize().height, label.height, kTolerance);
}

// A key without a text shows the key itself: one short line, so the box keeps 0.4 of its height.
TEST_F(TutorialUITest, AOneLineMessageKeepsTheBoxAtFourTenthsOfItsHeight) {
    addOverlay();
    overlay_->addTutorialContent(99, nullptr);
    EXPECT_EQ(overlay_->getTextLabel()->getString(), "kTutorial_99");
    // 0.4 × 220 = 88 points. The width is left unchecked because it depends on how wide the key is
    // drawn.
    EXPECT_NEAR(overlay_->getDisplaySize().height, 0.4f * kBoxImage.height, kTolerance);
    EXPECT_NEAR(overlay_->getPopupSprite()->getScaleY(), 0.4f, kTolerance);
}

TEST_F(TutorialUITest, TheBoxIsPlacedByItsCentre) {
    addOverlay();
    overlay_->addTutorialContent(10, [] {});
    overlay_->setDisplayPosition({300.0f, 700.0f});
    engine::Sprite* box = overlay_->getPopupSprite();
    expectNear(worldCentre(box), {300.0f, 700.0f});
    // The bounding box is in the coordinates of the box's parent and includes the scale. Its
    // middle equals the world point only while the overlay itself adds no shift.
    const engine::Rect frame = box->getBoundingBox();
    expectNear(frame.origin + Vec2(0.5f * frame.size.width, 0.5f * frame.size.height), {300.0f, 700.0f});
    EXPECT_NEAR(frame.size.width, overlay_->getDisplaySize().width, kTolerance);
}

TEST_F(TutorialUITest, PressingOkRunsTheCallbackOnceAndTheButtonStaysUsable) {
    addOverlay();
    int presses = 0;
    overlay_->addTutorialContent(10, [&presses] { ++presses; });
    driver_->advanceFrames(1);
    QelPuzzleCustomButton* ok = overlay_->getOkButton();

    driver_->tap(worldCentre(ok));
    EXPECT_EQ(presses, 1);
    // The callback only counts, so the button has to be ready again without its help; otherwise
    // the second tap would not count.
    EXPECT_TRUE(ok->getUserInteractionEnable());
    driver_->tap(worldCentre(ok));
    EXPECT_EQ(presses, 2);
}

// The puzzle's OK moves on to the next message from inside the button's own callback.
TEST_F(TutorialUITest, AnOkCallbackMayShowTheNextMessage) {
    addOverlay();
    std::function<void()> next;
    // The function is captured by reference because it hands itself on. A copy taken here would
    // still be empty, and the next message would get no callback. The local must therefore outlive
    // the taps.
    next = [this, &next] { overlay_->addTutorialContent(overlay_->getContentIndex() + 1, next); };
    overlay_->addTutorialContent(4, next);
    driver_->advanceFrames(1);

    driver_->tap(worldCentre(overlay_->getOkButton()));
    EXPECT_EQ(overlay_->getContentIndex(), 5);
    EXPECT_EQ(overlay_->getTextLabel()->getString(), english(5));
    driver_->advanceFrames(1);
    driver_->tap(worldCentre(overlay_->getOkButton()));
    EXPECT_EQ(overlay_->getContentIndex(), 6);
    EXPECT_TRUE(overlay_->getOkButton()->getUserInteractionEnable());
}

TEST_F(TutorialUITest, AnOkCallbackMayTakeTheOverlayAway) {
    addOverlay();
    QelPuzzleTutorialUI* overlay = overlay_.get();
    // The callback holds a plain pointer. A counted reference stored in the overlay's own button
    // would keep the overlay alive and defeat the test.
    overlay->addTutorialContent(11, [overlay] { overlay->removeTutorial(); });
    driver_->advanceFrames(1);
    const Vec2 at = worldCentre(overlay->getOkButton());
    overlay_.reset();  // the host holds it alone now, until the callback removes it

    // The removal can drop the last reference while the button is still handling the press. From
    // here on the test asks only the host.
    driver_->tap(at);
    driver_->advanceFrames(1);
    EXPECT_EQ(host_->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag), nullptr);
    EXPECT_EQ(host_->getChildrenCount(), 0u) << "the dimming layer went too";
}

TEST_F(TutorialUITest, TheDimmingLayerCoversTheScreenUnderTheOverlay) {
    addOverlay();
    QelPuzzleLayerColor* layer = overlay_->getTransparentLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->getParent(), host_);
    // Below the overlay at 300 and below whatever a step raises to 301 or more.
    EXPECT_EQ(layer->getLocalZOrder(), 295);
    // 178 of 255 is about 70 % black.
    EXPECT_EQ(layer->getOpacity(), 178);
    EXPECT_EQ(layer->getColor(), engine::Color3B(0, 0, 0));
    EXPECT_EQ(layer->getContentSize(), Size(640.0f, 1024.0f));
    EXPECT_EQ(layer->getUserTouchArea(), Size(1280.0f, 2048.0f));
    expectNear(worldCentre(layer), {0.0f, 0.0f});
}

// On a phone narrower than the design screen the visible area starts right of the design origin;
// the dimming follows it.
TEST_F(TutorialUITest, TheDimmingLayerFollowsAVisibleAreaOffTheOrigin) {
    // NoBorder takes the larger scale, 2340 / 1024 ≈ 2.285. About 472.6 of the 640 design points
    // then fit across, and the visible area starts at x ≈ 83.7.
    driver_->getBackend().setFrameSize({1080.0f, 2340.0f});
    engine::Director* director = engine::Director::getInstance();
    // Set again so that the policy is worked out for the new frame, and before addOverlay(), which
    // places the layer by the visible area.
    director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    const engine::Rect visible = director->getVisibleRect();
    // With an origin of 0, a layer that ignored the visible area's origin would pass too.
    ASSERT_GT(visible.origin.x, 0.0f);

    addOverlay();
    QelPuzzleLayerColor* layer = overlay_->getTransparentLayer();
    expectNear(layer->convertToWorldSpace(Vec2::ZERO), visible.origin);
    EXPECT_EQ(layer->getContentSize(), visible.size);
}

// Only what is raised above the dimming layer, and the OK button, can be pressed.
TEST_F(TutorialUITest, TheDimmingLayerSwallowsTouchesMeantForWhatLiesUnderIt) {
    int lowPresses = 0;
    int raisedPresses = 0;
    auto* low = QelPuzzleCustomButton::buttonWithImage(
        QelPuzzleTutorialUI::kButtonImage, "", {120.0f, 200.0f},
        [&lowPresses](QelPuzzleCustomButton* button) {
            ++lowPresses;
            button->setUserInteractionEnable(true);
            return true;
        },
        TOUCH_SCREEN_OBJECT);
    auto* raised = QelPuzzleCustomButton::buttonWithImage(
        QelPuzzleTutorialUI::kButtonImage, "", {480.0f, 200.0f},
        [&raisedPresses](QelPuzzleCustomButton* button) {
            ++raisedPresses;
            button->setUserInteractionEnable(true);
            return true;
        },
        TOUCH_SCREEN_OBJECT);
    // Both buttons have the same image and type, so their order against the dimming layer at 295
    // is what tells them apart.
    host_->addChild(low, 5);
    host_->addChild(raised, 301);
    addOverlay();
    overlay_->addTutorialContent(1, nullptr);
    driver_->advanceFrames(1);

    driver_->tap({120.0f, 200.0f});
    driver_->tap({480.0f, 200.0f});
    EXPECT_EQ(lowPresses, 0);
    EXPECT_EQ(raisedPresses, 1);

    // The layer stays in the host but is hidden. The same tap now gets through, which shows that
    // the layer had stopped it before.
    overlay_->resetUI();
    driver_->advanceFrames(1);
    driver_->tap({120.0f, 200.0f});
    EXPECT_EQ(lowPresses, 1) << "a hidden dimming layer lets fingers through";
}

TEST_F(TutorialUITest, AnArrowRestsAtItsOffsetAndBobsThereAndBackForever) {
    addOverlay();
    overlay_->addArrow({320.0f, 400.0f}, 180.0f, {0.0f, 0.6f}, {0.0f, -0.8f});
    ASSERT_EQ(arrowCount(), 1);
    engine::Node* arrow = overlay_->getChildByTag(QelPuzzleTutorialUI::kArrowTag);
    EXPECT_EQ(arrow->getLocalZOrder(), 1);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(arrow)->getImageName(), QelPuzzleTutorialUI::kArrowImage);
    EXPECT_FLOAT_EQ(arrow->getRotation(), 180.0f);
    // 400 − 67.2 = 332.8; the bob then carries the arrow up to 383.2.
    const Vec2 start(320.0f, 400.0f - 0.8f * kArrowImage.height);
    expectNear(arrow->getPosition(), start);

    // One frame's movement is under 1.5 points; the bob is 50.4.
    const float frameSlack = 1.5f;
    // Each way takes 0.7 seconds: up, back, and up again. The third leg tells a repeating bob from
    // a single one. Time passes in whole frames, hence the slack.
    driver_->advanceSeconds(0.7);
    EXPECT_NEAR(arrow->getPositionY(), start.y + 0.6f * kArrowImage.height, frameSlack);
    driver_->advanceSeconds(0.7);
    EXPECT_NEAR(arrow->getPositionY(), start.y, frameSlack);
    driver_->advanceSeconds(0.7);
    EXPECT_NEAR(arrow->getPositionY(), start.y + 0.6f * kArrowImage.height, frameSlack) << "it keeps bobbing";
    EXPECT_FLOAT_EQ(arrow->getPositionX(), start.x);
}

TEST_F(TutorialUITest, ResetRemovesTheArrowsAndHidesOverlayAndDimmingUntilTheNextMessage) {
    addOverlay();
    overlay_->addTutorialContent(5, [] {});
    overlay_->addArrow({100.0f, 100.0f}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f});
    // Two arrows under one tag: a reset that removed only the first match would leave one behind.
    overlay_->addArrow({200.0f, 100.0f}, 0.0f, {0.0f, -0.6f}, {0.0f, 1.1f});
    ASSERT_EQ(arrowCount(), 2);

    overlay_->resetUI();
    EXPECT_EQ(arrowCount(), 0);
    EXPECT_FALSE(overlay_->isVisible());
    EXPECT_FALSE(overlay_->getTransparentLayer()->isVisible());
    EXPECT_NE(overlay_->getPopupSprite()->getParent(), nullptr) << "the box itself stays";

    // A new message alone brings both back, with no second call to add the layer.
    overlay_->addTutorialContent(6, nullptr);
    EXPECT_TRUE(overlay_->isVisible());
    EXPECT_TRUE(overlay_->getTransparentLayer()->isVisible());
}

TEST_F(TutorialUITest, RemovalTakesOverlayAndDimmingOutOfTheTree) {
    addOverlay();
    overlay_->addTutorialContent(4, [] {});
    // Held here because the removal takes the layer from its parent; without this reference its
    // parent could not be asked for afterwards.
    const engine::RefPtr<QelPuzzleLayerColor> layer(overlay_->getTransparentLayer());
    overlay_->removeTutorial();
    EXPECT_EQ(overlay_->getParent(), nullptr);
    EXPECT_EQ(layer->getParent(), nullptr);
    // The overlay must also forget the layer, or it would keep a pointer to a node that may be
    // gone.
    EXPECT_EQ(overlay_->getTransparentLayer(), nullptr);
    EXPECT_EQ(host_->getChildrenCount(), 0u);
}

TEST_F(TutorialUITest, ASecondDimmingLayerReplacesTheFirstAndNoNodeIsIgnored) {
    addOverlay();
    overlay_->addTransprantLayer(host_);
    // A first layer left in place would make this three.
    EXPECT_EQ(host_->getChildrenCount(), 2u) << "one dimming layer and the overlay";
    QelPuzzleLayerColor* layer = overlay_->getTransparentLayer();
    // A null host leaves the present layer as it is and writes a log line.
    overlay_->addTransprantLayer(nullptr);
    EXPECT_EQ(overlay_->getTransparentLayer(), layer);
    bool logged = false;
    for (const std::string& line : engine::Log::lines()) {
        // Only the method's name is looked for, so the rest of the message may change.
        logged = logged || line.find("addTransprantLayer") != std::string::npos;
    }
    EXPECT_TRUE(logged);
}

}  // namespace
