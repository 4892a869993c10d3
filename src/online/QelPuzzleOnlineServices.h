// Connects the game to the world at launch: the host's callbacks, Facebook once the device is
// online, the HTTPS trust store, and the scene's reachability and cloud-save launch steps.
#pragma once

class QelPuzzleScene;

class QelPuzzleOnlineServices {
public:
    // Connects the game's host-callback receiver to the router (before the host can call), has the
    // game manager start Facebook (the social manager's initFacebook) when the device is first seen
    // online, makes the HTTP client trust the settings' caBundle (the system store when empty) and
    // gives `scene` its launch steps: the reachability check when the splash starts and the cloud-save sync once
    // the first screen is up. Main thread, once the settings are loaded.
    static void install(QelPuzzleScene& scene);
    // Disconnects the receiver (later host callbacks are logged and dropped) and shuts the HTTP
    // client down; answers still to come are dropped.
    static void uninstall();
};
