// Per-test set-up and tear-down of the game's process-wide objects.
#include "GameTestFixture.h"

#include <atomic>
#include <unistd.h>

#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "engine/services/PreferenceStore.h"
#include "host/QelPuzzleHost.h"
#include "src/progress/QelPuzzlePreferenceStore.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"

void GameTest::SetUp() {
    static std::atomic<int> counter{0};
    directory_ = std::filesystem::temp_directory_path() /
                 ("qelpuzzle-game-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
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
    files.setWritablePath(directory_.string());
    auto audio = std::make_unique<engine::RecordingAudioEngine>();
    audio_ = audio.get();
    engine::Services::setAudioEngine(std::move(audio));
    QelPuzzlePreferenceStore::open(storePath());
    host_ = std::make_unique<QelPuzzleDesktopHost>(directory_);
    QelPuzzleHost::setCurrent(host_.get());
}

void GameTest::TearDown() {
    engine::Application::getInstance().setDelegate(nullptr);
    // The scene takes its manager nodes with it.
    engine::Director::getInstance()->reset();
    QelPuzzleSoundManager::destroyInstance();
    QelPuzzleLocalisationManager::destroyInstance();
    QelPuzzleUserDefaultManager::destroyInstance();
    QelPuzzlePreferenceStore::close();
    QelPuzzleHost::setCurrent(nullptr);
    host_.reset();
    engine::Services::reset();
    engine::NotificationCenter::getInstance().reset();
    engine::FileUtils::getInstance().reset();
    engine::Application::getInstance().reset();
    engine::Log::setEchoToStderr(true);
    std::filesystem::remove_all(directory_);
}

void GameTest::launch(float frameWidth, float frameHeight) {
    engine::Director::getInstance()->setFrameSize({frameWidth, frameHeight});
    engine::Application::getInstance().setDelegate(&delegate_);
    ASSERT_TRUE(engine::Application::getInstance().launch());
}

void GameTest::runFor(double seconds) {
    constexpr double kFrame = 1.0 / 60.0;
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) {
        engine::Director::getInstance()->drawFrame(static_cast<float>(kFrame));
    }
}

std::string GameTest::storePath() const {
    return (directory_ / "preferences.sqlite").string();
}

std::unique_ptr<engine::PreferenceStore> GameTest::reopenStoreFile() const {
    return std::make_unique<engine::PreferenceStore>(storePath());
}
