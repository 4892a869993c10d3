// The texture record a renderer draws from, and its load states.
#include "engine/render/Texture.h"

#include "engine/base/Log.h"

#include <utility>

namespace engine {

// Tracks one image from a known size to decoded pixels. A texture with a file starts in Loading,
// and attachPixels() makes it Ready if the decoded size matches; one built from an Image skips
// that step. Failed is final: no method here leads out of it.
Texture::Texture(std::string name, std::string path, int pixelWidth, int pixelHeight)
    : name_(std::move(name)),
      path_(std::move(path)),
      pixelWidth_(pixelWidth),
      pixelHeight_(pixelHeight),
      state_(pixelWidth > 0 && pixelHeight > 0 ? State::Loading : State::Failed) {}

Texture::Texture(std::string name, Image image)
    : name_(std::move(name)),
      pixelWidth_(image.getWidth()),
      pixelHeight_(image.getHeight()),
      state_(image.empty() ? State::Failed : State::Ready),
      opaque_(image.isOpaque()) {
    // Moved only now, since the initialisers above read the size and opacity from `image`.
    if (!image.empty()) {
        pixels_ = std::make_shared<const Image>(std::move(image));
    }
}

Size Texture::getPixelSize() const {
    return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
}

// Ignores the state, so a failed texture that has a size still reports its full bytes.
std::size_t Texture::getByteSize() const {
    return pixelWidth_ > 0 && pixelHeight_ > 0
               ? static_cast<std::size_t>(pixelWidth_) * static_cast<std::size_t>(pixelHeight_) * 4
               : 0;
}

void Texture::attachPixels(std::shared_ptr<const Image> pixels) {
    if (state_ == State::Failed || !pixels) {
        return;
    }
    if (pixels->getWidth() != pixelWidth_ || pixels->getHeight() != pixelHeight_) {
        Log::format("Texture: %s decoded to %d x %d, its header said %d x %d; not drawn", path_.c_str(),
                    pixels->getWidth(), pixels->getHeight(), pixelWidth_, pixelHeight_);
        fail();
        return;
    }
    // Read before the move on the next line empties the pointer.
    opaque_ = pixels->isOpaque();
    pixels_ = std::move(pixels);
    state_ = State::Ready;
}

void Texture::fail() {
    pixels_.reset();
    state_ = State::Failed;
}

}  // namespace engine
