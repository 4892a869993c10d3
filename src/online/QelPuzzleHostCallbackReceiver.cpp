// Host callbacks handed to the social, network and ad managers.
#include "src/online/QelPuzzleHostCallbackReceiver.h"

#include "src/online/QelPuzzleAdManager.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/services/QelPuzzleNetworkManager.h"

// Forwards each host callback to the manager that handles it and keeps no state of its own. The
// managers are fetched at the moment of the call, so a callback may be the first use that creates
// one.
void QelPuzzleHostCallbackReceiver::onNetworkChange(bool connected) {
    QelPuzzleNetworkManager::create()->onNetworkChange(connected);
}

// Share and mail end in the same executeCallback, so only one completion can be waiting for either
// of them.
void QelPuzzleHostCallbackReceiver::onShareClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

void QelPuzzleHostCallbackReceiver::onMailClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

// The popup goes first, because loginSuccess goes straight on to the cloud sync.
void QelPuzzleHostCallbackReceiver::onFacebookLoginSuccessfull() {
    QelPuzzleSocialManager::removeLoadingPopup();
    QelPuzzleSocialManager::create()->loginSuccess();
}

// The removal is static, so a failed login needs no social manager instance.
void QelPuzzleHostCallbackReceiver::onFacebookLoginFailed() {
    QelPuzzleSocialManager::removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginCancel() {
    QelPuzzleSocialManager::removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onShareWithRewardCodeClosed() {}

void QelPuzzleHostCallbackReceiver::handlePromptConsent() {
    QelPuzzleAdManager::create()->handlePromptConsent();
}
