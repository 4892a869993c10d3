// The executable's set-up of scene, screens, popups and delegate, over a test environment.
#include "BenchGame.h"

#include "engine/platform/Application.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/puzzle/QelPuzzleGameplayLayer.h"
#include "src/puzzle/QelPuzzleGameplayMenu.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/scripting/QelPuzzlePlayScriptCommands.h"

// Wired as the executable wires it.
BenchGame::BenchGame() {
    environment_.emplace(QelPuzzleTestEnvironment::Options{.searchPaths = {},
                                                           .connect = &QelPuzzleGameWiring::connect,
                                                           .disconnect = &QelPuzzleGameWiring::disconnect});
}

// Members are destroyed in reverse order, which would take delegate_ first; resetting here ends
// the environment while the delegate still exists.
BenchGame::~BenchGame() { environment_.reset(); }

void BenchGame::launch(int level, int stage) {
    // As a returning player left them; without the first key the first-launch values would win.
    QelPuzzleUserDefaultManager* store = QelPuzzleUserDefaultManager::create();
    store->setBoolForKey(true, QelPuzzleStoredKeys::kHasDefaultValues);
    store->setBoolForKey(false, QelPuzzleStoredKeys::kNeedsTutorial);
    // A fixed seed, set before the stage is built, keeps the piece shuffle the same from run to
    // run, so timings stay comparable.
    QelPuzzlePieceShuffle::setSeedOverride(1);
    // The application is given a pointer to a member, so this object has to outlive its use of the
    // delegate.
    engine::Application::getInstance().setDelegate(&delegate_);
    // Only a request at this point, so it has to come before launch().
    QelPuzzlePlayScriptCommands::openStageOnceLaunched(level, stage);
    engine::Application::getInstance().launch();
}

QelPuzzleGameplayMenu* BenchGame::waitForPlayablePuzzle(const std::function<void()>& frame) {
    // 600 frames at 60 a second make the ten seconds; one frame runs even if the puzzle is already
    // playable.
    for (int i = 0; i < 600; ++i) {
        frame();
        // Looked up again after each frame because the scene changes during launch; the cast gives
        // null for any other screen, and the wait goes on.
        auto* menu = dynamic_cast<QelPuzzleGameplayMenu*>(QelPuzzleScene::create()->getCurrentScene());
        QelPuzzleGameManager* game = QelPuzzleGameManager::create();
        if (menu != nullptr && menu->getGameplayLayer() != nullptr && menu->getGameplayLayer()->getUserInteraction() &&
            !game->getGamePaused()) {
            return menu;
        }
    }
    return nullptr;
}
