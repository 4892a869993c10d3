// Connects the seams of the layers below the scene to what answers them, once at launch.
#pragma once

// The layers below ask through seams of their own rather than name what lies above them. connect()
// installs the answers: the scene as the node managers' home (QelPuzzleManagerHome), and the game
// manager behind the UI toolkit's input gate (its paused flag and single-touch guard), the sound
// manager's switch (its sound setting) and the reachability check's report (its device-network
// flag). Each answer makes what it asks for on first use, as a direct call would. Call it before
// anything of the game is made: the application at launch, and each test's environment.
namespace QelPuzzleLowerLayers {

void connect();

}  // namespace QelPuzzleLowerLayers
