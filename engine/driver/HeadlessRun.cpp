// Headless launch followed by a script.
#include "engine/driver/HeadlessRun.h"

#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"

namespace engine {

// Builds the test driver, launches the application and only then runs the script file, with the
// runner's exit code as the result.
int runHeadlessScript(const std::string& scriptPath, const HeadlessRunOptions& options) {
    TestDriver driver(options.backend);
    if (!Application::getInstance().launch()) {
        *options.err << "the application did not launch\n";
        return 1;
    }
    ScriptRunner runner(driver, *options.out, *options.err);
    // The runner's constructor has already added the built-in commands, so an app command
    // registered here under the same name replaces the built-in.
    if (options.registerCommands) {
        options.registerCommands(runner, driver);
    }
    return runner.runFile(scriptPath);
}

}  // namespace engine
