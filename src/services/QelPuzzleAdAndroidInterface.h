// Bridge to the host's ads-consent provider.
#pragma once

// Stateless; main thread. The provider's prompt comes back as the host callback handlePromptConsent.
class QelPuzzleAdAndroidInterface {
public:
    static QelPuzzleAdAndroidInterface* create();

    // Host requestUserData: shows the player's data held for ads.
    void requestData() const;
    // Host notifyConsent: 1 accepted, 0 declined.
    void notifyConsent(int consent) const;

private:
    QelPuzzleAdAndroidInterface() = default;
};
