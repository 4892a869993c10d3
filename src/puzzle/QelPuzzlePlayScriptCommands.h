// Script commands that open a stage and play it the way a player would.
#pragma once

#include <string>

namespace engine {
class ScriptRunner;
}

// Commands:
//   play L S          sets the current level and stage as the stage menu does and loads the puzzle
//                     screen (the screen change then takes its time; a script waits or solves next)
//   solve             waits until the stage can be played, then drags every piece from where it
//                     lies onto its own cells with real touches, and waits for the stage-complete
//                     screen's next button; prints "solve {"level":L,"stage":S,"pieces":N}". Each
//                     piece is picked up at a point its own cells take a finger at (a neighbour's
//                     larger touch area may cover a cell's centre). A piece with no such point, a
//                     refused drop, a stage that cannot be played or does not complete stops the
//                     script (status 2).
//   shuffle-seed N    every following board shuffles its pieces from seed N (repeatable runs);
//   shuffle-seed off  back to the random device
class QelPuzzlePlayScriptCommands {
public:
    static void registerCommands(engine::ScriptRunner& runner);

    // What `play` does: an empty answer once the puzzle screen is on its way, else why not.
    static std::string openStage(int level, int stage);
    // Opens the stage as soon as the first screen has finished appearing (the desktop's --play).
    static void openStageOnceLaunched(int level, int stage);
};
