// Image-showing node.
#include "engine/scene/Sprite.h"

#include "engine/render/CommandList.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"

namespace engine {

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
    if (imageName.find(".png") != std::string::npos) {
        setTexture(imageName);
    } else {
        setSpriteFrame(imageName);
    }
}

void Sprite::setTexture(const std::string& fileName) {
    TexturePtr texture = TextureCache::getInstance().addImage(fileName);
    const Rect whole(Vec2::ZERO, texture->getPixelSize());
    show(fileName, std::move(texture), whole);
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    if (const auto frame = SpriteFrameCache::getInstance().getSpriteFrame(frameName)) {
        show(frameName, frame->texture, frame->rect);
    } else {
        show(frameName, nullptr, Rect::ZERO);
    }
}

void Sprite::show(const std::string& name, TexturePtr texture, const Rect& rect) {
    imageName_ = name;
    texture_ = std::move(texture);
    textureRect_ = hasImage() ? rect : Rect::ZERO;
    setContentSize(textureRect_.size / Director::getInstance()->getContentScaleFactor());
}

void Sprite::draw(CommandList& commands, const AffineTransform& nodeToWorld) {
    if (!hasImage()) {
        return;
    }
    commands.add(TexturedQuadCommand{texture_, textureRect_, getContentSize(), nodeToWorld,
                                     Color4B(getDisplayedColor(), getDisplayedOpacity())});
}

}  // namespace engine
