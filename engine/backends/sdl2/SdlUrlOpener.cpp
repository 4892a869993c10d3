// Hands checked URLs to SDL.
#include "engine/backends/sdl2/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

// The constructors settle which function receives URLs; openURL calls it only once isAcceptableURL
// has agreed to the URL, and turns a refusal from either into a logged false.
SdlUrlOpener::SdlUrlOpener() : SdlUrlOpener(&SDL_OpenURL) {}

SdlUrlOpener::SdlUrlOpener(OpenFunction open) : open_(open) {}

bool SdlUrlOpener::openURL(const std::string& url) {
    if (!isAcceptableURL(url)) {
        Log::format("URL opener: refused \"%s\" (not a URL with a scheme)", Log::escaped(url).c_str());
        return false;
    }
    if (open_(url.c_str()) != 0) {
        Log::format("URL opener: the system did not open %s (%s)", Log::escaped(url).c_str(), SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
