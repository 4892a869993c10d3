// The headless runner's `screenshot` command, over the desktop backend's software renderer.
#pragma once

namespace engine {

class ScriptRunner;

// Adds `screenshot FILE` to the runner: photographs the director's last frame at its frame size.
void registerScreenshotCommand(ScriptRunner& runner);

}  // namespace engine
