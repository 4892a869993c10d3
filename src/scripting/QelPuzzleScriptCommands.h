// The game's own commands for headless scripts: state, preference, host and log inspection, host
// callbacks and answers, and preference writes.
#pragma once

#include <optional>
#include <string>

#include "engine/services/PreferenceStore.h"

namespace engine {
class ScriptRunner;
}

class QelPuzzleDesktopHost;

// Commands (each output is one line: the command's name, a blank, then JSON):
//   dump state             {"scene", "previousScene", "popup", "paused", "singleTouch", "launched",
//                           "level", "stage", "hints", "tutorial", "music", "slideMenuOpen",
//                           "network", "time", "background", "loading", "splash", "backKeyLock",
//                           "backPosts", "screen", "fbLinked", "syncRequested",
//                           "restoredPopupRequested", "loginPending", "facebookLoggedIn",
//                           "httpPending", "language"}; a manager's fields are null until it
//                           exists; "language" is the code whose texts are shown over English
//   show-popup TYPE        the popup manager shows popup TYPE (a number of enumPopupTypes)
//   event NAME             dispatches the custom event NAME
//   dump prefs             the preference store as reads see it, key -> value
//   dump host              the host calls made so far: [{"method": ..., "args": [...]}, ...]
//   dump log               the debug log's lines, oldest first
//   host NAME [true|false] fires a host callback from another thread (effect at the next frame)
//   host-answer METHOD VALUE   what the desktop host answers METHOD from now on
//   pref KEY VALUE         writes VALUE under KEY through the preference front end
// `pref` lines at the head of a script (before any other command) are written straight into the
// store and flushed before the app launches, as a previous run would have left them; when the
// script reaches them they are not written again.
class QelPuzzleScriptCommands {
public:
    // VALUE of a `pref` line: true / false, a whole number that fits an int, another number (a
    // double), or a text; a word that is not JSON is a text as it stands, and JSON text (quotes
    // escaped inside a quoted word: "\"5\"") is how a text that looks like a number is written.
    // nullopt for null, arrays and objects.
    static std::optional<engine::PreferenceStore::Value> parsePrefValue(const std::string& word);

    // Writes the leading `pref` lines of the script at `scriptPath` into `store` and flushes it.
    // Stops at the first other line (blank and comment lines are passed over) and at the first
    // `pref` line it cannot read, which the script run then reports. Returns how many it wrote.
    static int applyLeadingPrefs(const std::string& scriptPath, engine::PreferenceStore& store);

    static std::string describeState();
    static std::string describePrefs(const engine::PreferenceStore& store);
    static std::string describeLog();

    // `leadingPrefs` is what applyLeadingPrefs returned: that many first `pref` lines are passed over.
    static void registerCommands(engine::ScriptRunner& runner, QelPuzzleDesktopHost& host, int leadingPrefs);
};
