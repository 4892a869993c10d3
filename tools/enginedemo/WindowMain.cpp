// enginedemo-window: the demo scene in a desktop window, or photographed with no display at all.
//   enginedemo-window [--frame WxH|PRESET] [--font TTF] [--seconds S] [--screenshot FILE] [--still]
//   enginedemo-window [--frame ...] --offscreen FILE [--frames N]
//   enginedemo-window [--frame ...] --script FILE     (headless; adds screenshot and webview-callback)
// The window closes with the window manager; --seconds ends it on a timer and
// --screenshot then saves what the window shows. --still stops every action after launch, leaving a
// static screen (what an idle screen costs).
#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "DemoArt.h"
#include "EngineDemoDelegate.h"
#include "engine/actions/ActionManager.h"
#include "engine/backends/sdl2/Screenshot.h"
#include "engine/backends/sdl2/SdlBackend.h"
#include "engine/driver/HeadlessRun.h"
#include "engine/driver/PlatformScriptCommands.h"
#include "engine/driver/ScreenshotCommand.h"
#include "engine/driver/ScriptRunner.h"
#include "engine/driver/TestDriver.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FrameOptions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"

namespace {

// Reads the command line into one settings record and shows the demo scene in one of three ways:
// driven by a script, photographed without a display, or live in a window. A script path wins over
// an offscreen path, and the window is used when neither is given. The demo's images are written
// first, and their directory goes to the delegate, which stays registered with the application
// singleton for the whole run. A refused command line ends with status 2 and a failed step with 1,
// while a script run passes on the status of runHeadlessScript.
struct Settings {
    engine::Size frame;
    std::string font;
    // No value means no time limit, which differs from 0: with 0 the window loop ends before its
    // first frame.
    std::optional<double> seconds;
    std::string screenshot;
    std::string offscreen;
    // Read by the offscreen run alone; parse keeps it at 1 or more.
    int frames = 60;
    std::string script;
    bool still = false;
};

int usage() {
    std::cerr << "usage: enginedemo-window [--frame WxH|PRESET] [--font TTF] [--seconds S] [--screenshot FILE] "
                 "[--still]\n"
                 "       enginedemo-window [--frame ...] --offscreen FILE [--frames N]\n"
                 "       enginedemo-window [--frame ...] --script FILE\n"
                 "presets: "
              << engine::FrameOptions::describePresets() << '\n';
    return 2;
}

// Answers nullopt for an unknown option or one that lacks its value. The frame options are read
// first because the loop has no branch for --frame and refuses any it still finds in the list.
std::optional<Settings> parse(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    Settings settings;
    settings.frame = engine::FrameOptions::fromArguments(arguments).frameSize;
    settings.font = std::string(QEL_ASSETS_DIR) + "/res/fonts/Roboto-Regular.ttf";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--still") {
            settings.still = true;
            continue;
        }
        // Every option from here on takes a value, so one at the end of the line is refused;
        // --still is handled above because it takes none.
        if (i + 1 >= arguments.size()) {
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--font") {
            settings.font = value;
        } else if (name == "--seconds") {
            settings.seconds = std::atof(value.c_str());
        } else if (name == "--screenshot") {
            settings.screenshot = value;
        } else if (name == "--offscreen") {
            settings.offscreen = value;
        } else if (name == "--frames") {
            // atoi gives 0 for text that does not start with a number, so "0", "-5" and "x" all
            // become 1 frame.
            settings.frames = std::max(1, std::atoi(value.c_str()));
        } else if (name == "--script") {
            settings.script = value;
        } else {
            return std::nullopt;
        }
    }
    return settings;
}

int runWindow(const Settings& settings) {
    engine::SdlBackend backend;
    engine::SdlBackend::Options options;
    options.frameSize = settings.frame;
    if (!backend.open(options)) {
        return 1;
    }
    backend.applyFrameSize();
    if (!engine::Application::getInstance().launch()) {
        return 1;
    }
    engine::Director* director = engine::Director::getInstance();
    if (settings.still) {
        // Runs once, after launch, so it clears the actions started by then and not those started
        // later.
        director->getActionManager()->removeAllActions();
    }
    const Uint64 start = SDL_GetTicks64();
    // The test for a missing value comes first, so an empty optional is not dereferenced. A value
    // of 1.5 allows 1500 ms, checked between frames.
    const auto timeLeft = [&] { return !settings.seconds || (SDL_GetTicks64() - start) < *settings.seconds * 1000.0; };
    while (!director->hasEnded() && !backend.wantsToQuit() && timeLeft()) {
        backend.stepFrame();
    }
    // Reached whichever condition ended the loop; a picture that cannot be saved turns the status
    // into 1.
    if (!settings.screenshot.empty() &&
        !backend.saveWindowScreenshot(director->getCommandList(), settings.screenshot)) {
        return 1;
    }
    return 0;
}

int runOffscreen(const Settings& settings) {
    // Built before launch and kept to the end of the function, since it also steps the frames
    // before the picture is taken.
    engine::TestDriver driver(engine::HeadlessBackend::Options{settings.frame, 1.0 / 60.0});
    if (!engine::Application::getInstance().launch()) {
        return 1;
    }
    driver.advanceFrames(settings.frames);
    const engine::Director* director = engine::Director::getInstance();
    return engine::saveScreenshot(director->getCommandList(), director->getFrameSize(), settings.offscreen) ? 0 : 1;
}

int runScript(const Settings& settings) {
    engine::HeadlessRunOptions options;
    options.backend.frameSize = settings.frame;
    // Adds the commands a script may use beyond the runner's own. Unlike the other two run
    // functions, this one makes no launch call itself.
    options.registerCommands = [](engine::ScriptRunner& runner, engine::TestDriver&) {
        engine::registerScreenshotCommand(runner);
        engine::registerPlatformScriptCommands(runner);
    };
    return engine::runHeadlessScript(settings.script, options);
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Settings> settings = parse(argc, argv);
    if (!settings) {
        return usage();
    }
    // The demo's labels ask for the system font; here that is Roboto, the game's face.
    if (std::filesystem::exists(settings->font)) {
        // A missing font file is no error: the call is skipped and the run goes on.
        engine::Label::setSystemFontPath(settings->font);
    }
    const std::string imageDirectory = engine::FileUtils::getInstance().getWritablePath() + "enginedemo";
    if (!enginedemo::DemoArt::writeImages(imageDirectory)) {
        return 1;
    }
    enginedemo::EngineDemoDelegate delegate(imageDirectory);
    engine::Application::getInstance().setDelegate(&delegate);
    int status = 0;
    if (!settings->script.empty()) {
        status = runScript(*settings);
    } else if (!settings->offscreen.empty()) {
        status = runOffscreen(*settings);
    } else {
        status = runWindow(*settings);
    }
    // The singleton holds the address of a local of main, so it is cleared before that object goes
    // out of scope.
    engine::Application::getInstance().setDelegate(nullptr);
    return status;
}
