// The game's receiver of the Java host's callbacks: each goes to the manager it concerns.
#pragma once

#include "host/QelPuzzleHostCallbacks.h"

// Share and mail closed: the social manager's pending completion. Login succeeded: the loading
// popup goes, then the social manager's loginSuccess (which goes on to the cloud save). Login failed
// or cancelled: the loading popup goes. Network change: the network manager. Consent prompt: the
// ad manager. Every call comes on the main thread (see QelPuzzleHostCallbacks).
class QelPuzzleHostCallbackReceiver final : public QelPuzzleHostCallbacks {
public:
    void onNetworkChange(bool connected) override;
    void onShareClosed(bool result) override;
    void onMailClosed(bool result) override;
    void onFacebookLoginSuccessfull() override;
    void onFacebookLoginFailed() override;
    void onFacebookLoginCancel() override;
    // Nothing: the game offers no reward for a share.
    void onShareWithRewardCodeClosed() override;
    void handlePromptConsent() override;
};
