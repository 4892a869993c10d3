// Building the demo scene and its one touch interaction.
#include "EngineDemoScene.h"

#include <string>

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/ClippingRectangleNode.h"
#include "engine/scene/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerGradient.h"
#include "engine/scene/Sprite.h"

namespace enginedemo {
namespace {

// Builds a scene of sprites, labels and a clipped strip, and lets a tap stop or restart one
// turning sprite. create runs build, which places the nodes by fractions of the visible area and
// registers the touch listener last, once the spinner and label that its callbacks use exist. This
// tag ties the two halves of the toggle together: spinForever puts it on the action it makes, and
// the touch handler stops the action by it.
constexpr int kSpinActionTag = 1;

// Makes a new action for each start. One round is a full 360 degrees in 2 seconds, so the repeats
// join without a jump.
engine::Action* spinForever() {
    engine::Action* spin = engine::RepeatForever::create(engine::RotateBy::create(2.0f, 360.0f));
    spin->setTag(kSpinActionTag);
    return spin;
}

}  // namespace

EngineDemoScene* EngineDemoScene::create() {
    auto* scene = new EngineDemoScene();
    scene->build();
    scene->autorelease();
    return scene;
}

void EngineDemoScene::build() {
    using engine::Vec2;
    const engine::Director* director = engine::Director::getInstance();
    const Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    // The origin is added because the visible area need not start at zero when the policy crops
    // the design area. With a zero origin and 640 × 1024 visible, at(0.5, 0.9) is (320, 921.6).
    const auto at = [&](float fx, float fy) { return origin + Vec2(visible.width * fx, visible.height * fy); };

    auto* backdrop = engine::LayerGradient::create(engine::Color4B(20, 30, 70, 255), engine::Color4B(90, 20, 60, 255));
    backdrop->setContentSize(getContentSize());
    addChild(backdrop, -5);

    auto* title = engine::Label::createWithSystemFont("Engine demo", "sans", 48);
    title->setName("title");
    title->setPosition(at(0.5f, 0.9f));
    title->enableShadow();
    addChild(title);

    auto* still = engine::Sprite::create("tile.png");
    still->setName("still");
    still->setPosition(at(0.25f, 0.7f));
    addChild(still);

    auto* tilted = engine::Sprite::create("tile.png");
    tilted->setName("tilted");
    tilted->setPosition(at(0.5f, 0.7f));
    tilted->setRotation(30.0f);
    tilted->setScale(1.2f, 0.8f);
    tilted->setOpacity(180);
    addChild(tilted);

    spinner_ = engine::Sprite::create("tile.png");
    spinner_->setName("spinner");
    spinner_->setPosition(at(0.75f, 0.7f));
    addChild(spinner_);
    auto* ring = engine::Sprite::create("ring.png");
    // A child is placed in its parent's space, so half the parent's size centres the ring on the
    // tile. Being a child, it also turns with the tile.
    ring->setPosition(Vec2(spinner_->getContentSize().width * 0.5f, spinner_->getContentSize().height * 0.5f));
    spinner_->addChild(ring, -1);
    // Has to agree with spinning_, which starts as true, so that the first tap stops the turning.
    spinner_->runAction(spinForever());

    tapsLabel_ = engine::Label::createWithSystemFont("taps 0", "sans", 32);
    tapsLabel_->setName("taps");
    tapsLabel_->setPosition(at(0.75f, 0.58f));
    addChild(tapsLabel_);

    // A row wider than the strip: only the tiles inside the clip are drawn, the outer ones cut.
    const engine::Size stripSize(visible.width * 0.6f, 120.0f);
    auto* clip = engine::ClippingRectangleNode::create(engine::Rect(Vec2::ZERO, stripSize));
    clip->setName("clip");
    clip->setContentSize(stripSize);
    clip->setPosition(at(0.2f, 0.35f));
    addChild(clip);
    // Tile centres run from -60 to 600 in steps of 110. With 640 visible the strip is 384 wide, so
    // for tiles 96 wide the first and the last two fall outside, the next three show whole and the
    // fifth, from 332 to 428, is cut at 384.
    for (int i = 0; i < 7; ++i) {
        auto* tile = engine::Sprite::create("tile.png");
        tile->setTag(100 + i);
        tile->setPosition(Vec2(-60.0f + 110.0f * static_cast<float>(i), 60.0f));
        clip->addChild(tile);
    }

    auto* caption = engine::Label::createWithSystemFont("Only the middle of this row is drawn", "sans", 24);
    caption->setName("caption");
    caption->setPosition(at(0.5f, 0.28f));
    addChild(caption);

    addTouchHandling();
}

void EngineDemoScene::addTouchHandling() {
    auto* listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event*) {
        // Going to the spinner's own space undoes its current rotation, so an upright rectangle
        // from zero fits the tile at whatever angle it has. The parts of the ring that stick out
        // of the tile do not take the touch.
        const engine::Vec2 local = spinner_->convertToNodeSpace(touch->getLocation());
        return engine::Rect(engine::Vec2::ZERO, spinner_->getContentSize()).containsPoint(local);
    };
    listener->onTouchEnded = [this](engine::Touch*, engine::Event*) {
        // Flipped first, so the branch acts on the new state. Where the finger lifts is not looked
        // at; only the start of the touch has to be on the tile.
        spinning_ = !spinning_;
        if (spinning_) {
            spinner_->runAction(spinForever());
        } else {
            spinner_->stopActionByTag(kSpinActionTag);
        }
        // Stops and starts both count, and the count goes up before it is shown, so the first tap
        // gives "taps 1".
        tapsLabel_->setString("taps " + std::to_string(++taps_));
    };
    getEventDispatcher()->addListener(listener, spinner_);
}

}  // namespace enginedemo
