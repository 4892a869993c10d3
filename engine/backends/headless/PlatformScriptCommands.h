// Script commands that stand in for what a real platform does outside the game: the web page, and
// the real time network answers take.
#pragma once

namespace engine {

class ScriptRunner;

// Adds to `runner`:
//   webview-callback URL   the page of the current web view calls back with URL; URL must use the
//                          view's script scheme (anything else is a script error, as is no view)
//   wait-network [SECONDS] lets real time pass (default kWaitNetworkSeconds), running a frame
//                          first and one whenever answers arrive, until no HTTP request is pending
//                          and every answer has been delivered; then runs one more frame, for what
//                          the answers started. Still pending when the time is up: a script error.
void registerPlatformScriptCommands(ScriptRunner& runner);

inline constexpr double kWaitNetworkSeconds = 10.0;

}  // namespace engine
