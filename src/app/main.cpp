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
#include "engine/base/Log.h"
#include "engine/driver/HeadlessRun.h"
#include "engine/driver/PlatformScriptCommands.h"
#include "engine/driver/ScreenshotCommand.h"
#include "engine/driver/TreeDump.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Services.h"
#include "host/desktop/QelPuzzleDesktopHost.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "src/app/QelPuzzleAssetRoot.h"
#include "src/app/QelPuzzleCommandLine.h"
#include "src/app/QelPuzzleDataFolderLock.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scripting/QelPuzzlePlayScriptCommands.h"
#include "src/scripting/QelPuzzleReachStageCommand.h"
#include "src/scripting/QelPuzzleScriptCommands.h"
#include "src/scripting/QelPuzzleScrollScriptCommands.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSettings.h"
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

// The exit status when the data folder or the store in it is in use elsewhere.
constexpr int kStatusDataInUse = 3;

// Said once in the log (which the standard error echoes), and in a message box when the game would
// have opened a window (started from a desktop menu, nobody reads the standard error).
void refuseToStart(const QelPuzzleOptions& options, const std::string& message) {
    engine::Log::format("qelpuzzle: %s", message.c_str());
    if (!options.headless) {
        engine::SdlMessageBox().show(message, "QelPuzzle");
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
    backend.applyFrameSize();
    const bool launched = engine::Application::getInstance().launch();
    if (launched) {
        backend.runUntilEnd();
    }
    // While the window's audio engine is still installed.
    QelPuzzleSoundManager::destroyInstance();
    QelPuzzleHost::setCurrent(nullptr);
    return launched ? 0 : 1;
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

// The command line applied (asset root, data folder, settings, language, preference store), then the
// game wired and run.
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
    if (QelPuzzleAssetRoot::holdsAssets(options.assetsDirectory)) {
        engine::Log::format("qelpuzzle %s: assets from %s", QEL_APP_VERSION, options.assetsDirectory.c_str());
    } else {
        // The game still runs, logging each file it misses as it goes.
        engine::Log::format("qelpuzzle: no game assets in %s (it has no res folder); name them with --assets DIR",
                            options.assetsDirectory.c_str());
    }

    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(options.assetsDirectory);
    files.setWritablePath(options.dataDirectory);
    const QelPuzzleDataFolderLock dataFolder(files.getWritablePath());
    if (dataFolder.state() == QelPuzzleDataFolderLock::State::InUse) {
        refuseToStart(options, "QelPuzzle is already running with the data folder " + files.getWritablePath() +
                                   "; a second game is not started on it.");
        return kStatusDataInUse;
    }
    if (!options.settingsFile.empty()) {
        QelPuzzleSettings::load(options.settingsFile);
    }
    engine::Application& application = engine::Application::getInstance();
    application.setCurrentLanguageCode(options.languageCode);
    application.setVersion(QEL_APP_VERSION);
    QelPuzzlePreferenceStore::open(files.getWritablePath() + QelPuzzlePreferenceStore::kFileName);
    if (QelPuzzlePreferenceStore::get().isLocked()) {
        // Its rows could not be read: a game started now would look like a fresh install and, once
        // the lock went, could write over the player's progress.
        refuseToStart(options, "The saved game in " + QelPuzzlePreferenceStore::get().path() +
                                   " is locked by another program; close that program and start QelPuzzle again.");
        QelPuzzlePreferenceStore::close();
        return kStatusDataInUse;
    }

    QelPuzzleGameWiring::connect();
    QelPuzzleAppDelegate delegate;
    application.setDelegate(&delegate);
    if (options.playStage) {
        QelPuzzlePlayScriptCommands::openStageOnceLaunched(options.playStage->first, options.playStage->second);
    }
    const int status = options.headless ? runHeadless(options) : runWindow(options);
    QelPuzzleGameWiring::disconnect();
    // Quitting ends the frame loop before a deferred flush could run: flush, wait for the disk (at
    // most QelPuzzleUserDefaultManager::kCommitWait), and stop the store's writer before the
    // process tears its statics down.
    QelPuzzleUserDefaultManager::flushPendingWrites();
    QelPuzzlePreferenceStore::close();
    application.setDelegate(nullptr);
    return status;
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
