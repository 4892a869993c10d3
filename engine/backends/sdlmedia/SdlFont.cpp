// SDL2_ttf metrics and blended rendering of one face.
#include "engine/backends/sdlmedia/SdlFont.h"

#include "engine/backends/sdlmedia/SdlSurfacePixels.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace engine {

// Wraps one SDL2_ttf face for measuring and drawing single lines. The face is closed here, so
// SDL2_ttf must still be running when a font is destroyed.
SdlFont::~SdlFont() { TTF_CloseFont(font_); }

int SdlFont::lineSkip() const { return TTF_FontLineSkip(font_); }

int SdlFont::textWidth(const std::string& utf8) const {
    int w = 0;
    int h = 0;
    // Gives 0 for a failed measurement as well as for empty text.
    return !utf8.empty() && TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) == 0 ? w : 0;
}

std::optional<Image> SdlFont::renderLine(const std::string& utf8, std::string& error) const {
    // A failed render arrives as a null surface, which takeImage() reports.
    return SdlSurfacePixels::takeImage(TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}),
                                       error);
}

}  // namespace engine
