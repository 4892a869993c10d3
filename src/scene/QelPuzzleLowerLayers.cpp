// The scene and the game manager behind the lower layers' seams.
#include "src/scene/QelPuzzleLowerLayers.h"

#include "src/base/QelPuzzleManagerHome.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleNetworkManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleInputGate.h"

namespace {

// Wires the lower layers to the scene and the game manager through small lambdas that capture
// nothing. Each looks its manager up again when called, so no pointer is kept that could outlive
// its object and no manager is made during connect() by the lambdas themselves.
QelPuzzleGameManager& game() {
    return *QelPuzzleGameManager::create();
}

}  // namespace

namespace QelPuzzleLowerLayers {

void connect() {
    QelPuzzleManagerHome::setMaker([]() -> engine::Node* { return QelPuzzleScene::create(); });
    QelPuzzleInputGate::install({
        .isInputBlocked = [] { return game().getGamePaused(); },
        .isTouchGuardHeld = [] { return game().getButtonSingleTouch(); },
        .setTouchGuardHeld = [](bool held) { game().setButtonSingleTouch(held); },
    });
    QelPuzzleSoundManager::setSoundSwitch([] { return game().getPlayMusic(); });
    QelPuzzleNetworkManager::setNetworkReport([](bool online) { game().setDeviceNetwork(online); });
}

}  // namespace QelPuzzleLowerLayers
