// Whether the device can really reach the internet: the host's connection state, proved by
// fetching a public page; kept in the game manager's device-network flag, through the installed
// report.
#pragma once

#include <functional>

#include "engine/base/Ref.h"

namespace engine {
struct HttpRequest;
struct HttpResponse;
}

// Made on first use and kept for the rest of the run. The flag changes only at the start of the
// check, at the host's network reports and when a fetch of the reachability page ends; it reads
// false while a fetch is under way, and of overlapping fetches the last to end wins. A failed
// fetch is not retried until the host reports a change. With no reachability page in the settings
// (the default) the device is offline for the whole run and nothing is fetched. Main thread only.
class QelPuzzleNetworkManager : public engine::Ref {
public:
    static QelPuzzleNetworkManager* create();
    // Where every change of the flag goes: the game manager's setDeviceNetwork, installed by the
    // launch wiring (its layer lies above this one); set once for the whole run. None: dropped.
    using NetworkReport = void (*)(bool online);
    static void setNetworkReport(NetworkReport report);
    // Forgets the manager (tests start clean with this); an answer still on its way is then ignored.
    static void destroyInstance();

    // Run once when the splash starts: enables the check and fetches the page when the host says
    // it is connected.
    void initializeInternetCheckConnection();
    // A host report: fetches the page when connected and the check is enabled; otherwise the flag
    // takes the reported state.
    void onNetworkChange(bool connected);
    void checkInternetWithPing();
    void onHttpRequestCompleted(const engine::HttpResponse& response);

    bool getCheckEnabled() const { return checkEnabled_; }

    // Where requests go: the engine's HTTP client unless a test records them.
    using RequestSender = std::function<void(engine::HttpRequest)>;
    void setRequestSender(RequestSender sender) { sendRequest_ = std::move(sender); }

private:
    QelPuzzleNetworkManager();
    static void setDeviceNetwork(bool online);
    static bool hasReachabilityPage();

    bool checkEnabled_ = false;
    RequestSender sendRequest_;
};
