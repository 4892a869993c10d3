// The launch both entries share. The desktop's main() and the phone's SDL_main each gather their
// platform's choices (folders, settings file, language, how a refusal reaches the player) and
// start the game through here, so that both check, load and tear down the same way.
#pragma once

#include <functional>
#include <string>

namespace engine {
class Backend;
}

struct QelPuzzleLaunchChoices {
    // The asset root (res/, SD/, HD/) and the writable data folder (the preference store, the lock).
    std::string assetsDirectory;
    std::string dataDirectory;
    // What the log line adds when the asset root holds no assets: how they get there.
    std::string missingAssetsHint;
    // The deployment settings; empty: the built-in defaults.
    std::string settingsFile;
    // The device language, as a locale or a two-letter code.
    std::string languageCode;
    std::string version;
    // Shows the player why the game does not start (the reason is logged already); empty where
    // nobody would see it (a script run).
    std::function<void(const std::string& reason)> showRefusal;
};

class QelPuzzleLaunch {
public:
    // The status when the data folder or the store in it is in use elsewhere.
    static constexpr int kStatusDataInUse = 3;

    // Applies the choices (asset root, data folder and its lock, settings, language, version,
    // preference store), wires the game with its delegate, runs `play` (the platform's frame loop,
    // which launches the application) and tears it all down again; returns play's status.
    // Refused instead, with kStatusDataInUse and nothing wired or written: a data folder another
    // copy of the game holds, and a store locked when it opens (its rows unread, the game would
    // look like a fresh install and, once the lock went, could write over the player's progress).
    static int run(const QelPuzzleLaunchChoices& choices, const std::function<int()>& play);

    // A window's `play`: launches the application on `window` (opened, its services installed) and
    // runs frames until the game ends; 0, or 1 when the launch failed. The sound manager goes
    // before the window does, while the window's audio engine is still installed.
    static int playInWindow(engine::Backend& window);
};
