// A node that shows an image or a sprite frame.
#pragma once

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

#include <optional>
#include <string>

namespace engine {

// Image names follow one rule everywhere: a name containing ".png" is an image file; any other name
// is a sprite frame (SpriteFrameCache, which falls back to the file name + ".png"). The content size
// is the whole image's pixel size divided by the director's content scale factor, known at once;
// the pixels load off the main thread and the sprite draws nothing until they are there. A frame
// trimmed to its drawn area draws only that area, in its place. A name that finds no image logs once
// and leaves the sprite empty (content size 0, nothing drawn, hasImage() false); so does an image
// that cannot be decoded, though it keeps the size its header gave. Anchor (0.5, 0.5).
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& imageName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);

    // Shows another image by the naming rule above; the content size follows the new image.
    void setImage(const std::string& imageName);
    // Shows the whole of an image file.
    void setTexture(const std::string& fileName);
    void setSpriteFrame(const std::string& frameName);

    // The file or frame name last set ("" for an empty sprite).
    const std::string& getImageName() const { return imageName_; }
    const TexturePtr& getTexture() const { return frame_.texture; }
    // In texture pixels, origin top-left.
    const Rect& getTextureRect() const { return frame_.rect; }
    const SpriteFrame& getSpriteFrame() const { return frame_; }
    bool hasImage() const { return frame_.texture && frame_.texture->isValid(); }

    void draw(CommandList& commands, const AffineTransform& nodeToWorld) override;

protected:
    Sprite();

private:
    void show(const std::string& name, std::optional<SpriteFrame> frame);

    std::string imageName_;
    SpriteFrame frame_;
};

}  // namespace engine
