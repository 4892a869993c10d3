// Script commands that open a stage and play it the way a player would.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
class ScriptRunner;
class TestDriver;
}  // namespace engine

class QelPuzzleAnswerLayer;
class QelPuzzleGameOver;
class QelPuzzleGameplayMenu;
class QelPuzzleOptionLayer;
class QelPuzzleScene;

// Commands:
//   play L S          sets the current level and stage as the stage menu does and loads the puzzle
//                     screen (the screen change then takes its time; a script waits or solves next)
//   solve             waits until the stage can be played, then drags every piece from where it
//                     lies onto its own cells with real touches, and waits for the stage-complete
//                     screen's next button; prints "solve {"level":L,"stage":S,"pieces":N}". Each
//                     piece is picked up at a point its own cells take a finger at (a neighbour's
//                     larger touch area may cover a cell's centre); pieces lying on cells of other
//                     colours are first put down in free space. A piece with no such point, a
//                     refused drop, a stage that cannot be played or does not complete stops the
//                     script (status 2), as does the tutorial's stage while the tutorial runs (its
//                     messages hand out the pieces one at a time: reach-stage follows them).
//   shuffle-seed N    every following board shuffles its pieces from seed N (repeatable runs);
//   shuffle-seed off  back to the random device
class QelPuzzlePlayScriptCommands {
public:
    static void registerCommands(engine::ScriptRunner& runner);

    // What `play` does: an empty answer once the puzzle screen is on its way, else why not.
    static std::string openStage(int level, int stage);
    // Opens the stage as soon as the first screen has finished appearing (the desktop's --play).
    static void openStageOnceLaunched(int level, int stage);

    // --- for commands that play by touches ------------------------------------------------------
    // The game's scene when it is the one running, else null.
    static QelPuzzleScene* runningScene();
    // The puzzle screen once nothing moves and pieces take fingers, else null.
    static QelPuzzleGameplayMenu* playablePuzzleScreen();
    // The stage-complete screen once its next button takes taps, else null.
    static QelPuzzleGameOver* readyStageCompleteScreen();
    // The touch target a new finger at `world` is offered to first: the front-most one that takes
    // fingers now, is shown and whose hit area holds the point; null for none.
    static engine::Node* claimantAt(const engine::Vec2& world);
    // A finger put down somewhere on the piece would reach it first (nothing in front of it, no
    // dimming over it) and it takes fingers now.
    static bool takesAFinger(QelPuzzleOptionLayer* piece);
    // The piece lies on the board cells of its own colour.
    static bool liesOnOwnCells(QelPuzzleOptionLayer* piece);
    // Picks `piece` up at a point its own cells take a finger at and drops it where its first cell
    // meets its board cell; what went wrong, or nothing.
    static std::optional<std::string> dragHome(engine::TestDriver& driver, QelPuzzleAnswerLayer* board,
                                               QelPuzzleOptionLayer* piece);
};
