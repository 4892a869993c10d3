// A TrueType face opened with SDL2_ttf.
#pragma once

#include "engine/platform/Font.h"

struct _TTF_Font;

namespace engine {

class SdlFont : public Font {
public:
    // Takes ownership of `font`.
    explicit SdlFont(_TTF_Font* font) : font_(font) {}
    ~SdlFont() override;
    SdlFont(const SdlFont&) = delete;
    SdlFont& operator=(const SdlFont&) = delete;

    int lineSkip() const override;
    int textWidth(const std::string& utf8) const override;
    std::optional<Image> renderLine(const std::string& utf8, std::string& error) const override;

private:
    _TTF_Font* font_;
};

}  // namespace engine
