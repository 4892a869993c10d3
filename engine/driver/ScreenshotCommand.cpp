// Photographs the running frame for scripts: the headless runner has no window to look at.
#include "engine/driver/ScreenshotCommand.h"

#include <optional>
#include <string>
#include <vector>

#include "engine/backends/sdl2/Screenshot.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/scene/Director.h"

namespace engine {

void registerScreenshotCommand(ScriptRunner& runner) {
    runner.registerCommand("screenshot", [](const std::vector<std::string>& arguments) -> std::optional<std::string> {
        if (arguments.size() != 1) {
            return "expected: screenshot FILE";
        }
        const Director& director = *Director::getInstance();
        if (!saveScreenshot(director.getCommandList(), director.getFrameSize(), arguments[0])) {
            return "cannot write " + arguments[0];
        }
        return std::nullopt;
    });
}

}  // namespace engine
