// The consent prompt's entry point and the answers passed back to the host.
#include "src/online/QelPuzzleAdManager.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/services/PreferenceStore.h"
#include "src/base/QelPuzzleStoredKeys.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleAdAndroidInterface.h"
#include "src/services/QelPuzzlePreferenceStore.h"

namespace {

// Carries the consent prompt from the host to the screens and the answer back. handlePromptConsent
// records the prompt and has the terms shown, now or at launch; answerConsent closes it and
// reports to the host. The single instance belongs to the scene, and this pointer only observes
// it.
QelPuzzleAdManager* instance = nullptr;

}  // namespace

QelPuzzleAdManager* QelPuzzleAdManager::create() {
    if (instance == nullptr) {
        instance = new QelPuzzleAdManager();
        // The scene's reference keeps the manager alive once autorelease gives up the one from
        // new.
        QelPuzzleScene::create()->addChild(instance, 0);
        instance->autorelease();
    }
    return instance;
}

// Clears the pointer so that a later create makes a new manager instead of returning a destroyed
// one.
QelPuzzleAdManager::~QelPuzzleAdManager() {
    if (instance == this) {
        instance = nullptr;
    }
}

void QelPuzzleAdManager::requestData() { QelPuzzleAdAndroidInterface::create()->requestData(); }

void QelPuzzleAdManager::notifyConsent(int consent) { QelPuzzleAdAndroidInterface::create()->notifyConsent(consent); }

void QelPuzzleAdManager::handlePromptConsent() {
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    store.setBool(QelPuzzleStoredKeys::kShowTerms, true);
    store.setBool(QelPuzzleStoredKeys::kConsentDialogShown, true);
    // Flushed before any screen is involved, so the open prompt survives if the app is closed
    // before an answer.
    store.flush();
    QelPuzzleGameManager* game = QelPuzzleGameManager::create();
    if (game->getGameLaunched()) {
        engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(QelPuzzleScene::kShowTermsEvent);
    } else {
        game->setShowTermsOnLaunch(true);
    }
}

void QelPuzzleAdManager::answerConsent(int consent) {
    engine::PreferenceStore& store = QelPuzzlePreferenceStore::get();
    // Only kShowTerms is reset; kConsentDialogShown stays true, as it records that the prompt has
    // appeared at all.
    store.setBool(QelPuzzleStoredKeys::kShowTerms, false);
    store.flush();
    notifyConsent(consent);
}
