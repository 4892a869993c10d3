// Script commands that stand in for what a real platform does outside the game: the web page,
// the real time network answers take, and what the speakers would have played.
#pragma once

namespace engine {

class ScriptRunner;

// Adds to `runner`:
//   webview-callback URL   the page of the current web view calls back with URL; URL must use the
//                          view's script scheme (anything else is a script error, as is no view)
//   wait-network [SECONDS] lets real time pass (default kWaitNetworkSeconds), running a frame
//                          first and one whenever answers arrive, until no HTTP request is pending
//                          or announced (Services::announceRequest; frames run until it is made)
//                          and every answer has been delivered; then runs one more frame, for what
//                          the answers started. Still pending when the time is up: a script error.
//   dump audio             prints "dump audio " + a JSON array of the files the recording audio
//                          engine was asked to play since the previous dump audio (a script error
//                          when the installed engine does not record)
void registerPlatformScriptCommands(ScriptRunner& runner);

inline constexpr double kWaitNetworkSeconds = 10.0;

}  // namespace engine
