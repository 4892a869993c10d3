// Bridge to the host activity's device information and loading screen, and to the host's
// connection state.
#pragma once

#include <string>

// Stateless; main thread. Each call goes to the installed host (QelPuzzleHost::getCurrent).
class QelPuzzleAndroidInterface {
public:
    static QelPuzzleAndroidInterface* create();

    // "" when the host cannot tell.
    std::string getAppName() const;
    std::string getOSVersion() const;
    std::string getDeviceName() const;
    // false when the host cannot tell.
    bool currentInternetConnectionStatus() const;
    // Drops the host's loading screen.
    void dismissLoader() const;

private:
    QelPuzzleAndroidInterface() = default;
};
