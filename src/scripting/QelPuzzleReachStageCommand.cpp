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
#include "src/menus/QelPuzzleListMenu.h"
#include "src/menus/QelPuzzleMainMenu.h"
#include "src/menus/QelPuzzleSlideMenu.h"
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

void collectButtons(engine::Node* node, std::vector<QelPuzzleCustomButton*>& buttons) {
    if (auto* button = dynamic_cast<QelPuzzleCustomButton*>(node)) {
        buttons.push_back(button);
    }
    for (engine::Node* child : node->getChildren()) {
        collectButtons(child, buttons);
    }
}

// The front-most button that a finger on its own centre reaches (in the tutorial: the one it lifts
// above its dimming), or null.
QelPuzzleCustomButton* frontButton(QelPuzzleScene* scene) {
    std::vector<QelPuzzleCustomButton*> buttons;
    collectButtons(scene, buttons);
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
        } else if (game->getTutorial()) {
            return followTutorial(scene, puzzle);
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

    // The tutorial takes one answer at a time: the piece it offers, or the one button it lifts.
    Problem followTutorial(QelPuzzleScene* scene, QelPuzzleGameplayMenu* puzzle) {
        QelPuzzleAnswerLayer* board = puzzle != nullptr && puzzle->getGameplayLayer() != nullptr
                                          ? puzzle->getGameplayLayer()->getAnswerLayer()
                                          : nullptr;
        if (board != nullptr && Play::readyStageCompleteScreen() == nullptr) {
            for (QelPuzzleOptionLayer* piece : board->getOptionalLayers()) {
                if (piece->getUserInteraction() && !Play::liesOnOwnCells(piece)) {
                    return Play::dragHome(driver_, board, piece);
                }
            }
        }
        if (QelPuzzleCustomButton* button = frontButton(scene)) {
            driver_.tap(centreOf(button));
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
