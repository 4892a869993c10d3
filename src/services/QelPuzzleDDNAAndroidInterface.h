// Bridge to the host's deltaDNA analytics.
#pragma once

#include <string>

// Stateless; main thread. Returns at once; delivery is the host's business.
class QelPuzzleDDNAAndroidInterface {
public:
    static QelPuzzleDDNAAndroidInterface* create();

    // Host trackEvent(name, value, kind), all three passed on unchanged.
    void trackEvent(const std::string& name, const std::string& value, int kind) const;

private:
    QelPuzzleDDNAAndroidInterface() = default;
};
