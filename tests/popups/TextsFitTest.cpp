// In every language on a phone, a tall phone and a tablet: every word on a button keeps inside its
// image and the visible area on every screen of the screen table (the stage-complete screen over the
// puzzle included), in the side menu and in every popup the popup manager makes, and can be read on
// the 640 × 1024 frame; the popups' other texts keep inside their panels, titles keep clear of the
// close button, and the open side menu keeps every entry on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "tests/support/QelPuzzleLabelCheck.h"

namespace {

constexpr const char* kLanguages[] = {"en", "es", "de", "fr", "sv"};
const engine::Size kDesignFrame(640.0f, 1024.0f);
const engine::Size kFrames[] = {kDesignFrame, {1080.0f, 2340.0f}, {1536.0f, 2048.0f}};
// Long enough for any screen change, popup entry or the stage-complete screen's next button.
constexpr double kSettleTime = 1.5;

// A node's box in its parent's space; Node::getBoundingBox is that.
engine::Rect box(const engine::Node* node) {
    return node->getBoundingBox();
}

class TextsFitTest : public ScreenTest {
protected:
    void startIn(const char* language, const engine::Size& frame) {
        engine::Application::getInstance().setCurrentLanguageCode(language);
        storeBool(QelPuzzleStoredKeys::kNeedsTutorial, false);
        storeBool(QelPuzzleStoredKeys::kConsentDialogShown, true);
        // A count of two digits on the hint button's badge (a restored progress may bring one).
        storeInt(QelPuzzleStoredKeys::kHintCount, 12);
        start(frame);
        showFirstScreen();
        readable_ = frame.width == kDesignFrame.width && frame.height == kDesignFrame.height;
    }

    void expectButtonLabelsFit(const engine::Node* root) const {
        QelPuzzleLabelCheck::expectButtonLabelsFit(root, readable_);
    }

    // Every screen the screen table makes, as the player would see it once it has come in, with
    // the first stage of the first level chosen; over the puzzle, the stage-complete screen once its
    // next button shows.
    void expectEveryScreenFits() {
        game().setCurrentLevel(1);
        game().setCurrentStage(1);
        for (const enumSceneTypes type : scene().getScreenTable().types()) {
            SCOPED_TRACE("screen " + std::to_string(static_cast<int>(type)));
            if (scene().getCurrentSceneType() != type) {
                goTo(type);
            }
            ASSERT_EQ(scene().getCurrentSceneType(), type);
            expectButtonLabelsFit(scene().getCurrentScene());
            if (auto* puzzle = dynamic_cast<QelPuzzleGameplayMenu*>(scene().getCurrentScene())) {
                SCOPED_TRACE("stage complete");
                puzzle->getGameplayLayer()->showGameOverPopup();
                runFor(kSettleTime);
                expectButtonLabelsFit(puzzle);
            }
        }
    }

    // The side menu at rest open, with the sound entry offering both of its words in turn.
    void expectOpenSideMenuFits() {
        QelPuzzleSlideMenu* menu = QelPuzzleSlideMenu::create();
        scene().playSlidemenuAppearAnimation(0.2f);
        runFor(kSettleTime);
        expectButtonLabelsFit(menu);
        menu->soundBtnAction(menu->getSoundButton());
        expectButtonLabelsFit(menu);
        menu->soundBtnAction(menu->getSoundButton());
        scene().playSlidemenuDisppearAnimation(0.15f);
        runFor(kSettleTime);
    }

    // Every popup the popup manager makes, once it has appeared.
    void expectEveryPopupFits() {
        for (const enumPopupTypes type : QelPuzzlePopupManager::popupTypes()) {
            SCOPED_TRACE("popup " + std::to_string(static_cast<int>(type)));
            popups().showPopup(type);
            runFor(kSettleTime);
            QelPuzzlePopupBase* popup = popups().getCurrentPopup();
            ASSERT_NE(popup, nullptr);
            expectButtonLabelsFit(popup);
            expectPanelTextsFit(popup);
            popups().removePopup(true);
            runFor(kSettleTime);
        }
    }

    // Every label of the popup, and of its panels, inside the panel; the title left of the close
    // button where they share a height.
    static void expectPanelTextsFit(QelPuzzlePopupBase* popup) {
        const engine::Rect panel(engine::Vec2::ZERO, popup->getPopupSize());
        for (engine::Node* child : popup->getChildren()) {
            const engine::Rect outer = box(child);
            if (dynamic_cast<engine::Label*>(child) != nullptr) {
                EXPECT_GE(outer.getMinX(), panel.getMinX()) << static_cast<engine::Label*>(child)->getString();
                EXPECT_LE(outer.getMaxX(), panel.getMaxX()) << static_cast<engine::Label*>(child)->getString();
            }
            for (engine::Node* inner : child->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(inner);
                if (label != nullptr && dynamic_cast<QelPuzzleCustomButton*>(child) == nullptr) {
                    const engine::Rect inChild = box(label);
                    EXPECT_LE(inChild.getMaxX(), child->getContentSize().width) << label->getString();
                }
            }
        }
        if (popup->getTitleLabel() == nullptr || popup->getCloseButton() == nullptr) {
            return;
        }
        const engine::Rect title = box(popup->getTitleLabel());
        const engine::Rect close = box(popup->getCloseButton());
        if (title.getMaxY() > close.getMinY()) {
            EXPECT_LT(title.getMaxX(), close.getMinX()) << popup->getTitleLabel()->getString();
        }
    }

    // With the menu at rest open, every entry's icon and label and the close entry's label lie in
    // the visible area.
    static void expectSideMenuFits() {
        QelPuzzleSlideMenu* menu = QelPuzzleSlideMenu::create();
        const engine::Director* director = engine::Director::getInstance();
        const float left = director->getVisibleOrigin().x;
        const float right = left + director->getVisibleSize().width;
        const float rest = right - 1.05f * menu->getDistanceToMove();
        std::vector<QelPuzzleCustomButton*> entries = menu->getEntryButtons();
        entries.push_back(menu->getCloseButton());
        for (QelPuzzleCustomButton* entry : entries) {
            const float origin = rest + entry->getPositionX() - 0.5f * entry->getContentSize().width;
            const std::string text = entry->getChildLabel(1)->getString();
            EXPECT_LE(origin + entry->getLabelRect(1).getMaxX(), right) << text;
            for (engine::Node* child : entry->getChildren()) {
                if (dynamic_cast<engine::Label*>(child) == nullptr) {
                    EXPECT_GE(origin + box(child).getMinX(), left) << text;
                }
            }
        }
    }

private:
    bool readable_ = false;
};

TEST_F(TextsFitTest, EveryTextFitsOnEveryScreenAndPopupInEveryLanguageOnEveryFrame) {
    for (const engine::Size& frame : kFrames) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(static_cast<int>(frame.width)) + "x" +
                         std::to_string(static_cast<int>(frame.height)));
            TearDown();
            SetUp();
            startIn(language, frame);
            expectSideMenuFits();
            expectOpenSideMenuFits();
            expectEveryPopupFits();
            expectEveryScreenFits();
        }
    }
}

}  // namespace
