// An image the engine draws: its name and file, its size, and its pixels once they are decoded.
#pragma once

#include "engine/base/Types.h"
#include "engine/render/Image.h"

#include <cstddef>
#include <memory>
#include <string>

namespace engine {

// The size is known from the start (a file's header); the pixels arrive later, decoded off the main
// thread by the texture cache, which attaches them at the start of a frame. A renderer draws a
// texture only once it is Ready; one that keeps its own copy of the pixels (a window's) may release
// them here afterwards. The texture's memory is its byte size, wherever the pixels live.
// Main thread only.
class Texture {
public:
    enum class State { Loading, Ready, Failed };

    // A texture whose pixels are still to come, `pixelWidth` × `pixelHeight` as the file's header
    // says. A zero size (no file, or no readable header) makes it Failed from the start.
    Texture(std::string name, std::string path, int pixelWidth, int pixelHeight);
    // A texture of pixels already in memory (drawn by the program, tests): Ready at once, no file.
    Texture(std::string name, Image image);

    // The name it was asked for ("UI/BG.png").
    const std::string& getName() const { return name_; }
    // The resolved file path (empty when there is no file).
    const std::string& getPath() const { return path_; }
    int getPixelWidth() const { return pixelWidth_; }
    int getPixelHeight() const { return pixelHeight_; }
    Size getPixelSize() const;
    // Has a size and has not failed: it is drawn once Ready.
    bool isValid() const { return pixelWidth_ > 0 && pixelHeight_ > 0 && state_ != State::Failed; }
    State getState() const { return state_; }
    bool isReady() const { return state_ == State::Ready; }
    // 4 bytes a pixel: what the texture takes once decoded.
    std::size_t getByteSize() const;
    // Every pixel opaque (known once Ready; kept after the pixels are released).
    bool isOpaque() const { return opaque_; }
    // The decoded pixels while held here: null while loading, after a failure and once released.
    const std::shared_ptr<const Image>& getPixels() const { return pixels_; }

    // Loading (or Ready without pixels, when they are decoded again) → Ready with `pixels`. Pixels of
    // another size than the texture's fail it instead (logged): the file changed or lied in its header.
    void attachPixels(std::shared_ptr<const Image> pixels);
    // Loading → Failed; nothing will be drawn.
    void fail();
    // For a renderer that has made its own copy: frees the pixels here, the texture stays Ready.
    void releasePixels() { pixels_.reset(); }

private:
    std::string name_;
    std::string path_;
    int pixelWidth_;
    int pixelHeight_;
    State state_;
    bool opaque_ = false;
    std::shared_ptr<const Image> pixels_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace engine
