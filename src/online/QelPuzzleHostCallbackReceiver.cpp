// Host callbacks handed to the social, network and ad managers.
#include "src/online/QelPuzzleHostCallbackReceiver.h"

#include "src/base/QelPuzzleManagerHome.h"
#include "src/base/QelPuzzlePopupManagerInterface.h"
#include "src/online/QelPuzzleAdManager.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/services/QelPuzzleNetworkManager.h"

namespace {

void removeLoadingPopup() {
    if (auto* popups = QelPuzzleManagerHome::find<QelPuzzlePopupManagerInterface>()) {
        popups->removeLoadingPopup();
    }
}

}  // namespace

void QelPuzzleHostCallbackReceiver::onNetworkChange(bool connected) {
    QelPuzzleNetworkManager::create()->onNetworkChange(connected);
}

void QelPuzzleHostCallbackReceiver::onShareClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

void QelPuzzleHostCallbackReceiver::onMailClosed(bool result) {
    QelPuzzleSocialManager::create()->executeCallback(result);
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginSuccessfull() {
    removeLoadingPopup();
    QelPuzzleSocialManager::create()->loginSuccess();
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginFailed() {
    removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onFacebookLoginCancel() {
    removeLoadingPopup();
}

void QelPuzzleHostCallbackReceiver::onShareWithRewardCodeClosed() {}

void QelPuzzleHostCallbackReceiver::handlePromptConsent() {
    QelPuzzleAdManager::create()->handlePromptConsent();
}
