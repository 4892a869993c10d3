// Per-test set-up of the engine, the store, the scene and its managers.
#include "ScreenTestFixture.h"

#include "engine/scene/Director.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/progress/QelPuzzleLevelManager.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"

// Leaves driver_ empty: driver(), runFor() and tap() need start() first, and values stored in
// between are there for the game manager to read. A test may call TearDown() and SetUp() itself to
// begin again, so the pair has to bear repeating.
void ScreenTest::SetUp() {
    // The small images at scale 1 match the 640 × 1024 design resolution.
    // Wired as the executable wires it.
    environment_.emplace(QelPuzzleTestEnvironment::Options{.searchPaths = {"SD"},
                                                           .connect = &QelPuzzleGameWiring::connect,
                                                           .disconnect = &QelPuzzleGameWiring::disconnect});
    // Read once per process: the catalogue is a plain object that outlives the engine's resets.
    if (QelPuzzleLevelManager::create()->getLevelCount() == 0) {
        QelPuzzleLevelManager::create()->initParseFile();
    }
}

void ScreenTest::TearDown() {
    // The environment goes first, while the driver still exists. Left to the members' destructors
    // the order would be the reverse, as driver_ is declared last.
    environment_.reset();
    driver_.reset();
}

void ScreenTest::start(const engine::Size& frame) {
    engine::HeadlessBackend::Options options;
    options.frameSize = frame;
    driver_ = std::make_unique<engine::TestDriver>(options);
    engine::Director* director = engine::Director::getInstance();
    director->setDesignResolutionSize(640.0f, 1024.0f, engine::ResolutionPolicy::NoBorder);
    director->runWithScene(QelPuzzleScene::create());
    QelPuzzleGameManager::create();
}

// Shows the terms instead of the main menu when a consent prompt was handled beforehand.
void ScreenTest::showFirstScreen() {
    scene().loadLevelMenu();
    runFor(0.7);
}

void ScreenTest::goTo(enumSceneTypes type) {
    scene().loadNextScene(type);
    runFor(1.3);
}

// Half the content size is the centre in the node's own space; converting it lets a tap follow a
// menu that has slid.
engine::Vec2 ScreenTest::worldCentre(const engine::Node* node) {
    return node->convertToWorldSpace(engine::Vec2(node->getContentSize()) * 0.5f);
}

void ScreenTest::tap(const engine::Node* node) {
    driver_->tap(worldCentre(node));
}

// The manager takes the value before the key, the reverse of this helper.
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
