// Set-up and tear-down of the game's process-wide state around one test.
#include "tests/support/QelPuzzleTestEnvironment.h"

#include <unistd.h>

#include <atomic>

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/RecordingAudioEngine.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "host/QelPuzzleHost.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleNetworkManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSettings.h"
#include "src/services/QelPuzzleSoundManager.h"

// The folder is made first because the writable path, the store and the host all lie in it. The
// wiring runs last, so Options::connect finds the store, the audio engine and the host already
// installed.
QelPuzzleTestEnvironment::QelPuzzleTestEnvironment(const Options& options) {
    // The process id keeps test programs run side by side apart; the counter, tests within one.
    static std::atomic<int> counter{0};
    // In process 4242 the first environment gets qelpuzzle-test-4242-0 and the next
    // qelpuzzle-test-4242-1.
    directory_ = std::filesystem::temp_directory_path() /
                 ("qelpuzzle-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Process ids are reused, so a folder left by an earlier run may carry the same name; its
    // stored values would leak into this test.
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);

    engine::Log::setEchoToStderr(false);
    engine::Log::clear();
    engine::Director::getInstance()->reset();
    engine::NotificationCenter::getInstance().reset();
    engine::Application::getInstance().reset();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.reset();
    files.setAssetRoot(QEL_ASSETS_DIR);
    files.setSearchPaths(options.searchPaths);
    files.setWritablePath(directory_.string());
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    // The plain pointer is taken before the move hands ownership to Services; audio() relies on it
    // until the services are reset.
    audio_ = audio.get();
    engine::Services::setAudioEngine(std::move(audio));
    QelPuzzlePreferenceStore::open(storePath());
    host_ = std::make_unique<QelPuzzleDesktopHost>(directory_);
    QelPuzzleHost::setCurrent(host_.get());
    options.connect();
    disconnect_ = options.disconnect;
}

QelPuzzleTestEnvironment::~QelPuzzleTestEnvironment() {
    // Null, the default, means the wiring needs no undoing.
    if (disconnect_ != nullptr) {
        disconnect_();
    }
    engine::Application::getInstance().setDelegate(nullptr);
    engine::Director::getInstance()->reset();
    QelPuzzleSoundManager::destroyInstance();
    QelPuzzleNetworkManager::destroyInstance();
    QelPuzzleLocalisationManager::destroyInstance();
    QelPuzzleUserDefaultManager::destroyInstance();
    QelPuzzlePreferenceStore::close();
    // The current host is cleared before host_ is freed, so the global pointer never refers to a
    // destroyed host.
    QelPuzzleHost::setCurrent(nullptr);
    host_.reset();
    engine::Services::reset();
    QelPuzzleSettings::makeCurrent({});
    QelPuzzleGameManager::setNetworkServicesStarter(nullptr);
    engine::NotificationCenter::getInstance().reset();
    engine::FileUtils::getInstance().reset();
    engine::Application::getInstance().reset();
    engine::Log::setEchoToStderr(true);
    // The overload with an error code does not throw on a file system error; an exception leaving
    // a destructor would end the whole test program. A folder that cannot be removed is simply
    // left behind.
    std::error_code ignored;
    std::filesystem::remove_all(directory_, ignored);
}

// Joins the store's own file name to directory_, so the path opened by the constructor and the one
// a test inspects are the same.
std::string QelPuzzleTestEnvironment::storePath() const {
    return (directory_ / QelPuzzlePreferenceStore::kFileName).string();
}
