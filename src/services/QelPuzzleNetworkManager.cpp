// The reachability check behind the device-network flag.
#include "src/services/QelPuzzleNetworkManager.h"

#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "engine/services/HttpRequest.h"
#include "src/services/QelPuzzleAndroidInterface.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

// Turns the host's connection state into an online flag by fetching a page, and passes each result
// to one installed function. initializeInternetCheckConnection() and onNetworkChange() lead to
// checkInternetWithPing(), which reports offline, sends the request and leaves the verdict to
// onHttpRequestCompleted(). The manager and the report pointer are separate file-wide variables,
// so an installed report outlasts destroyInstance().
QelPuzzleNetworkManager* instance = nullptr;
QelPuzzleNetworkManager::NetworkReport networkReport = nullptr;

constexpr const char* kReachabilityTag = "reachability";
constexpr std::chrono::milliseconds kConnectTimeout{10'000};
constexpr std::chrono::milliseconds kTotalTimeout{15'000};

}  // namespace

QelPuzzleNetworkManager* QelPuzzleNetworkManager::create() {
    if (instance == nullptr) {
        // Keeps the reference it is made with: it lives until the process ends.
        instance = new QelPuzzleNetworkManager();
    }
    return instance;
}

// The HTTP service is looked up when a request is sent, not when the manager is made.
QelPuzzleNetworkManager::QelPuzzleNetworkManager()
    : sendRequest_([](engine::HttpRequest request) { engine::Services::http().send(std::move(request)); }) {}

void QelPuzzleNetworkManager::destroyInstance() {
    if (instance != nullptr) {
        QelPuzzleNetworkManager* manager = instance;
        // Cleared before release(), so code that runs during the release finds no manager.
        instance = nullptr;
        manager->release();
    }
}

void QelPuzzleNetworkManager::setNetworkReport(NetworkReport report) {
    networkReport = report;
}

void QelPuzzleNetworkManager::setDeviceNetwork(bool online) {
    if (networkReport != nullptr) {
        networkReport(online);
    }
}

void QelPuzzleNetworkManager::initializeInternetCheckConnection() {
    checkEnabled_ = true;
    // Offline either way until the page answers: checkInternetWithPing reports it first.
    if (QelPuzzleAndroidInterface::create()->currentInternetConnectionStatus()) {
        checkInternetWithPing();
    } else {
        setDeviceNetwork(false);
    }
}

void QelPuzzleNetworkManager::onNetworkChange(bool connected) {
    if (connected && checkEnabled_) {
        checkInternetWithPing();
    } else {
        // Before the check is enabled, a connected host with a page configured counts as online
        // without a fetch; a disconnected host or an empty page setting gives false.
        setDeviceNetwork(connected && hasReachabilityPage());
    }
}

bool QelPuzzleNetworkManager::hasReachabilityPage() {
    return !QelPuzzleSettings::current().reachabilityPage.empty();
}

void QelPuzzleNetworkManager::checkInternetWithPing() {
    setDeviceNetwork(false);
    if (!hasReachabilityPage()) {
        // Static, so the line is logged once per process, even when the manager is made anew.
        static bool reported = false;
        if (!reported) {
            reported = true;
            engine::Log::write("Network: no reachabilityPage in the settings; offline, and nothing is fetched");
        }
        return;
    }
    engine::HttpRequest request;
    request.method = engine::HttpRequest::Method::Get;
    request.url = QelPuzzleSettings::current().reachabilityPage;
    request.tag = kReachabilityTag;
    request.connectTimeout = kConnectTimeout;
    request.totalTimeout = kTotalTimeout;
    // Captures no manager pointer: the answer may come after destroyInstance(), so the manager is
    // looked up on arrival.
    request.callback = [](const engine::HttpResponse& response) {
        if (instance != nullptr) {
            instance->onHttpRequestCompleted(response);
        }
    };
    sendRequest_(std::move(request));
}

void QelPuzzleNetworkManager::onHttpRequestCompleted(const engine::HttpResponse& response) {
    if (!response.succeeded) {
        engine::Log::format("Network: the reachability page did not answer (%s); offline", response.errorText.c_str());
    }
    setDeviceNetwork(response.succeeded);
}
