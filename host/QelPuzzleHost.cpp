// Which host the bridges call.
#include "host/QelPuzzleHost.h"

#include "host/QelPuzzleNoHost.h"

#include <atomic>

namespace {

std::atomic<QelPuzzleHost*> installedHost{nullptr};

}  // namespace

QelPuzzleHost& QelPuzzleHost::getCurrent() {
    if (QelPuzzleHost* host = installedHost.load()) {
        return *host;
    }
    static QelPuzzleNoHost noHost;
    return noHost;
}

void QelPuzzleHost::setCurrent(QelPuzzleHost* host) { installedHost.store(host); }
