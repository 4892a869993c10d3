// In every language on a phone, a tall phone and a tablet: the popups' labels keep inside their
// buttons and panels, titles keep clear of the close button, and the open side menu keeps every
// entry on screen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScreenTestFixture.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleStoredKeys.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

constexpr const char* kLanguages[] = {"en", "es", "de", "fr", "sv"};
const engine::Size kFrames[] = {{640.0f, 1024.0f}, {1080.0f, 2340.0f}, {1536.0f, 2048.0f}};
constexpr enumPopupTypes kPanelPopups[] = {POPUP_RATE,          POPUP_HELP,          POPUP_PROGRESS_RESTORED,
                                           POPUP_HINTS_EARNED, POPUP_DATA_SETTINGS, POPUP_NETWORK_ERROR};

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
        start(frame);
        addSideMenuAndPrivacyScreens();
        showFirstScreen();
    }

    // Every label of the popup, and of its buttons and panels, inside the panel; button labels
    // inside their buttons; the title left of the close button where they share a height.
    static void expectPopupFits(QelPuzzlePopupBase* popup) {
        const engine::Rect panel(engine::Vec2::ZERO, popup->getPopupSize());
        for (engine::Node* child : popup->getChildren()) {
            const engine::Rect outer = box(child);
            if (dynamic_cast<engine::Label*>(child) != nullptr) {
                EXPECT_GE(outer.getMinX(), panel.getMinX()) << static_cast<engine::Label*>(child)->getString();
                EXPECT_LE(outer.getMaxX(), panel.getMaxX()) << static_cast<engine::Label*>(child)->getString();
            }
            if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(child); button != nullptr) {
                if (engine::Label* label = button->getChildLabel(1)) {
                    const engine::Rect inButton = button->getLabelRect(1);
                    EXPECT_GE(inButton.getMinX(), 0.0f) << label->getString();
                    EXPECT_LE(inButton.getMaxX(), button->getContentSize().width) << label->getString();
                }
            }
            for (engine::Node* inner : child->getChildren()) {
                auto* label = dynamic_cast<engine::Label*>(inner);
                if (label != nullptr && dynamic_cast<QelPuzzleCustomButton*>(child) == nullptr) {
                    const engine::Rect inChild = box(label);
                    EXPECT_LE(inChild.getMaxX(), child->getContentSize().width) << label->getString();
                }
            }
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
};

TEST_F(TextsFitTest, PopupAndSideMenuTextsFitInEveryLanguageOnEveryFrame) {
    for (const engine::Size& frame : kFrames) {
        for (const char* language : kLanguages) {
            SCOPED_TRACE(std::string(language) + " " + std::to_string(static_cast<int>(frame.width)));
            TearDown();
            SetUp();
            startIn(language, frame);
            expectSideMenuFits();
            for (const enumPopupTypes type : kPanelPopups) {
                SCOPED_TRACE(static_cast<int>(type));
                popups().showPopup(type);
                QelPuzzlePopupBase* popup = popups().getCurrentPopup();
                ASSERT_NE(popup, nullptr);
                expectPopupFits(popup);
                runFor(0.35);
                popups().removePopup(true);
                runFor(0.35);
            }
        }
    }
}

}  // namespace
