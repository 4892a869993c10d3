// Ads-consent calls through the host.
#include "src/services/QelPuzzleAdAndroidInterface.h"

#include "host/QelPuzzleHost.h"

// Forwards ads-consent calls to the host, which is looked up again on each call; the one static
// instance is shared, so callers must not delete it.
QelPuzzleAdAndroidInterface* QelPuzzleAdAndroidInterface::create() {
    static QelPuzzleAdAndroidInterface instance;
    return &instance;
}

void QelPuzzleAdAndroidInterface::requestData() const { QelPuzzleHost::getCurrent().requestUserData(); }

void QelPuzzleAdAndroidInterface::notifyConsent(int consent) const {
    QelPuzzleHost::getCurrent().notifyConsent(consent);
}
