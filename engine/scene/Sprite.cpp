// Image-showing node.
#include "engine/scene/Sprite.h"

#include "engine/render/CommandList.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"

namespace engine {

// Shows one named image or sprite frame as a textured quad. Every setter asks SpriteFrameCache for
// a frame and hands it to show(), which keeps the name and frame and derives the content size from
// it; draw() later turns that stored state into one render command.
Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite* Sprite::create() {
    auto* sprite = new Sprite();
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::create(const std::string& imageName) {
    Sprite* sprite = create();
    sprite->setImage(imageName);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    Sprite* sprite = create();
    sprite->setSpriteFrame(frameName);
    return sprite;
}

void Sprite::setImage(const std::string& imageName) {
    show(imageName, SpriteFrameCache::getInstance().getFrameForImageName(imageName));
}

void Sprite::setTexture(const std::string& fileName) {
    show(fileName, SpriteFrameCache::getInstance().getImageFrame(fileName));
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    show(frameName, SpriteFrameCache::getInstance().getSpriteFrame(frameName));
}

// An absent frame becomes a default one, yet the requested name is still kept. The content size is
// overwritten on each call, so a size set by hand must be set again after changing the image.
void Sprite::show(const std::string& name, std::optional<SpriteFrame> frame) {
    imageName_ = name;
    frame_ = frame.value_or(SpriteFrame{});
    setContentSize(frame_.originalSize / Director::getInstance()->getContentScaleFactor());
}

void Sprite::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    // The two size checks also protect the divisions below from a zero original size.
    if (!hasImage() || !frame_.texture->isReady() || frame_.originalSize.width <= 0.0f ||
        frame_.originalSize.height <= 0.0f) {
        return;
    }
    // The placement, from image pixels (y down) to the content box (y up), stretched as the content
    // size is.
    const Size& content = getContentSize();
    const float sx = content.width / frame_.originalSize.width;
    const float sy = content.height / frame_.originalSize.height;
    const Rect& placed = frame_.placement;
    // For a 100x80 original shown at 50x40 with placement (10, 20, 30, 40), both scales are 0.5,
    // the bottom edge is 80 - 60 = 20 pixels up, and a 15x20 quad lands at (5, 10).
    const AffineTransform placedToWorld = nodeToWorld.concat(
        AffineTransform::translation(placed.getMinX() * sx, (frame_.originalSize.height - placed.getMaxY()) * sy));
    commands.add(TexturedQuadCommand{frame_.texture, frame_.rect,
                                     Size(placed.size.width * sx, placed.size.height * sy), placedToWorld,
                                     Color4B(getDisplayedColor(), getDisplayedOpacity())});
}

}  // namespace engine
