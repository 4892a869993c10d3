// play, solve and shuffle-seed: opening a stage and playing it through the touch path.
#include "src/scripting/QelPuzzlePlayScriptCommands.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/scene/Director.h"
#include "src/base/QelPuzzleNodeSearch.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/puzzle/QelPuzzleAnswerLayer.h"
#include "src/puzzle/QelPuzzleGameOver.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzleGridCell.h"
#include "src/puzzle/QelPuzzleOptionLayer.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleTouchManager.h"

namespace {

using Arguments = std::vector<std::string>;
using Problem = std::optional<std::string>;

// How long solve waits for a stage to become playable and for the stage-complete screen to offer
// its next button, in frames (10 s at 60 frames a second).
constexpr int kWaitFrames = 600;
// Finger moves between pick-up and drop.
constexpr int kDragSteps = 6;
constexpr const char* kOpenStageKey = "QelPuzzlePlayScriptCommands.openStage";

QelPuzzleGameManager* launchedGame() {
    QelPuzzleScene* scene = QelPuzzlePlayScriptCommands::runningScene();
    QelPuzzleGameManager* game = QelPuzzleNodeSearch::findChild<QelPuzzleGameManager>(scene);
    return game != nullptr && game->getGameLaunched() ? game : nullptr;
}

QelPuzzleGameplayMenu* currentPuzzleScreen() {
    QelPuzzleScene* scene = QelPuzzlePlayScriptCommands::runningScene();
    return scene != nullptr ? dynamic_cast<QelPuzzleGameplayMenu*>(scene->getCurrentScene()) : nullptr;
}

// Advances one frame at a time until `ready` answers, at most kWaitFrames frames.
template <class T>
T* waitFor(engine::TestDriver& driver, const std::function<T*()>& ready) {
    for (int frame = 0; frame <= kWaitFrames; ++frame) {
        if (T* found = ready()) {
            return found;
        }
        driver.advanceFrames(1);
    }
    return nullptr;
}

engine::Vec2 firstCellInWorld(QelPuzzleOptionLayer* piece) {
    return piece->convertToWorldSpace(piece->getChildren().front()->getPosition());
}

// The touch targets of the running scene that take new fingers now, front-most first: the order in
// which a new finger is offered to them.
std::vector<std::pair<engine::Node*, QelPuzzleTouchManager*>> touchTargetsFrontFirst() {
    std::vector<std::pair<engine::Node*, QelPuzzleTouchManager*>> targets;
    engine::Director::getInstance()->updateDrawOrder();
    const std::function<void(engine::Node*)> visit = [&](engine::Node* node) {
        auto* target = dynamic_cast<QelPuzzleTouchManager*>(node);
        if (target != nullptr && target->getUserInteractionEnable() && node->isVisible() &&
            QelPuzzleTouchManager::hasVisibleParents(node)) {
            targets.emplace_back(node, target);
        }
        for (engine::Node* child : node->getChildren()) {
            visit(child);
        }
    };
    visit(QelPuzzlePlayScriptCommands::runningScene());
    std::stable_sort(targets.begin(), targets.end(),
                     [](const auto& a, const auto& b) { return a.first->getDrawOrder() > b.first->getDrawOrder(); });
    return targets;
}

// Of `targets` (front-most first), the one a new finger at `world` reaches first, or null.
engine::Node* claimantAmong(const std::vector<std::pair<engine::Node*, QelPuzzleTouchManager*>>& targets,
                            const engine::Vec2& world) {
    for (const auto& [node, target] : targets) {
        if (target->getRect().containsPoint(node->convertToNodeSpaceAR(world))) {
            return node;
        }
    }
    return nullptr;
}

// A point where a finger put down reaches one of the piece's own cells first. Neighbouring pieces
// (dropped close together in free space) have touch areas larger than their cells, which may claim a
// cell's centre; so the cells' touch areas are searched, centre first, then outwards on a grid.
std::optional<engine::Vec2> ownTouchPoint(QelPuzzleOptionLayer* piece) {
    constexpr int kSteps = 4;
    const auto targets = touchTargetsFrontFirst();
    std::vector<engine::Vec2> offsets;
    for (int x = -kSteps; x <= kSteps; ++x) {
        for (int y = -kSteps; y <= kSteps; ++y) {
            offsets.emplace_back(static_cast<float>(x) / kSteps * 0.5f, static_cast<float>(y) / kSteps * 0.5f);
        }
    }
    std::stable_sort(offsets.begin(), offsets.end(), [](const engine::Vec2& a, const engine::Vec2& b) {
        return a.x * a.x + a.y * a.y < b.x * b.x + b.y * b.y;
    });
    for (const engine::Vec2& offset : offsets) {
        for (engine::Node* cell : piece->getChildren()) {
            auto* target = dynamic_cast<QelPuzzleTouchManager*>(cell);
            if (target == nullptr) {
                continue;
            }
            const engine::Rect area = target->getRect();
            const engine::Vec2 world = cell->convertToWorldSpaceAR(engine::Vec2(
                area.getMidX() + offset.x * area.size.width, area.getMidY() + offset.y * area.size.height));
            if (claimantAmong(targets, world) == cell) {
                return world;
            }
        }
    }
    return std::nullopt;
}

std::string describePoint(const engine::Vec2& point) {
    std::ostringstream text;
    text << "(" << point.x << ", " << point.y << ")";
    return text.str();
}

std::string pieceName(QelPuzzleOptionLayer* piece) {
    return "piece of colour " + std::to_string(static_cast<int>(piece->getCellType()));
}

// Picks the piece up at a point of its own, moves the finger to `target` (given how far the first
// cell rides off the finger once the piece follows it) and lets go there, at `droppedAt`.
Problem carry(engine::TestDriver& driver, QelPuzzleOptionLayer* piece,
              const std::function<engine::Vec2(const engine::Vec2& lift)>& target, engine::Vec2& droppedAt) {
    const std::string name = pieceName(piece);
    if (piece->getChildren().empty() || piece->getCellPositions().empty()) {
        return name + " has no cells";
    }
    const std::optional<engine::Vec2> pickUp = ownTouchPoint(piece);
    if (!pickUp) {
        return name + " cannot be picked up: the touch areas of the pieces in front of it cover every cell of it";
    }
    const engine::Vec2 from = *pickUp;
    const engine::Vec2 restingAt = piece->getPosition();
    driver.touchDown(from);
    driver.advanceFrames(1);
    if (piece->getPosition() == restingAt && piece->getScale() != 1.0f) {
        driver.touchUp(from);
        driver.advanceFrames(1);
        return name + " did not follow a finger put down at " + describePoint(from);
    }
    droppedAt = target(firstCellInWorld(piece) - from);
    for (int step = 1; step <= kDragSteps; ++step) {
        driver.touchMove(from + (droppedAt - from) * (static_cast<float>(step) / static_cast<float>(kDragSteps)));
        driver.advanceFrames(1);
    }
    driver.touchUp(droppedAt);
    driver.advanceFrames(1);
    return std::nullopt;
}

// A piece lying on cells that are not its own (on those of another colour, so that piece cannot go
// home) is put down in free space in the lower part of the screen, where the tray lies.
Problem clearOffBoard(engine::TestDriver& driver, QelPuzzleOptionLayer* piece) {
    const engine::Rect screen = engine::Director::getInstance()->getVisibleRect();
    for (const float y : {0.15f, 0.25f, 0.35f}) {
        for (const float x : {0.2f, 0.5f, 0.8f}) {
            const engine::Vec2 spot(screen.getMinX() + x * screen.size.width,
                                    screen.getMinY() + y * screen.size.height);
            engine::Vec2 droppedAt;
            if (Problem problem = carry(driver, piece, [spot](const engine::Vec2&) { return spot; }, droppedAt)) {
                return problem;
            }
            if (piece->getPlacementCells().empty()) {
                return std::nullopt;
            }
        }
    }
    return "the " + pieceName(piece) + " lies on cells of other colours and finds no free space to go to";
}

Problem play(const Arguments& arguments) {
    const std::optional<int> level = engine::ScriptRunner::parseInteger(arguments[0]);
    const std::optional<int> stage = engine::ScriptRunner::parseInteger(arguments[1]);
    if (!level || !stage) {
        return std::string("play needs a level and a stage, both from 1");
    }
    std::string problem = QelPuzzlePlayScriptCommands::openStage(*level, *stage);
    return problem.empty() ? Problem() : Problem(std::move(problem));
}

Problem solve(engine::ScriptRunner& runner) {
    engine::TestDriver& driver = runner.driver();
    const auto playable = &QelPuzzlePlayScriptCommands::playablePuzzleScreen;
    QelPuzzleGameplayMenu* menu = waitFor<QelPuzzleGameplayMenu>(driver, playable);
    // A playable screen implies a launched game; both are asked so that neither is taken on trust.
    QelPuzzleGameManager* game = launchedGame();
    if (menu == nullptr || game == nullptr) {
        return std::string("no stage became playable");
    }
    QelPuzzleAnswerLayer* board = menu->getGameplayLayer()->getAnswerLayer();
    if (board == nullptr) {
        return std::string("the stage has no board (its stage file is missing or broken)");
    }
    const int level = game->getCurrentLevel();
    const int stage = game->getCurrentStage();
    if (game->getTutorial()) {
        return "stage " + std::to_string(level) + "-" + std::to_string(stage) +
               " is the tutorial's, which hands out its pieces one at a time as its messages are answered; "
               "solve does not answer them (reach-stage follows the tutorial to its end)";
    }
    // First off the cells of other pieces, then home.
    for (QelPuzzleOptionLayer* piece : board->getOptionalLayers()) {
        if (!piece->getPlacementCells().empty() && !QelPuzzlePlayScriptCommands::liesOnOwnCells(piece)) {
            if (Problem problem = clearOffBoard(driver, piece)) {
                return problem;
            }
        }
    }
    int moved = 0;
    for (QelPuzzleOptionLayer* piece : board->getOptionalLayers()) {
        if (QelPuzzlePlayScriptCommands::liesOnOwnCells(piece)) {
            continue;
        }
        if (Problem problem = QelPuzzlePlayScriptCommands::dragHome(driver, board, piece)) {
            return problem;
        }
        ++moved;
    }
    const auto stageComplete = &QelPuzzlePlayScriptCommands::readyStageCompleteScreen;
    if (waitFor<QelPuzzleGameOver>(driver, stageComplete) == nullptr) {
        return "stage " + std::to_string(level) + "-" + std::to_string(stage) + " did not complete";
    }
    runner.out() << "solve {\"level\":" << level << ",\"stage\":" << stage << ",\"pieces\":" << moved << "}\n";
    return std::nullopt;
}

Problem shuffleSeed(const Arguments& arguments) {
    if (arguments[0] == "off") {
        QelPuzzlePieceShuffle::setSeedOverride(std::nullopt);
        return std::nullopt;
    }
    const std::optional<int> seed = engine::ScriptRunner::parseInteger(arguments[0]);
    if (!seed || *seed < 0) {
        return std::string("shuffle-seed needs a whole number from 0, or off");
    }
    QelPuzzlePieceShuffle::setSeedOverride(static_cast<std::uint32_t>(*seed));
    return std::nullopt;
}

// Commands take a fixed number of words.
engine::ScriptRunner::Handler withWords(std::size_t count, const std::string& usage,
                                        std::function<Problem(const Arguments&)> handler) {
    return [count, usage, handler = std::move(handler)](const Arguments& arguments) -> Problem {
        if (arguments.size() != count) {
            return "usage: " + usage;
        }
        return handler(arguments);
    };
}

}  // namespace

QelPuzzleScene* QelPuzzlePlayScriptCommands::runningScene() {
    return dynamic_cast<QelPuzzleScene*>(engine::Director::getInstance()->getRunningScene());
}

QelPuzzleGameplayMenu* QelPuzzlePlayScriptCommands::playablePuzzleScreen() {
    QelPuzzleGameManager* game = launchedGame();
    QelPuzzleGameplayMenu* menu = currentPuzzleScreen();
    if (game == nullptr || menu == nullptr || game->getGamePaused() || game->getCurrentPopupType() != POPUP_NONE) {
        return nullptr;
    }
    QelPuzzleGameplayLayer* layer = menu->getGameplayLayer();
    if (layer == nullptr || !layer->getUserInteraction() || layer->getNumberOfRunningActions() != 0 ||
        menu->getNumberOfRunningActions() != 0 || QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(menu) != nullptr) {
        return nullptr;
    }
    return menu;
}

QelPuzzleGameOver* QelPuzzlePlayScriptCommands::readyStageCompleteScreen() {
    QelPuzzleGameplayMenu* menu = currentPuzzleScreen();
    QelPuzzleGameOver* screen = QelPuzzleNodeSearch::findChild<QelPuzzleGameOver>(menu);
    return screen != nullptr && screen->getNextButton()->getUserInteractionEnable() ? screen : nullptr;
}

engine::Node* QelPuzzlePlayScriptCommands::claimantAt(const engine::Vec2& world) {
    return claimantAmong(touchTargetsFrontFirst(), world);
}

bool QelPuzzlePlayScriptCommands::takesAFinger(QelPuzzleOptionLayer* piece) {
    return piece->getUserInteraction() && ownTouchPoint(piece).has_value();
}

bool QelPuzzlePlayScriptCommands::liesOnOwnCells(QelPuzzleOptionLayer* piece) {
    const std::vector<QelPuzzleGridCell*>& cells = piece->getPlacementCells();
    return cells.size() == piece->getCellPositions().size() &&
           std::all_of(cells.begin(), cells.end(),
                       [piece](QelPuzzleGridCell* cell) { return cell->getCellType() == piece->getCellType(); });
}

std::optional<std::string> QelPuzzlePlayScriptCommands::dragHome(engine::TestDriver& driver,
                                                                  QelPuzzleAnswerLayer* board,
                                                                  QelPuzzleOptionLayer* piece) {
    const engine::Vec2 home = board->getBaseCellLayer()->convertToWorldSpace(piece->getCellPositions().front());
    engine::Vec2 droppedAt;
    // The finger ends where the first cell lands on its own board cell.
    if (Problem problem = carry(driver, piece, [home](const engine::Vec2& lift) { return home - lift; }, droppedAt)) {
        return problem;
    }
    if (!liesOnOwnCells(piece)) {
        return "the drop of the " + pieceName(piece) + " at " + describePoint(droppedAt) + " was refused";
    }
    return std::nullopt;
}

std::string QelPuzzlePlayScriptCommands::openStage(int level, int stage) {
    if (level < 1 || stage < 1) {
        return "a level and a stage count from 1";
    }
    QelPuzzleScene* scene = QelPuzzlePlayScriptCommands::runningScene();
    QelPuzzleGameManager* game = launchedGame();
    if (scene == nullptr || game == nullptr) {
        return "the game has not launched yet (the first screen follows the splash, about 4.5 s in)";
    }
    game->setCurrentLevel(level);
    game->setCurrentStage(stage);
    const bool screenOnDisplay = scene->getCurrentScene() != nullptr;
    scene->loadNextScene(SCENE_GAMEPLAY);
    // With no screen to play an exit, nobody else would add the puzzle screen.
    if (!screenOnDisplay) {
        scene->addNextScene(engine::Vec2::ZERO);
    }
    return {};
}

void QelPuzzlePlayScriptCommands::openStageOnceLaunched(int level, int stage) {
    QelPuzzleScene* scene = QelPuzzleScene::create();
    scene->schedule(
        [scene, level, stage](float) {
            QelPuzzleGameManager* game = launchedGame();
            if (game == nullptr || game->getGamePaused() || scene->getCurrentScene() == nullptr) {
                return;
            }
            // Unscheduling may drop this very callback and its captures: copy them first.
            const int wantedLevel = level;
            const int wantedStage = stage;
            scene->unschedule(kOpenStageKey);
            const std::string problem = openStage(wantedLevel, wantedStage);
            if (!problem.empty()) {
                engine::Log::format("--play %d-%d: %s", wantedLevel, wantedStage, problem.c_str());
            }
        },
        kOpenStageKey);
}

void QelPuzzlePlayScriptCommands::registerCommands(engine::ScriptRunner& runner) {
    runner.registerCommand("play", withWords(2, "play LEVEL STAGE", &play));
    runner.registerCommand("solve", withWords(0, "solve", [&runner](const Arguments&) { return solve(runner); }));
    runner.registerCommand("shuffle-seed", withWords(1, "shuffle-seed N|off", &shuffleSeed));
}
