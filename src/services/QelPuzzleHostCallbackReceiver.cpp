// Host callbacks handed to the social, network and ad managers.
#include "src/services/QelPuzzleHostCallbackReceiver.h"

#include "src/popups/QelPuzzlePopupManager.h"
#include "src/services/QelPuzzleAdManager.h"
#include "src/services/QelPuzzleNetworkManager.h"
#include "src/services/QelPuzzleSocialManager.h"

// Routes each host callback to the manager that acts on it. The managers are fetched when the
// callback arrives, so the receiver keeps no pointers or state.
void QelPuzzleHostCallbackReceiver::onNetworkChange(bool connected) {
    QelPuzzleNetworkManager::create()->onNetworkChange(connected);
}

// Share and mail both end in the social manager's executeCallback, which is told only the result
// and not which of the two closed.
void QelPuzzleHostCallbackReceiver::onShareClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

void QelPuzzleHostCallbackReceiver::onMailClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginSuccessfull() {
    // All three login outcomes remove the loading popup; here that comes first, so it is gone
    // before loginSuccess() runs.
    QelPuzzlePopupManager::create()->removeLoadingPopup();
    QelPuzzleSocialManager::create()->loginSuccess();
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginFailed() {
    QelPuzzlePopupManager::create()->removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginCancel() {
    QelPuzzlePopupManager::create()->removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onShareWithRewardCodeClosed() {}

void QelPuzzleHostCallbackReceiver::handlePromptConsent() {
    QelPuzzleAdManager::create()->handlePromptConsent();
}
