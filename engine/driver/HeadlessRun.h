// The entry for running an app without a window under a script (an executable's --headless --script).
#pragma once

#include <functional>
#include <iostream>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"

namespace engine {

class ScriptRunner;
class TestDriver;

struct HeadlessRunOptions {
    HeadlessBackend::Options backend;
    // Adds the app's own commands before the script starts.
    std::function<void(ScriptRunner&, TestDriver&)> registerCommands;
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;
};

// Launches the application's delegate (set on Application beforehand) on a headless backend and runs
// the script at `scriptPath`. Returns 0 when the script ran to its end or `quit`, 2 for a script
// error, 1 when the app did not launch.
int runHeadlessScript(const std::string& scriptPath, const HeadlessRunOptions& options);

}  // namespace engine
