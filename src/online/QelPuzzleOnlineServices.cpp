// Launch wiring of the host callbacks, the HTTP client's trust store and the online launch steps.
#include "src/online/QelPuzzleOnlineServices.h"

#include <filesystem>

#include "engine/base/Log.h"
#include "engine/platform/Services.h"
#include "host/QelPuzzleHostCallbackRouter.h"
#include "src/online/QelPuzzleHostCallbackReceiver.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleSyncManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleNetworkManager.h"
#include "src/services/QelPuzzleSettings.h"

namespace {

QelPuzzleHostCallbackReceiver& receiver() {
    static QelPuzzleHostCallbackReceiver instance;
    return instance;
}

}  // namespace

void QelPuzzleOnlineServices::install(QelPuzzleScene& scene) {
    QelPuzzleHostCallbackRouter::getInstance().connect(&receiver());
    // Going online the first time reads Facebook's state.
    QelPuzzleGameManager::setNetworkServicesStarter([] { QelPuzzleSocialManager::create()->initFacebook(); });

    const std::string& caBundle = QelPuzzleSettings::current().caBundle;
    std::error_code error;
    if (!caBundle.empty() && !std::filesystem::is_regular_file(caBundle, error)) {
        engine::Log::write("Settings: caBundle names no readable file; HTTPS requests will fail");
    }
    engine::Services::setHttpSettings({.caBundlePath = caBundle});

    scene.setLaunchSteps({
        .startReachabilityCheck = [] { QelPuzzleNetworkManager::create()->initializeInternetCheckConnection(); },
        .syncProgress = [] { QelPuzzleSyncManager::create()->syncProgress(); },
    });
}

void QelPuzzleOnlineServices::uninstall() {
    QelPuzzleHostCallbackRouter::getInstance().disconnect();
    // Now, while the TLS library is still up: at exit its own clean-up runs before static objects
    // such as the client are destroyed.
    engine::Services::setHttpSettings({});
}
