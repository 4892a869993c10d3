// The reach-stage script command: from wherever the game stands, on to a stage by taps and keys.
#pragma once

namespace engine {
class ScriptRunner;
}

// reach-stage  brings the game, from any state a run has left it in, to a puzzle screen that can be
//              played, the way a player would: fingers left down lifted; back to the foreground;
//              popups closed (the quit warning by its stay button, others by the back key); the
//              side menu closed; the terms and consent screens accepted; in the tutorial the
//              language screen closed by its button; the tutorial followed to its end (its
//              message's OK or the one button it lifts tapped, else the piece it offers dragged home);
//              the stage-complete screen left by its next button (a message over it answered
//              first); the main menu's play button, then the first open level and the first open
//              stage tapped; any other screen, or a list whose buttons all lie out of view, left by
//              the back key. Each step is followed by 0.6 s. Prints
//              "reach-stage {"level":L,"stage":S,"steps":N}"; when no stage can be played after 80
//              steps, stops the script (status 2) and says where the game stands.
class QelPuzzleReachStageCommand {
public:
    static void registerCommand(engine::ScriptRunner& runner);
};
