// The game's one wiring: every seam, maker and receiver the running game needs, installed before it
// launches, and the tear-down that takes them away again.
#pragma once

// The executable, the phone's native library and the tests that run the whole game wire it through
// here, so that each runs the game that ships. Main thread, once the settings are loaded and the
// preference store is open, before the app launches.
namespace QelPuzzleGameWiring {

// Connects the lower layers' seams (QelPuzzleLowerLayers::connect), makes the scene and fills its
// screen table (the menus and the puzzle screen) and its slide menu maker, enters the tutorial
// overlay's maker, makes the popup manager and installs the online services
// (QelPuzzleOnlineServices::install: host callbacks, Facebook once online, the launch steps).
void connect();

// Undoes connect(): uninstalls the online services, takes the overlay's maker away and forgets a
// piece shuffle seed a script or test gave. What connect() put into the scene (screen table, slide
// menu maker, the popup manager) goes with the scene, when the director lets it go; the lower
// layers' seams stay, as they answer from whatever game manager and scene exist.
void disconnect();

}  // namespace QelPuzzleGameWiring
