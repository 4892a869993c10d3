// The phone's native entry. The app's activity (SDL's Android activity) loads this library with
// System.loadLibrary, which runs JNI_OnLoad and so installs the JNI host, then calls SDL_main on the
// thread the game runs on. It is main()'s window run with the phone's folders for a command line.
#include <SDL.h>

#include <string>

#include "engine/backends/sdl2/SdlBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "src/app/QelPuzzleAppDelegate.h"
#include "src/app/QelPuzzleGameWiring.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/services/QelPuzzlePreferenceStore.h"
#include "src/services/QelPuzzleSoundManager.h"

namespace {

// The app's own writable folder (its internal storage on the phone), with a trailing slash; the
// current folder when SDL cannot name one.
std::string appDataFolder() {
    char* folder = SDL_GetPrefPath("QelPuzzle", "QelPuzzle");
    if (folder == nullptr) {
        engine::Log::format("qelpuzzle: no app data folder (%s); using the current folder", SDL_GetError());
        return "./";
    }
    std::string path = folder;
    SDL_free(folder);
    return path;
}

// The whole screen, in pixels; the window's default when the display cannot be asked.
engine::Size screenFrame() {
    engine::SdlBackend::Options defaults;
    engine::Size frame = defaults.frameSize;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_DisplayMode display;
        if (SDL_GetDesktopDisplayMode(0, &display) == 0) {
            frame = engine::Size(static_cast<float>(display.w), static_cast<float>(display.h));
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    return frame;
}

}  // namespace

// Exported by name for SDL's activity, which looks it up in this library; the build keeps every
// other symbol but the JNI entry points hidden.
extern "C" __attribute__((visibility("default"))) int SDL_main(int, char**) {
    const std::string data = appDataFolder();
    engine::FileUtils& files = engine::FileUtils::getInstance();
    // The host puts the package's assets in the app's folder before the game starts.
    files.setAssetRoot(data + "assets");
    files.setWritablePath(data);
    engine::Application& application = engine::Application::getInstance();
    application.setVersion(QEL_APP_VERSION);
    QelPuzzlePreferenceStore::open(files.getWritablePath() + QelPuzzlePreferenceStore::kFileName);

    QelPuzzleGameWiring::connect();
    QelPuzzleAppDelegate delegate;
    application.setDelegate(&delegate);
    int status = 1;
    {
        engine::SdlBackend backend;
        engine::SdlBackend::Options window;
        window.frameSize = screenFrame();
        if (backend.open(window)) {
            backend.applyFrameSize();
            if (application.launch()) {
                backend.runUntilEnd();
                status = 0;
            }
            // While the window's audio engine is still installed.
            QelPuzzleSoundManager::destroyInstance();
        }
    }
    QelPuzzleGameWiring::disconnect();
    QelPuzzleUserDefaultManager::flushPendingWrites();
    QelPuzzlePreferenceStore::close();
    application.setDelegate(nullptr);
    return status;
}
