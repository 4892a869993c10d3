// Installing the SDL media implementations into the engine's caches.
#include "engine/backends/sdlmedia/SdlMedia.h"

#include "engine/backends/sdlmedia/SdlFontLoader.h"
#include "engine/backends/sdlmedia/SdlImageDecoder.h"
#include "engine/scene/FontCache.h"
#include "engine/scene/TextureCache.h"

#include <memory>

namespace engine {

// Gives the texture cache an image decoder and the font cache a font loader, asking each cache
// first whether it has one, so that repeated calls do not replace what is already in use.
void SdlMedia::install() {
    if (!TextureCache::getInstance().hasImageDecoder()) {
        TextureCache::getInstance().setImageDecoder(std::make_shared<SdlImageDecoder>());
    }
    if (!FontCache::getInstance().hasFontLoader()) {
        FontCache::getInstance().setFontLoader(std::make_unique<SdlFontLoader>());
    }
}

}  // namespace engine
