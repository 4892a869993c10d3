// The launch steps, in the order the game needs them.
#include "src/app/QelPuzzleLaunch.h"

#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Backend.h"
#include "engine/platform/FileUtils.h"
#include "engine/services/PreferenceStore.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "src/app/QelPuzzleAssetRoot.h"
#include "src/app/QelPuzzleDataFolderLock.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSettings.h"
#include "src/services/QelPuzzleSoundManager.h"

namespace {

// Said once in the log, and to the player where the platform can show it.
int refuse(const QelPuzzleLaunchChoices& choices, const std::string& reason) {
    engine::Log::format("qelpuzzle: %s", reason.c_str());
    if (choices.showRefusal) {
        choices.showRefusal(reason);
    }
    return QelPuzzleLaunch::kStatusDataInUse;
}

}  // namespace

int QelPuzzleLaunch::run(const QelPuzzleLaunchChoices& choices, const std::function<int()>& play) {
    if (QelPuzzleAssetRoot::holdsAssets(choices.assetsDirectory)) {
        engine::Log::format("qelpuzzle %s: assets from %s", choices.version.c_str(), choices.assetsDirectory.c_str());
    } else {
        // The game still runs, logging each file it misses as it goes.
        engine::Log::format("qelpuzzle: no game assets in %s (it has no res folder); %s",
                            choices.assetsDirectory.c_str(), choices.missingAssetsHint.c_str());
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setAssetRoot(choices.assetsDirectory);
    files.setWritablePath(choices.dataDirectory);
    const QelPuzzleDataFolderLock dataFolder(files.getWritablePath());
    if (dataFolder.state() == QelPuzzleDataFolderLock::State::InUse) {
        return refuse(choices, "QelPuzzle is already running with the data folder " + files.getWritablePath() +
                                   "; a second game is not started on it.");
    }
    if (!choices.settingsFile.empty()) {
        QelPuzzleSettings::load(choices.settingsFile);
    }
    engine::Application& application = engine::Application::getInstance();
    application.setCurrentLanguageCode(choices.languageCode);
    application.setVersion(choices.version);
    QelPuzzlePreferenceStore::open(files.getWritablePath() + QelPuzzlePreferenceStore::kFileName);
    if (QelPuzzlePreferenceStore::get().isLocked()) {
        const std::string store = QelPuzzlePreferenceStore::get().path();
        QelPuzzlePreferenceStore::close();
        return refuse(choices, "The saved game in " + store +
                                   " is locked by another program; close that program and start QelPuzzle again.");
    }

    QelPuzzleGameWiring::connect();
    QelPuzzleAppDelegate delegate;
    application.setDelegate(&delegate);
    const int status = play();
    QelPuzzleGameWiring::disconnect();
    // Quitting ends the frame loop before a deferred flush could run: flush, wait for the disk (at
    // most QelPuzzleUserDefaultManager::kCommitWait), and stop the store's writer before the
    // process tears its statics down.
    QelPuzzleUserDefaultManager::flushPendingWrites();
    QelPuzzlePreferenceStore::close();
    application.setDelegate(nullptr);
    return status;
}

int QelPuzzleLaunch::playInWindow(engine::Backend& window) {
    window.applyFrameSize();
    const bool launched = engine::Application::getInstance().launch();
    if (launched) {
        window.runUntilEnd();
    }
    QelPuzzleSoundManager::destroyInstance();
    return launched ? 0 : 1;
}
