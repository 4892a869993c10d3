// The game's seams, makers and receivers, installed in one place for main(), the phone's entry and
// the tests that run the whole game.
#include "src/app/QelPuzzleGameWiring.h"

#include <optional>

#include "src/menus/QelPuzzleMenuScreens.h"
#include "src/menus/QelPuzzleSlideMenu.h"
#include "src/online/QelPuzzleOnlineServices.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/puzzle/QelPuzzleGameplayScreens.h"
#include "src/puzzle/QelPuzzlePieceShuffle.h"
#include "src/scene/QelPuzzleLowerLayers.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "src/tutorial/QelPuzzleTutorialUI.h"

namespace QelPuzzleGameWiring {

void connect() {
    // The lower layers' seams before anything of the game is made; then what the scene finds through
    // its screen table and the managers' home (the popup manager), before the scene runs.
    QelPuzzleLowerLayers::connect();
    QelPuzzleScene* scene = QelPuzzleScene::create();
    QelPuzzleMenuScreens::registerWith(scene->getScreenTable());
    QelPuzzleGameplayScreens::registerWith(scene->getScreenTable());
    scene->setSlideMenuMaker([] { return QelPuzzleSlideMenu::create(); });
    QelPuzzleTutorialOverlay::setMaker([] { return QelPuzzleTutorialUI::create(); });
    QelPuzzlePopupManager::create();
    QelPuzzleOnlineServices::install(*scene);
}

void disconnect() {
    QelPuzzleOnlineServices::uninstall();
    QelPuzzleTutorialOverlay::setMaker(nullptr);
    QelPuzzlePieceShuffle::setSeedOverride(std::nullopt);
}

}  // namespace QelPuzzleGameWiring
