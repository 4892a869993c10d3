// Per-test set-up of the engine, the store, the scene and its managers.
#include "ScreenTestFixture.h"

#include <atomic>
#include <unistd.h>

#include "engine/backends/headless/RecordingAudioEngine.h"
#include "engine/base/Log.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "host/QelPuzzleHost.h"
#include "src/menus/QelPuzzleMenuScreens.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzlePreferenceStore.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/puzzle/QelPuzzleLevelManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"

void ScreenTest::SetUp() {
    static std::atomic<int> counter{0};
    directory_ = std::filesystem::temp_directory_path() /
                 ("qelpuzzle-screen-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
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
    // The small images at scale 1 match the 640 × 1024 design resolution.
    files.setSearchPaths({"SD"});
    engine::Services::setAudioEngine(std::make_unique<engine::RecordingAudioEngine>());
    QelPuzzlePreferenceStore::open((directory_ / "preferences.sqlite").string());
    host_ = std::make_unique<QelPuzzleDesktopHost>(directory_);
    QelPuzzleHost::setCurrent(host_.get());
    // Read once per process: the catalogue is a plain object that outlives the engine's resets.
    if (QelPuzzleLevelManager::create()->getLevelCount() == 0) {
        QelPuzzleLevelManager::create()->initParseFile();
    }
}

void ScreenTest::TearDown() {
    // The scene takes its manager nodes with it.
    engine::Director::getInstance()->reset();
    driver_.reset();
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

void ScreenTest::start(const engine::Size& frame) {
    engine::HeadlessBackend::Options options;
    options.frameSize = frame;
    driver_ = std::make_unique<engine::TestDriver>(options);
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    QelPuzzleScene* running = QelPuzzleScene::create();
    director->runWithScene(running);
    QelPuzzleGameManager::create();
    QelPuzzlePopupManager::create();
    QelPuzzleMenuScreens::registerWith(running->getScreenTable());
}

void ScreenTest::showFirstScreen() {
    scene().loadLevelMenu();
    runFor(0.7);
}

void ScreenTest::goTo(enumSceneTypes type) {
    scene().loadNextScene(type);
    runFor(1.3);
}

engine::Vec2 ScreenTest::worldCentre(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize()) * 0.5f);
}

void ScreenTest::tap(const engine::Node* node) {
    driver_->tap(worldCentre(node));
}

void ScreenTest::storeBool(const std::string& key, bool value) {
    QelPuzzleUserDefaultManager::create()->setBoolForKey(value, key);
}

void ScreenTest::storeInt(const std::string& key, int value) {
    QelPuzzleUserDefaultManager::create()->setIntForKey(value, key);
}

QelPuzzleScene& ScreenTest::scene() {
    return *QelPuzzleScene::create();
}

QelPuzzleGameManager& ScreenTest::game() {
    return *QelPuzzleGameManager::create();
}

QelPuzzlePopupManager& ScreenTest::popups() {
    return *QelPuzzlePopupManager::create();
}
