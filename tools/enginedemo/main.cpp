// enginedemo: runs the demo scene headless, for a number of frames or under a script.
//   enginedemo [--frames N] [--script FILE]
// Without a script it prints what the last frame drew (commands by kind) and the tree.
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <variant>

#include "DemoArt.h"
#include "EngineDemoDelegate.h"
#include "engine/driver/HeadlessRun.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/CommandList.h"

namespace {

// Runs the demo scene without a display and prints what it drew, or leaves the run to a script.
// main writes the images and installs the delegate, then either returns the script's status or
// launches, advances the frames and reports. commandKind names each command of the last frame, and
// main counts by that name. The names are picked by position in the variant, so their order must
// match the order of its alternatives; the static_assert checks only how many there are.
const char* commandKind(const engine::DrawCommand& command) {
    static const char* const kNames[] = {"textured quad", "solid quad", "gradient quad", "text",
                                         "scissor push", "scissor pop", "custom"};
    static_assert(std::size(kNames) == std::variant_size_v<engine::DrawCommand>, "name every command kind");
    return kNames[command.index()];
}

int usage() {
    std::cerr << "usage: enginedemo [--frames N] [--script FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 60;
    std::string script;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--frames" && i + 1 < argc) {
            frames = std::atoi(argv[++i]);
        } else if (argument == "--script" && i + 1 < argc) {
            script = argv[++i];
        } else {
            return usage();
        }
    }

    const std::string imageDirectory = engine::FileUtils::getInstance().getWritablePath() + "enginedemo";
    if (!enginedemo::DemoArt::writeImages(imageDirectory)) {
        return 1;
    }
    enginedemo::EngineDemoDelegate delegate(imageDirectory);
    engine::Application::getInstance().setDelegate(&delegate);

    // The frame count is not passed on, so --frames has no effect together with --script.
    if (!script.empty()) {
        return engine::runHeadlessScript(script, engine::HeadlessRunOptions{});
    }

    // Created before launch, then used both to step the frames and to read back what was drawn.
    engine::TestDriver driver;
    if (!engine::Application::getInstance().launch()) {
        return 1;
    }
    driver.advanceFrames(frames);
    std::map<std::string, int> counts;
    for (const engine::DrawCommand& command : driver.getBackend().getLastCommandList()) {
        // A kind seen for the first time starts from 0, and kinds that were not drawn get no line
        // in the output. The map sorts by name, so the lines come out in alphabetical order
        // whatever the drawing order was.
        ++counts[commandKind(command)];
    }
    std::cout << "frames " << driver.getBackend().getPresentedFrames() << '\n';
    for (const auto& [kind, count] : counts) {
        std::cout << kind << ' ' << count << '\n';
    }
    std::cout << "tree " << driver.dumpTree() << '\n';
    return 0;
}
