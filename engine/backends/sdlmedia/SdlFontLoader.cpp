// SDL2_ttf start-up and face opening.
#include "engine/backends/sdlmedia/SdlFontLoader.h"

#include "engine/backends/sdlmedia/SdlFont.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace engine {

// Holds one start of SDL2_ttf for the loader's lifetime and opens faces as SdlFont objects that
// own them. A failed start is remembered in started_ and reported by each open().
SdlFontLoader::SdlFontLoader() : started_(TTF_Init() == 0) {}

SdlFontLoader::~SdlFontLoader() {
    // Quitting after a failed start would take away another user's count.
    if (started_) {
        TTF_Quit();
    }
}

std::unique_ptr<Font> SdlFontLoader::open(const std::string& path, int pixelSize, std::string& error) {
    if (!started_) {
        error = std::string("TTF_Init failed: ") + TTF_GetError();
        return nullptr;
    }
    // A size of 0 or less opens at 1.
    TTF_Font* font = TTF_OpenFont(path.c_str(), std::max(1, pixelSize));
    if (font == nullptr) {
        error = TTF_GetError();
        return nullptr;
    }
    return std::make_unique<SdlFont>(font);
}

}  // namespace engine
