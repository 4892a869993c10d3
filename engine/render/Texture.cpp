// The texture record a renderer draws from.
#include "engine/render/Texture.h"

#include <utility>

namespace engine {

Texture::Texture(std::string name, std::string path, int pixelWidth, int pixelHeight)
    : name_(std::move(name)), path_(std::move(path)), pixelWidth_(pixelWidth), pixelHeight_(pixelHeight) {}

Size Texture::getPixelSize() const {
    return {static_cast<float>(pixelWidth_), static_cast<float>(pixelHeight_)};
}

}  // namespace engine
