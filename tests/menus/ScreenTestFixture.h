// A running game scene per test: headless engine, fresh preference store, game and popup managers,
// the level catalogue and the menus entered in the screen table.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/base/Types.h"
#include "engine/driver/TestDriver.h"
#include "src/base/QelPuzzleSceneTypes.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

namespace engine {
class Node;
}

class QelPuzzleGameManager;
class QelPuzzlePopupManager;
class QelPuzzleScene;

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Starts the engine on a frame of `frame` pixels with the design resolution the game uses and
    // builds the scene and its managers. Stored values written before this call are what the game
    // manager reads at start.
    void start(const engine::Size& frame = engine::Size(640.0f, 1024.0f));
    // The first screen (the main menu), entered and interactive.
    void showFirstScreen();
    // Changes to `type` and lets both screens finish their fades.
    void goTo(enumSceneTypes type);

    void runFor(double seconds) { driver_->advanceSeconds(seconds); }
    // A tap on the centre of `node`.
    void tap(const engine::Node* node);
    static engine::Vec2 worldCentre(const engine::Node* node);

    static void storeBool(const std::string& key, bool value);
    static void storeInt(const std::string& key, int value);

    engine::TestDriver& driver() { return *driver_; }
    QelPuzzleDesktopHost& host() const { return environment_->host(); }
    engine::RecordingAudioEngine& audio() const { return environment_->audio(); }
    QelPuzzleScene& scene();
    QelPuzzleGameManager& game();
    QelPuzzlePopupManager& popups();

private:
    std::optional<QelPuzzleTestEnvironment> environment_;
    std::unique_ptr<engine::TestDriver> driver_;
};
