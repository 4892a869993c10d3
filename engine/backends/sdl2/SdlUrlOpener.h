// The URL opener of a system without a desktop opener program: SDL_OpenURL, which SDL carries out
// in the platform's own way (on Android, an ACTION_VIEW intent through SDL's activity).
#pragma once

#include <string>

#include "engine/platform/UrlOpener.h"

namespace engine {

class SdlUrlOpener : public UrlOpener {
public:
    // SDL_OpenURL's form: 0 when the URL was handed over, negative on failure (SDL_GetError says why).
    using OpenFunction = int (*)(const char* url);

    SdlUrlOpener();
    // Hands URLs to `open` instead of SDL_OpenURL (tests watch what reaches the system).
    explicit SdlUrlOpener(OpenFunction open);

    // Returns false (and logs) when the URL is refused or the system would not take it.
    bool openURL(const std::string& url) override;

private:
    OpenFunction open_;
};

}  // namespace engine
