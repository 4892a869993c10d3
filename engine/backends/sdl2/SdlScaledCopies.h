// Scaled copies of large images that are drawn the same way frame after frame (software renderer).
#pragma once

#include <SDL_rect.h>

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/render/Texture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

// SDL's software renderer scales an image every time it is drawn, and a cropped one through a
// temporary surface of its whole scaled size: a full-screen background costs most of a frame. An
// image drawn upright at the same place and size in two frames running is scaled once instead into
// a texture of the part that is on screen, and that copy is drawn unscaled while the drawing stays
// the same. The copy is made by the same scaling with blending off, and drawn with the image's own
// blending, tint and opacity, so the picture is the same.
class SdlScaledCopies {
public:
    explicit SdlScaledCopies(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlScaledCopies();
    SdlScaledCopies(const SdlScaledCopies&) = delete;
    SdlScaledCopies& operator=(const SdlScaledCopies&) = delete;

    // The kept copy of `texels` of `source` (the renderer's copy of `image`) scaled onto `placed`
    // and cut to `visible` (the part of `placed` on the output), made now if the same drawing was
    // asked for in the last frame; null when it is new (the caller scales it as usual this time).
    SDL_Texture* get(const TexturePtr& image, SDL_Texture* source, const SDL_Rect& texels, const SDL_Rect& placed,
                     const SDL_Rect& visible);
    // Ends a frame: copies not drawn in it are dropped.
    void endFrame();

    std::size_t size() const { return copies_.size(); }
    std::size_t bytes() const;

private:
    // Image, texels and placement: x, y, w, h each.
    using Key = std::tuple<const Texture*, int, int, int, int, int, int, int, int>;
    struct Copy {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<Texture> owner;
        std::size_t bytes = 0;
        bool drawn = true;
    };

    SDL_Texture* make(SDL_Texture* source, const SDL_Rect& texels, const SDL_Rect& placed, const SDL_Rect& visible);

    SDL_Renderer* renderer_;
    std::map<Key, Copy> copies_;
    // Drawings seen in the last frame and in this one, not copied yet.
    std::set<Key> seenLast_;
    std::set<Key> seenNow_;
};

}  // namespace engine
