// Script commands that stand in for what a real platform does outside the game: the web page, and
// what the speakers would have played.
#pragma once

namespace engine {

class ScriptRunner;

// Adds to `runner`:
//   webview-callback URL   the page of the current web view calls back with URL; URL must use the
//                          view's script scheme (anything else is a script error, as is no view)
//   dump audio             prints "dump audio " + a JSON array of the files the recording audio
//                          engine was asked to play since the previous dump audio (a script error
//                          when the installed engine does not record)
void registerPlatformScriptCommands(ScriptRunner& runner);

}  // namespace engine
