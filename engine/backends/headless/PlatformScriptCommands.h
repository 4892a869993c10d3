// Script commands that stand in for what a real platform does outside the game: the web page.
#pragma once

namespace engine {

class ScriptRunner;

// Adds to `runner`:
//   webview-callback URL   the page of the current web view calls back with URL; URL must use the
//                          view's script scheme (anything else is a script error, as is no view)
void registerPlatformScriptCommands(ScriptRunner& runner);

}  // namespace engine
