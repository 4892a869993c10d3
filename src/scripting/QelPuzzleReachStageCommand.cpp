// reach-stage: one player's step at a time toward a playable stage, through the touch path.
#include "src/scripting/QelPuzzleReachStageCommand.h"

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/driver/NodeSelector.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/events/KeyCode.h"
#include "engine/platform/WebView.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/menus/QelPuzzleLanguage.h"
#include "src/menus/QelPuzzleListMenu.h"
#include "src/menus/QelPuzzleMainMenu.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/menus/QelPuzzlePrivacyScreen.h"
#include "src/popups/QelPuzzleExitWarningPopup.h"
#include "src/popups/QelPuzzlePopupBase.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/scripting/QelPuzzlePlayScriptCommands.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/tutorial/QelPuzzleTutorialSteps.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

using Problem = std::optional<std::string>;
using Play = QelPuzzlePlayScriptCommands;

constexpr int kMaxSteps = 80;
constexpr double kSettleSeconds = 0.6;
// Steps on a puzzle screen that never becomes playable (a stage without a record) before leaving it.
constexpr int kPatience = 4;

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
}

bool liesWithin(const engine::Node* node, const engine::Node* root) {
    for (; node != nullptr; node = node->getParent()) {
        if (node == root) {
            return true;
        }
    }
    return false;
}

void collectButtons(engine::Node* node, std::vector<QelPuzzleCustomButton*>& buttons) {
    if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(node)) {
        buttons.push_back(button);
    }
    for (engine::Node* child : node->getChildren()) {
        collectButtons(child, buttons);
    }
}

// Of the buttons under `root`, the front-most that a finger on its own centre reaches (in the
// tutorial: the one it lifts above its dimming, or its message's OK), or null.
QelPuzzleCustomButton* frontButton(engine::Node* root) {
    std::vector<QelPuzzleCustomButton*> buttons;
    collectButtons(root, buttons);
    QelPuzzleCustomButton* front = nullptr;
    for (QelPuzzleCustomButton* button : buttons) {
        if (Play::claimantAt(centreOf(button)) == button &&
            (front == nullptr || button->getDrawOrder() > front->getDrawOrder())) {
            front = button;
        }
    }
    return front;
}

// The first list button that takes a tap now: an open item inside the list's window.
QelPuzzleCustomButton* firstOpenListButton(const QelPuzzleListMenu& list) {
    for (int number = 1; QelPuzzleCustomButton* button = list.getListButton(number); ++number) {
        if (button->getUserInteractionEnable()) {
            return button;
        }
    }
    return nullptr;
}

class StageReacher {
public:
    explicit StageReacher(engine::TestDriver& driver) : driver_(driver) {}

    Problem run(std::ostream& out) {
        // A finger a previous command left down would hold the single-touch guard.
        driver_.liftEveryFinger();
        for (int step = 1; step <= kMaxSteps; ++step) {
            QelPuzzleScene* scene = Play::runningScene();
            QelPuzzleGameManager* game = QelPuzzleNodeSearch::findChild<QelPuzzleGameManager>(scene);
            if (scene != nullptr && game != nullptr && game->getGameLaunched() && !game->getTutorial() &&
                Play::playablePuzzleScreen() != nullptr) {
                out << "reach-stage {\"level\":" << game->getCurrentLevel() << ",\"stage\":" << game->getCurrentStage()
                    << ",\"steps\":" << step - 1 << "}\n";
                return std::nullopt;
            }
            if (Problem problem = act(scene, game)) {
                return problem;
            }
            driver_.advanceSeconds(kSettleSeconds);
        }
        return "no stage could be played after " + std::to_string(kMaxSteps) + " steps (" + whereTheGameStands() + ")";
    }

private:
    static std::string whereTheGameStands() {
        QelPuzzleScene* scene = Play::runningScene();
        QelPuzzleGameManager* game = QelPuzzleNodeSearch::findChild<QelPuzzleGameManager>(scene);
        if (scene == nullptr || game == nullptr) {
            return "the game has not started";
        }
        return "screen " + std::to_string(scene->getCurrentSceneType()) + ", popup " +
               std::to_string(game->getCurrentPopupType()) + (game->getTutorial() ? ", in the tutorial" : "");
    }

    Problem act(QelPuzzleScene* scene, QelPuzzleGameManager* game) {
        if (scene == nullptr) {
            return std::string("the game's scene is not running");
        }
        if (scene->getIsDidEnterBackground()) {
            driver_.enterForeground();
            return std::nullopt;
        }
        if (game == nullptr || !game->getGameLaunched()) {
            return std::nullopt;
        }
        auto* puzzle = dynamic_cast<QelPuzzleGameplayMenu*>(scene->getCurrentScene());
        unplayableSteps_ = puzzle != nullptr ? unplayableSteps_ + 1 : 0;
        // A popup or the side menu goes first: the tutorial's pieces and buttons lie behind them. The
        // back key does nothing in the tutorial, so there they close by their own buttons.
        if (game->getCurrentPopupType() == POPUP_EXIT_WARNING) {
            const std::string stay = std::string("name=") + QelPuzzleExitWarningPopup::kStayButtonName;
            driver_.tapNode(*engine::NodeSelector::parse(stay));
        } else if (game->getTutorial() && game->getCurrentPopupType() != POPUP_NONE) {
            closePopupByItsOwnButton();
        } else if (game->getTutorial() && scene->isSlideMenuVisible()) {
            if (auto* menu = QelPuzzleNodeSearch::findChild<QelPuzzleSlideMenu>(scene)) {
                driver_.tap(centreOf(menu->getCloseButton()));
            }
        } else if (game->getCurrentPopupType() != POPUP_NONE || scene->isSlideMenuVisible()) {
            driver_.keyTap(engine::KeyCode::Back);
        } else if (auto* privacy = dynamic_cast<QelPuzzlePrivacyScreen*>(scene->getCurrentScene())) {
            // The terms screen's back key would end the game.
            driver_.tap(centreOf(privacy->getAcceptButton()));
        } else if (auto* language = dynamic_cast<QelPuzzleLanguage*>(scene->getCurrentScene());
                   language != nullptr && game->getTutorial()) {
            // The back key does nothing in the tutorial.
            driver_.tap(centreOf(language->getCloseButton()));
        } else if (game->getTutorial() && puzzle != nullptr && Play::readyStageCompleteScreen() == nullptr) {
            return followTutorial(puzzle);
        } else if (QelPuzzleGameOver* over = Play::readyStageCompleteScreen()) {
            // A message over the screen (the tutorial's last) is answered first.
            QelPuzzleCustomButton* next = over->getNextButton();
            QelPuzzleCustomButton* front = frontButton(scene);
            driver_.tap(centreOf(Play::claimantAt(centreOf(next)) == next || front == nullptr ? next : front));
        } else if (auto* main = dynamic_cast<QelPuzzleMainMenu*>(scene->getCurrentScene())) {
            driver_.tap(centreOf(main->getPlayBtn()));
        } else if (auto* list = dynamic_cast<QelPuzzleListMenu*>(scene->getCurrentScene())) {
            if (QelPuzzleCustomButton* open = firstOpenListButton(*list)) {
                driver_.tap(centreOf(open));
            } else {
                driver_.keyTap(engine::KeyCode::Back);
            }
        } else if (puzzle == nullptr || unplayableSteps_ > kPatience) {
            // A screen of no use here, or a stage that cannot be played: the way back.
            driver_.keyTap(engine::KeyCode::Back);
            unplayableSteps_ = 0;
        }
        return std::nullopt;
    }

    // A popup's close button, or the more-apps page's own back link, which is all that popup has.
    void closePopupByItsOwnButton() {
        const std::string close = std::string("image=") + QelPuzzlePopupBase::kCloseImage;
        if (driver_.tapNode(*engine::NodeSelector::parse(close))) {
            return;
        }
        if (engine::WebView* page = engine::WebView::getCurrent()) {
            page->handleLink(page->getJavascriptInterfaceScheme() + ":back");
        }
    }

    // The tutorial's stage takes one answer at a time: its message's OK or the one button it lifts
    // (the pieces lie under the dimming until then), else the piece it offers, or once it has let
    // go, any piece not yet home.
    Problem followTutorial(QelPuzzleGameplayMenu* puzzle) {
        QelPuzzleGameplayLayer* layer = puzzle->getGameplayLayer();
        QelPuzzleAnswerLayer* board = layer != nullptr ? layer->getAnswerLayer() : nullptr;
        // Until the screen has appeared the tutorial has not begun and nothing takes a finger.
        if (board == nullptr || Play::playablePuzzleScreen() != puzzle) {
            return std::nullopt;
        }
        // Only what the tutorial offers: any other button (the side menu's, the hint button once
        // the steps are over) leads away from it.
        QelPuzzleTutorialOverlay* overlay = layer->getTutorialUI();
        if (QelPuzzleCustomButton* button = frontButton(puzzle);
            button != nullptr && overlay != nullptr &&
            (button->getLocalZOrder() == QelPuzzleTutorialSteps::kRaisedZ ||
             liesWithin(button, overlay->getOverlayNode()))) {
            driver_.tap(centreOf(button));
            return std::nullopt;
        }
        for (QelPuzzleOptionLayer* piece : board->getOptionalLayers()) {
            if (!Play::liesOnOwnCells(piece) && Play::takesAFinger(piece)) {
                return Play::dragHome(driver_, board, piece);
            }
        }
        return std::nullopt;
    }

    engine::TestDriver& driver_;
    int unplayableSteps_ = 0;
};

}  // namespace

void QelPuzzleReachStageCommand::registerCommand(engine::ScriptRunner& runner) {
    runner.registerCommand("reach-stage", [&runner](const std::vector<std::string>& arguments) -> Problem {
        if (!arguments.empty()) {
            return std::string("usage: reach-stage");
        }
        return StageReacher(runner.driver()).run(runner.out());
    });
}
