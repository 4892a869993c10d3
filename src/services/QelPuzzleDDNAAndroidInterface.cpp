// Analytics events through the host.
#include "src/services/QelPuzzleDDNAAndroidInterface.h"

#include "host/QelPuzzleHost.h"

// Passes analytics events to the host through one shared static instance, with no queue, filter or
// result of its own.
QelPuzzleDDNAAndroidInterface* QelPuzzleDDNAAndroidInterface::create() {
    static QelPuzzleDDNAAndroidInterface instance;
    return &instance;
}

void QelPuzzleDDNAAndroidInterface::trackEvent(const std::string& name, const std::string& value, int kind) const {
    QelPuzzleHost::getCurrent().trackEvent(name, value, kind);
}
