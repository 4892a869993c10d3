// Device information, connection state and loading screen through the host.
#include "src/services/QelPuzzleAndroidInterface.h"

#include "host/QelPuzzleHost.h"

// Passes device queries and the loader dismissal straight to the host and caches no answer, so two
// calls may give different results.
QelPuzzleAndroidInterface* QelPuzzleAndroidInterface::create() {
    static QelPuzzleAndroidInterface instance;
    return &instance;
}

std::string QelPuzzleAndroidInterface::getAppName() const { return QelPuzzleHost::getCurrent().getAppName(); }

std::string QelPuzzleAndroidInterface::getOSVersion() const { return QelPuzzleHost::getCurrent().getOSVersion(); }

std::string QelPuzzleAndroidInterface::getDeviceName() const { return QelPuzzleHost::getCurrent().getDeviceName(); }

// A true here is only a first hint: the network manager still fetches a page before it reports the
// device online, while a false is reported as offline at once.
bool QelPuzzleAndroidInterface::currentInternetConnectionStatus() const {
    return QelPuzzleHost::getCurrent().currentInternetConnectionStatus();
}

void QelPuzzleAndroidInterface::dismissLoader() const { QelPuzzleHost::getCurrent().dismissLoader(); }
