// Opens TrueType faces with SDL2_ttf, for every desktop backend.
#pragma once

#include "engine/platform/FontLoader.h"

namespace engine {

class SdlFontLoader : public FontLoader {
public:
    // Starts SDL2_ttf (counted: it stops when the last user stops it).
    SdlFontLoader();
    // Every face it opened must be closed before.
    ~SdlFontLoader() override;
    SdlFontLoader(const SdlFontLoader&) = delete;
    SdlFontLoader& operator=(const SdlFontLoader&) = delete;

    std::unique_ptr<Font> open(const std::string& path, int pixelSize, std::string& error) override;

private:
    bool started_;
};

}  // namespace engine
