// qelpuzzle: the game in a desktop window, or headless under a script (see --help).
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>
#include <variant>
#include <vector>

#include "engine/backends/sdl2/SdlBackend.h"
#include "engine/backends/sdl2/SdlMessageBox.h"
#include "engine/driver/HeadlessRun.h"
#include "engine/driver/PlatformScriptCommands.h"
#include "engine/driver/ScreenshotCommand.h"
#include "engine/driver/TreeDump.h"
#include "engine/platform/Services.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/app/QelPuzzleAssetRoot.h"
#include "src/app/QelPuzzleCommandLine.h"
#include "src/app/QelPuzzleLaunch.h"
#include "src/scripting/QelPuzzlePlayScriptCommands.h"
#include "src/scripting/QelPuzzleReachStageCommand.h"
#include "src/scripting/QelPuzzleScriptCommands.h"
#include "src/scripting/QelPuzzleScrollScriptCommands.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleTouchManager.h"

namespace {

// The identity --facebook-id gives the stand-in's login, in a window and headless alike (a script's
// host-answer getFBUserID replaces it).
void answerFacebookId(QelPuzzleDesktopHost& host, const QelPuzzleOptions& options) {
    if (!options.facebookId.empty()) {
        host.setAnswer("getFBUserID", options.facebookId);
    }
}

int runWindow(const QelPuzzleOptions& options) {
    engine::SdlBackend backend;
    engine::SdlBackend::Options window;
    window.title = "QelPuzzle";
    window.frameSize = options.frameSize;
    if (!backend.open(window)) {
        return 1;
    }
    // Share and mail links go to the desktop's mail program.
    QelPuzzleDesktopHost host(options.dataDirectory,
                              [](const std::string& url) { return engine::Services::urlOpener().openURL(url); });
    answerFacebookId(host, options);
    QelPuzzleHost::setCurrent(&host);
    const int status = QelPuzzleLaunch::playInWindow(backend);
    QelPuzzleHost::setCurrent(nullptr);
    return status;
}

int runHeadless(const QelPuzzleOptions& options) {
    // Share and mail links are only logged: a script run must not start programs. Nor does it reach
    // out to the world: the device reports no connection until the script answers otherwise (and
    // names a reachability page of its own in --settings).
    QelPuzzleDesktopHost host(options.dataDirectory);
    host.setAnswer("currentInternetConnectionStatus", "false");
    answerFacebookId(host, options);
    QelPuzzleHost::setCurrent(&host);
    const int leadingPrefs = QelPuzzleScriptCommands::applyLeadingPrefs(options.scriptFile, QelPuzzlePreferenceStore::get());
    engine::HeadlessRunOptions run;
    run.backend.frameSize = options.frameSize;
    engine::TreeDump::setInteractiveProbe(&QelPuzzleTouchManager::interactiveProbe);
    run.registerCommands = [&host, leadingPrefs](engine::ScriptRunner& runner, engine::TestDriver&) {
        engine::registerScreenshotCommand(runner);
        engine::registerPlatformScriptCommands(runner);
        QelPuzzleScriptCommands::registerCommands(runner, host, leadingPrefs);
        QelPuzzlePlayScriptCommands::registerCommands(runner);
        QelPuzzleReachStageCommand::registerCommand(runner);
        QelPuzzleScrollScriptCommands::registerCommands(runner);
    };
    const int status = engine::runHeadlessScript(options.scriptFile, run);
    QelPuzzleSoundManager::destroyInstance();
    QelPuzzleHost::setCurrent(nullptr);
    return status;
}

// The command line turned into the launch's choices, then the game launched with a window or under a
// script.
int run(int argc, char** argv) {
    const std::filesystem::path defaultAssets = QelPuzzleAssetRoot::find(
        QelPuzzleAssetRoot::runningExecutable(), QEL_INSTALLED_ASSETS_FROM_BINARY, QEL_DEFAULT_ASSETS_DIR);
    const auto parsed = QelPuzzleCommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), &std::getenv,
                                                    defaultAssets.string());
    if (const auto* problem = std::get_if<std::string>(&parsed)) {
        std::cerr << "qelpuzzle: " << *problem << '\n' << QelPuzzleCommandLine::usage();
        return 2;
    }
    const QelPuzzleOptions& options = std::get<QelPuzzleOptions>(parsed);
    if (options.showHelp) {
        std::cout << QelPuzzleCommandLine::usage();
        return 0;
    }
    if (options.showVersion) {
        std::cout << "qelpuzzle " << QEL_APP_VERSION << '\n';
        return 0;
    }
    QelPuzzleLaunchChoices choices;
    choices.assetsDirectory = options.assetsDirectory;
    choices.dataDirectory = options.dataDirectory;
    choices.missingAssetsHint = "name them with --assets DIR";
    choices.settingsFile = options.settingsFile;
    choices.languageCode = options.languageCode;
    choices.version = QEL_APP_VERSION;
    if (!options.headless) {
        // Started from a desktop menu, nobody reads the standard error.
        choices.showRefusal = [](const std::string& reason) { engine::SdlMessageBox().show(reason, "QelPuzzle"); };
    }
    return QelPuzzleLaunch::run(choices, [&options] {
        if (options.playStage) {
            QelPuzzlePlayScriptCommands::openStageOnceLaunched(options.playStage->first, options.playStage->second);
        }
        return options.headless ? runHeadless(options) : runWindow(options);
    });
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        // What applying the options can throw (a folder or file they name that cannot be used, memory
        // running out): a message and a failure status rather than std::terminate.
        std::cerr << "qelpuzzle: cannot go on: " << error.what() << '\n';
        return 2;
    }
}
