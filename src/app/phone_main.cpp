// The phone's native entry. The app's activity (SDL's Android activity) loads this library with
// System.loadLibrary, which runs JNI_OnLoad and so installs the JNI host, then calls SDL_main on the
// thread the game runs on. It launches the game the way main() does, with the phone's choices: the
// app's own folder, the settings shipped with the assets, the device's language, a full-screen
// window whose links SDL opens.
#include <SDL.h>

#include <exception>
#include <string>

#include "engine/backends/sdl2/SdlBackend.h"
#include "engine/backends/sdl2/SdlMessageBox.h"
#include "engine/base/Log.h"
#include "src/app/QelPuzzleLaunch.h"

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

int runWindow() {
    engine::SdlBackend backend;
    engine::SdlBackend::Options window;
    window.frameSize = screenFrame();
    // There is no opener program on the phone: SDL hands links to the system as an intent.
    window.linkOpener = engine::SdlBackend::Options::LinkOpener::Sdl;
    return backend.open(window) ? QelPuzzleLaunch::playInWindow(backend) : 1;
}

int launch() {
    const std::string data = appDataFolder();
    QelPuzzleLaunchChoices choices;
    // The host unpacks the package's assets into the app's folder before the game starts.
    choices.assetsDirectory = data + "assets";
    choices.dataDirectory = data;
    choices.missingAssetsHint = "the app unpacks them there before it starts the game";
    // Shipped with the assets; a relative path in it (caBundle) is taken from its folder.
    choices.settingsFile = choices.assetsDirectory + "/settings";
    choices.languageCode = engine::SdlBackend::preferredLanguage();
    choices.version = QEL_APP_VERSION;
    choices.showRefusal = [](const std::string& reason) { engine::SdlMessageBox().show(reason, "QelPuzzle"); };
    return QelPuzzleLaunch::run(choices, &runWindow);
}

}  // namespace

// Exported by name for SDL's activity, which looks it up in this library; the build keeps every
// other symbol but the JNI entry points hidden.
extern "C" __attribute__((visibility("default"))) int SDL_main(int, char**) {
    try {
        return launch();
    } catch (const std::exception& error) {
        // A folder that cannot be used, memory running out: a log line and a failure status for the
        // activity rather than std::terminate taking the app down.
        engine::Log::format("qelpuzzle: cannot go on: %s", error.what());
        return 2;
    }
}
