// Shows a notice through SDL, falling back to the log.
#include "engine/backends/sdl2/SdlMessageBox.h"

#include <SDL.h>

#include "engine/base/Log.h"

namespace engine {

void SdlMessageBox::show(const std::string& message, const std::string& title) {
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), message.c_str(), parent_) != 0) {
        Log::format("Message box \"%s\" (no display to show it: %s): %s", title.c_str(), SDL_GetError(),
                    message.c_str());
    }
}

}  // namespace engine
