// A launched game per test with the puzzle screen open on a stage of the test's choosing, touches
// through the test driver, and helpers that move pieces the way a finger does.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"
#include "engine/driver/TestDriver.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "src/levels/QelPuzzleLevelDetails.h"
#include "src/scene/QelPuzzleSlideMenuInterface.h"
#include "src/tutorial/QelPuzzleTutorialOverlay.h"
#include "tests/support/QelPuzzleTestEnvironment.h"

class QelPuzzleAnswerLayer;
class QelPuzzleGameManager;
class QelPuzzleGameplayLayer;
class QelPuzzleGameplayMenu;
class QelPuzzleGridCell;
class QelPuzzleOptionLayer;
class QelPuzzleScene;

class GameplayTest : public ::testing::Test {
public:
    // Width of the stand-in side menu (Options::slideMenu).
    static constexpr float kSlideMenuWidth = 400.0f;

protected:
    struct Options {
        engine::Size frame{640.0f, 1024.0f};
        bool tutorial = false;
        int hints = 5;
        // A stand-in side menu, kSlideMenuWidth wide, that appears and disappears at once.
        bool slideMenu = false;
        // The player's chosen language; empty for the device's (English in tests).
        std::string language{};
        // The overlay of the tutorial stage, in place of the game's own; none: the tutorial's rules
        // apply without its messages.
        QelPuzzleTutorialOverlay::Maker overlay{};
    };

    void SetUp() override {}
    void TearDown() override;

    // Launches the app and lets the splash finish.
    void launch(const Options& options);
    void launch() { launch(Options{}); }

    // A stage from rows of cell texts, top row first; "." is no cell ("" in a stage file).
    static QelPuzzleLevelDetails stage(const std::vector<std::string>& rows);

    // Opens the puzzle screen on `record` (or, without one, on the catalogue's level and stage) and
    // waits until its pieces take fingers.
    void openPuzzle(std::optional<QelPuzzleLevelDetails> record, int level = 1, int stage = 1);

    QelPuzzleScene& scene() const;
    QelPuzzleGameManager& game() const;
    QelPuzzleGameplayMenu& menu() const;
    QelPuzzleGameplayLayer& layer() const;
    QelPuzzleAnswerLayer& board() const;
    QelPuzzleOptionLayer& piece(enumCellType type) const;
    QelPuzzleGridCell& cellAt(int x, int y) const;

    // World centre of a board cell, and of a piece's first cell.
    engine::Vec2 cellCentre(int x, int y) const;
    // World centre of grid position (x, y), cell or not, for a shape that reaches row 1 and column 1.
    engine::Vec2 gridCentre(int x, int y) const;
    static engine::Vec2 firstCellCentre(QelPuzzleOptionLayer& piece);

    // Picks the piece up by its first cell and lets go where that cell's centre meets `target`.
    void dragFirstCellTo(QelPuzzleOptionLayer& piece, const engine::Vec2& target);
    void dragOnto(QelPuzzleOptionLayer& piece, int x, int y) { dragFirstCellTo(piece, cellCentre(x, y)); }
    // Picks the piece up and lets go where the piece itself (at scale 1) would be centred on `centre`.
    void dragCentreTo(QelPuzzleOptionLayer& piece, const engine::Vec2& centre);
    // Taps the centre of the hint button.
    void tapHintButton();

    engine::TestDriver& driver() { return *driver_; }

private:
    std::optional<QelPuzzleTestEnvironment> environment_;
    std::unique_ptr<engine::TestDriver> driver_;
    std::unique_ptr<QelPuzzleSlideMenuInterface> slideMenu_;
    QelPuzzleAppDelegate delegate_;
};
