// A first run with the real overlay: the menus' messages and the first stage's steps in order,
// through taps and drags only, including a refused drop of the hinted piece; on a phone, a tall
// phone and a tablet in every language, with every message box wholly on screen and clear of its
// own arrows, and every word on a button (the messages' OK included) kept to its image.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleListMenu.h"
#include "src/menus/QelPuzzleMainMenu.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionBGLayer.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/tutorial/QelPuzzleTutorialLayout.h"
#include "src/tutorial/QelPuzzleTutorialUI.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLayerColor.h"
#include "tests/support/QelPuzzleLabelCheck.h"
#include "tests/support/QelPuzzleTestDrag.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace {

using engine::Vec2;

// A device: its frame in pixels and its language.
struct Device {
    engine::Size frame;
    // Not owned: the pointer must outlive the case, which the string literals in the device list
    // do.
    const char* language;
};

std::string describe(const Device& device) {
    // The sizes are cut to whole numbers because std::to_string on a float would write 640.000000,
    // and a point is not allowed in a GoogleTest name. The first device becomes 640x1024_en.
    return std::to_string(static_cast<int>(device.frame.width)) + "x" +
           std::to_string(static_cast<int>(device.frame.height)) + "_" + device.language;
}

std::string deviceName(const ::testing::TestParamInfo<Device>& info) {
    return describe(info.param);
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in Device's namespace.
// Without it a failure would print the struct's raw bytes, pointer included.
void PrintTo(const Device& device, std::ostream* out) {
    *out << describe(device);
}

// The world rectangle a node's content covers, turned with it.
engine::Rect worldRect(const engine::Node* node) {
    const engine::Rect box = node->getBoundingBox();
    const engine::Node* parent = node->getParent();
    // With no parent, the bounding box is already in world coordinates.
    if (parent == nullptr) {
        return box;
    }
    // The box is in the parent's space, so the parent converts it. Only two opposite corners are
    // mapped, which is enough as long as the ancestors scale and move but do not turn or mirror.
    const Vec2 low = parent->convertToWorldSpace(box.origin);
    const Vec2 high = parent->convertToWorldSpace(box.origin + Vec2(box.size.width, box.size.height));
    return {low, engine::Size(high.x - low.x, high.y - low.y)};
}

// Launches the whole game for one device and gives the test helpers to follow the tutorial by
// touch. The helpers read the live scene through game() and scene(), and time passes only when
// driver_ advances frames.
class TutorialFlowTest : public ::testing::TestWithParam<Device> {
protected:
    // The environment comes first because its constructor resets the director and the application;
    // the driver's frame, the language and the delegate are set on that fresh state, and all of
    // them before launch(). A failed ASSERT here makes GoogleTest skip the test body, but TearDown
    // still runs.
    void SetUp() override {
        // Wired as the executable wires it.
        environment_.emplace(QelPuzzleTestEnvironment::Options{.searchPaths = {},
                                                               .connect = &QelPuzzleGameWiring::connect,
                                                               .disconnect = &QelPuzzleGameWiring::disconnect});
        engine::HeadlessBackend::Options frame;
        frame.frameSize = GetParam().frame;
        driver_ = std::make_unique<engine::TestDriver>(frame);
        engine::Application::getInstance().setCurrentLanguageCode(GetParam().language);
        engine::Application::getInstance().setDelegate(&delegate_);
        ASSERT_TRUE(engine::Application::getInstance().launch());
        // Lets the start-up run its course; the next line checks that it has finished, so a longer
        // start-up fails here and not in the middle of the test.
        driver_->advanceSeconds(4.7);
        ASSERT_TRUE(game().getGameLaunched());
    }

    void TearDown() override {
        // Reset by hand, as the implicit order would not do: members are destroyed in reverse,
        // delegate_ first, while the application still points at it. The environment's destructor
        // clears that pointer and resets the director while the driver still exists.
        environment_.reset();
        driver_.reset();
    }

    static QelPuzzleGameManager& game() { return *QelPuzzleGameManager::create(); }
    static QelPuzzleScene& scene() { return *QelPuzzleScene::create(); }

    // Runs frames until `done` holds, at most `seconds`.
    bool waitFor(const std::function<bool()>& done, double seconds = 3.0) {
        // At 60 frames a second the default 3 seconds are 180 frames. The condition is tested
        // before each frame, so one that already holds costs no time.
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) {
                return true;
            }
            driver_->advanceFrames(1);
        }
        // The last frame may be the one that fulfils the condition, so it is tested once more.
        return done();
    }

    static QelPuzzleTutorialUI* overlayOf(engine::Node* node) {
        // A null node, a missing child and a child of another type all give null, so this can be
        // polled while a screen is still being built.
        return node != nullptr ? dynamic_cast<QelPuzzleTutorialUI*>(node->getChildByTag(QelPuzzleTutorialOverlay::kOverlayTag))
                               : nullptr;
    }

    static int arrowCount(const QelPuzzleTutorialUI* overlay) {
        int count = 0;
        for (const engine::Node* child : overlay->getChildren()) {
            count += child->getTag() == QelPuzzleTutorialUI::kArrowTag ? 1 : 0;
        }
        return count;
    }

    static Vec2 worldCentre(const engine::Node* node) {
        // Half the content size is the centre in the node's own space, whatever its anchor: a node
        // of 200 by 80 gives (100, 40), which is then converted to the world.
        return node->convertToWorldSpace(Vec2(node->getContentSize()) * 0.5f);
    }

    static bool overlaps(const engine::Rect& a, const engine::Rect& b) {
        // The comparisons are strict, so rectangles that only touch do not overlap: spans 0 to 10
        // and 10 to 20 give 10 > 10, which is false.
        return std::min(a.getMaxX(), b.getMaxX()) > std::max(a.getMinX(), b.getMinX()) &&
               std::min(a.getMaxY(), b.getMaxY()) > std::max(a.getMinY(), b.getMinY());
    }

    static void expectInside(const engine::Rect& rect, const engine::Rect& visible, const char* what) {
        // Absorbs float rounding: against an edge at 0, a minimum of -0.005 passes and -0.02
        // fails.
        constexpr float kRounding = 0.01f;
        EXPECT_GE(rect.getMinX(), visible.getMinX() - kRounding) << what;
        EXPECT_GE(rect.getMinY(), visible.getMinY() - kRounding) << what;
        EXPECT_LE(rect.getMaxX(), visible.getMaxX() + kRounding) << what;
        EXPECT_LE(rect.getMaxY(), visible.getMaxY() + kRounding) << what;
    }

    // The message box (and its OK button, when it has one) lies wholly inside the visible area and
    // leaves the button the message talks about (`target`, when there is one) uncovered, and none
    // of its arrows lies over it at any moment of their bob (sampled over one whole bob and back,
    // which moves the clock on by that much); the labels of the screen's buttons keep to their
    // images and, on the design frame, can be read.
    void expectBoxInSight(const QelPuzzleTutorialUI* overlay, const engine::Node* target = nullptr) {
        SCOPED_TRACE("message " + std::to_string(overlay->getContentIndex()));
        const engine::Size& frame = engine::Director::getInstance()->getFrameSize();
        // Exact comparison works because the frame sizes are whole numbers that a float holds
        // exactly. On other frames the labels are checked for fit but not for readable size.
        const bool designFrame = frame.width == 640.0f && frame.height == 1024.0f;
        QelPuzzleLabelCheck::expectButtonLabelsFit(scene().getCurrentScene(), designFrame);
        const engine::Rect visible = engine::Director::getInstance()->getVisibleRect();
        // Measured once, before the sampling below, which takes the box to stand still while the
        // arrows move.
        const engine::Rect box = worldRect(overlay->getPopupSprite());
        expectInside(box, visible, "box");
        if (overlay->getOkButton()->isVisible()) {
            expectInside(worldRect(overlay->getOkButton()), visible, "OK button");
        }
        if (target != nullptr) {
            const engine::Rect button = worldRect(target);
            EXPECT_FALSE(overlaps(box, button)) << "the box covers the button it talks about";
            if (overlay->getOkButton()->isVisible()) {
                EXPECT_FALSE(overlaps(worldRect(overlay->getOkButton()), button))
                    << "the OK covers the button the message talks about";
            }
        }
        constexpr int kSamples = 12;
        // There and back is twice the bob time. If that time were 0.5 seconds, it would make 60
        // frames, or 5 for each of the 12 samples. The division drops the remainder, so the whole
        // bob must last at least 12 frames for the clock to move between samples.
        const int framesPerSample = static_cast<int>(2.0f * QelPuzzleTutorialLayout::kArrowBobTime * 60.0f) / kSamples;
        for (int sample = 0; sample <= kSamples; ++sample) {
            for (const engine::Node* child : overlay->getChildren()) {
                if (child->getTag() != QelPuzzleTutorialUI::kArrowTag) {
                    continue;
                }
                EXPECT_FALSE(overlaps(box, worldRect(child))) << "an arrow lies over the box at sample " << sample;
            }
            // Runs after the last sample too, so the clock moves on by 13 steps in all: 65 frames
            // at 5 a step.
            driver_->advanceFrames(framesPerSample);
        }
    }

    // The menu on display shows message `step` with `arrows` arrows; then its lifted button is tapped.
    void followMenuStep(int step, int arrows, QelPuzzleCustomButton* button, enumSceneTypes next) {
        QelPuzzleBaseMenu* menu = scene().getCurrentScene();
        // A failed ASSERT in this helper ends the helper only; the test that called it goes on to
        // its next statement.
        ASSERT_TRUE(waitFor([&] { return overlayOf(menu) != nullptr; })) << "no message on menu " << step;
        QelPuzzleTutorialUI* overlay = overlayOf(menu);
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getContentIndex(), step);
        EXPECT_FALSE(overlay->getOkButton()->isVisible());
        EXPECT_EQ(arrowCount(overlay), arrows);
        EXPECT_EQ(overlay->getTransparentLayer()->getParent(), menu);
        // A null button is accepted here and merely skips the cover checks; the assertion below
        // then reports it.
        expectBoxInSight(overlay, button);
        ASSERT_NE(button, nullptr);
        // Local z-order ranks siblings only, so the parent is checked along with the order: button
        // and transparent layer must both be children of the menu for 301 to mean anything.
        EXPECT_EQ(button->getParent(), menu);
        EXPECT_EQ(button->getLocalZOrder(), 301);
        // The tap is held back until the game is no longer paused, as the step depends on the menu
        // answering it.
        ASSERT_TRUE(waitFor([] { return !game().getGamePaused(); })) << "menu " << step << " never ready";
        driver_->tap(worldCentre(button));
        ASSERT_TRUE(waitFor([&] { return scene().getCurrentSceneType() == next; })) << "after message " << step;
    }

    // Null while any other screen is on display, which lets puzzleOverlay() be polled during the
    // change from the stage menu.
    static QelPuzzleGameplayMenu* puzzle() { return dynamic_cast<QelPuzzleGameplayMenu*>(scene().getCurrentScene()); }
    static QelPuzzleTutorialUI* puzzleOverlay() {
        QelPuzzleGameplayMenu* screen = puzzle();
        return screen != nullptr ? overlayOf(screen->getGameplayLayer()) : nullptr;
    }

    void tapOk(QelPuzzleTutorialUI* overlay) {
        QelPuzzleCustomButton* ok = overlay->getOkButton();
        ASSERT_TRUE(ok->isVisible());
        // The button's position is given in its parent's coordinates, so the parent does the
        // conversion.
        driver_->tap(ok->getParent()->convertToWorldSpace(ok->getPosition()));
        // Callers check the overlay straight after this, so the tap gets a frame to take effect.
        driver_->advanceFrames(1);
    }

    // Runs steps 6 and 7 (or 8 and 9): the hint, then the hinted piece offered alone.
    QelPuzzleOptionLayer* followHintSteps(QelPuzzleGameplayLayer* layer, QelPuzzleTutorialUI* overlay, int hintStep) {
        auto* screen = dynamic_cast<QelPuzzleGameplayMenu*>(layer->getParent());
        if (screen == nullptr || screen->getHintBtn() == nullptr) {
            // The ASSERT macros return without a value and cannot be used in a function that
            // returns a pointer, so the failure is recorded by hand and null tells the caller to
            // stop.
            ADD_FAILURE() << "no hint button";
            return nullptr;
        }
        QelPuzzleCustomButton* hint = screen->getHintBtn();
        EXPECT_EQ(overlay->getContentIndex(), hintStep);
        EXPECT_FALSE(overlay->getOkButton()->isVisible());
        EXPECT_EQ(hint->getLocalZOrder(), 301);
        EXPECT_EQ(arrowCount(overlay), 1);
        expectBoxInSight(overlay, hint);
        driver_->tap(hint->getParent()->convertToWorldSpace(hint->getPosition()));
        driver_->advanceFrames(1);

        // The tap on the hint moves the message on by one: 6 to 7, or 8 to 9.
        EXPECT_EQ(overlay->getContentIndex(), hintStep + 1);
        // The hint type is read after the tap, since it is the tap that brings the hinted piece
        // out.
        QelPuzzleOptionLayer* piece = layer->getAnswerLayer()->getOptionalLayer(layer->getCurrentHintType());
        EXPECT_NE(piece, nullptr);
        if (piece != nullptr) {
            // Out of the tray, the piece is a child of the gameplay layer, so its order of 301
            // ranks it level with the raised board.
            EXPECT_EQ(piece->getParent(), layer);
            EXPECT_EQ(piece->getLocalZOrder(), 301);
            EXPECT_TRUE(piece->getUserInteraction());
        }
        // The emphasis passes from the hint button, now back at its usual order, to the board and
        // the piece.
        EXPECT_EQ(hint->getLocalZOrder(), 5);
        EXPECT_EQ(layer->getAnswerLayer()->getLocalZOrder(), 301);
        EXPECT_EQ(arrowCount(overlay), 1);
        expectBoxInSight(overlay);
        return piece;
    }

    Vec2 homeCellOf(QelPuzzleGameplayLayer* layer, QelPuzzleOptionLayer* piece) {
        // The home of the piece's first cell, converted through the board's cell layer. It is the
        // same cell that dragFirstCellTo brings to its target, so the whole piece lands in place.
        // The piece must have at least one cell.
        return layer->getAnswerLayer()->getBaseCellLayer()->convertToWorldSpace(piece->getCellPositions().front());
    }

    std::unique_ptr<engine::TestDriver> driver_;

private:
    // Optional so that it is built in SetUp with the test's own wiring and can be destroyed before
    // the other members.
    std::optional<QelPuzzleTestEnvironment> environment_;
    // The application holds its address from SetUp until the environment is destroyed, so it must
    // live at least that long.
    QelPuzzleAppDelegate delegate_;
};

// One long test, since each step starts from the state the one before it left. Messages 1 to 3
// belong to the menus, 4 to 10 to the puzzle and 11 to the stage-complete screen.
TEST_P(TutorialFlowTest, AFirstRunIsGuidedFromTheMainMenuThroughTheFirstStage) {
    // Holds because the environment opens the preference store in an empty folder, so nothing is
    // stored from an earlier run.
    ASSERT_TRUE(game().getTutorial()) << "a fresh install has the tutorial pending";
    ASSERT_TRUE(waitFor([] { return scene().getCurrentSceneType() == SCENE_MAIN_MENU; }));
    auto* main = dynamic_cast<QelPuzzleMainMenu*>(scene().getCurrentScene());
    ASSERT_NE(main, nullptr);
    followMenuStep(1, 2, main->getPlayBtn(), SCENE_LEVEL_MENU);
    // The wait inside followMenuStep would come too late: its button argument is looked up on the
    // new menu before the call begins.
    ASSERT_TRUE(waitFor([] { return overlayOf(scene().getCurrentScene()) != nullptr; }));
    followMenuStep(2, 2, dynamic_cast<QelPuzzleListMenu*>(scene().getCurrentScene())->getListButton(1),
                   SCENE_STAGE_MENU);
    ASSERT_TRUE(waitFor([] { return overlayOf(scene().getCurrentScene()) != nullptr; }));
    followMenuStep(3, 1, dynamic_cast<QelPuzzleListMenu*>(scene().getCurrentScene())->getListButton(1),
                   SCENE_GAMEPLAY);

    ASSERT_TRUE(waitFor([] { return puzzleOverlay() != nullptr; }));
    QelPuzzleTutorialUI* overlay = puzzleOverlay();
    ASSERT_NE(overlay, nullptr);
    auto* layer = dynamic_cast<QelPuzzleGameplayLayer*>(overlay->getParent());
    ASSERT_NE(layer, nullptr);
    // One above the 301 of whatever a step raises, so the message is drawn over the raised nodes.
    EXPECT_EQ(overlay->getLocalZOrder(), 302);
    EXPECT_EQ(overlay->getTransparentLayer()->getParent(), layer);

    // Step 4: the board, with OK.
    EXPECT_EQ(overlay->getContentIndex(), 4);
    EXPECT_EQ(layer->getAnswerLayer()->getLocalZOrder(), 301);
    EXPECT_EQ(arrowCount(overlay), 1);
    expectBoxInSight(overlay);
    tapOk(overlay);

    // Step 5: the pieces, locked, one arrow each.
    EXPECT_EQ(overlay->getContentIndex(), 5);
    EXPECT_EQ(layer->getOptionBGLayer()->getLocalZOrder(), 301);
    const std::vector<QelPuzzleOptionLayer*> pieces = layer->getAnswerLayer()->getOptionalLayers();
    EXPECT_EQ(arrowCount(overlay), static_cast<int>(pieces.size()));
    // Each piece must be locked while the message only points at the tray; the hint steps below
    // free them one at a time.
    for (QelPuzzleOptionLayer* piece : pieces) {
        EXPECT_FALSE(piece->getUserInteraction());
    }
    expectBoxInSight(overlay);
    tapOk(overlay);

    // Steps 6 and 7; a refused drop sends the piece back and shows step 7 again.
    QelPuzzleOptionLayer* first = followHintSteps(layer, overlay, 6);
    ASSERT_NE(first, nullptr);
    // The target is given as shares of the screen, 0.1 across and 0.97 along the height, where the
    // piece cannot be placed. The check inside runs with the finger still down, before the drop
    // shows the message again.
    QelPuzzleTestDrag::dragFirstCellTo(*driver_, *first, game().getScreenPosition(0.1f, 0.97f), [overlay] {
        EXPECT_FALSE(overlay->isVisible()) << "picking the piece up hides the message";
    });
    EXPECT_EQ(overlay->getContentIndex(), 7);
    EXPECT_TRUE(overlay->isVisible());
    // The layer's counter stands one ahead of the message: 8 while message 7 is shown.
    EXPECT_EQ(layer->getTutorialStep(), 8);
    EXPECT_EQ(first->getParent(), layer) << "taken out of the tray again";
    // The refused piece is dragged again without another hint, so the refusal must have left it
    // free to move.
    QelPuzzleTestDrag::dragFirstCellTo(*driver_, *first, homeCellOf(layer, first));
    EXPECT_FALSE(first->getUserInteraction()) << "placed and locked";
    // A placed piece becomes a child of the board, which is how it is told from those still in the
    // tray.
    EXPECT_EQ(first->getParent(), layer->getAnswerLayer());

    // Steps 8 and 9.
    QelPuzzleOptionLayer* second = followHintSteps(layer, overlay, 8);
    ASSERT_NE(second, nullptr);
    QelPuzzleTestDrag::dragFirstCellTo(*driver_, *second, homeCellOf(layer, second));
    EXPECT_FALSE(second->getUserInteraction());

    // Step 10 with OK; step 11 frees the rest.
    EXPECT_EQ(overlay->getContentIndex(), 10);
    expectBoxInSight(overlay);
    tapOk(overlay);
    // The overlay is only hidden at this point and stays a child of the layer until the stage
    // ends.
    EXPECT_FALSE(overlay->isVisible());
    std::vector<QelPuzzleOptionLayer*> rest;
    for (QelPuzzleOptionLayer* piece : layer->getAnswerLayer()->getOptionalLayers()) {
        // A piece can be moved exactly when it lies in the tray: the two placed ones are on the
        // board and stay locked, the others are free.
        EXPECT_EQ(piece->getUserInteraction(), piece->getParent() == layer->getOptionBGLayer());
        if (piece->getUserInteraction()) {
            // Collected before any of them is dragged, because placing a piece changes its parent.
            rest.push_back(piece);
        }
    }

    // The player finishes the stage; the stage-complete screen shows the last message with OK.
    for (QelPuzzleOptionLayer* piece : rest) {
        // The drops are not checked one by one; a piece that missed its home would leave the stage
        // unfinished and fail the wait below.
        QelPuzzleTestDrag::dragFirstCellTo(*driver_, *piece, homeCellOf(layer, piece));
    }
    QelPuzzleGameplayMenu* screen = puzzle();
    ASSERT_NE(screen, nullptr);
    const auto stageComplete = [screen] {
        for (engine::Node* child : screen->getChildren()) {
            if (auto* done = dynamic_cast<QelPuzzleGameOver*>(child)) {
                return done;
            }
        }
        // The cast gives both return statements the same type, which a lambda with a deduced
        // return type requires; a bare nullptr would not compile.
        return static_cast<QelPuzzleGameOver*>(nullptr);
    };
    // The screen and its overlay are awaited together, since the overlay may be added after the
    // screen appears.
    ASSERT_TRUE(waitFor([&] { return stageComplete() != nullptr && overlayOf(stageComplete()) != nullptr; }));
    // The layer is still read here, so it has to outlive the stage even though its overlay does
    // not.
    EXPECT_EQ(overlayOf(layer), nullptr) << "the puzzle's overlay went with the stage";
    QelPuzzleTutorialUI* last = overlayOf(stageComplete());
    EXPECT_EQ(last->getContentIndex(), 11);
    EXPECT_EQ(last->getLocalZOrder(), 302);
    expectBoxInSight(last, stageComplete()->getNextButton());
    // Checked before OK is tapped: showing the message is what clears the flag, so a player who
    // quits here does not get the tutorial again.
    EXPECT_FALSE(game().getTutorial()) << "stored as played once the last message shows";
    tapOk(last);
    EXPECT_FALSE(last->isVisible());
    EXPECT_FALSE(last->getTransparentLayer()->isVisible());
}

// The design frame, a tall phone and a tablet, each in the five languages.
INSTANTIATE_TEST_SUITE_P(
    Devices, TutorialFlowTest,
    ::testing::ValuesIn([] {
        // Three frames in five languages make 15 cases, and each pair occurs once, so names such
        // as 1080x2340_de stay unique, as GoogleTest requires.
        std::vector<Device> devices;
        for (const engine::Size frame : {engine::Size(640.0f, 1024.0f), engine::Size(1080.0f, 2340.0f),
                                         engine::Size(1536.0f, 2048.0f)}) {
            for (const char* language : {"en", "es", "de", "fr", "sv"}) {
                devices.push_back({frame, language});
            }
        }
        return devices;
    }()),
    deviceName);

}  // namespace
