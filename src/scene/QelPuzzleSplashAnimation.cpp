// Splash content and the turning gears.
#include "src/scene/QelPuzzleSplashAnimation.h"

#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateBy.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/base/QelPuzzleLayoutMath.h"
#include "src/progress/QelPuzzleGameManager.h"

namespace {

// Turns clockwise for ever; the gears keep turning while the splash fades.
engine::Action* turnForever() {
    // The inner action adds 40 degrees in one second and is then repeated, so a full turn takes
    // 360 / 40 = 9 seconds.
    return engine::RepeatForever::create(engine::RotateBy::create(1.0f, QelPuzzleSplashAnimation::kGearDegreesPerSecond));
}

}  // namespace

QelPuzzleSplashAnimation::QelPuzzleSplashAnimation() : engine::LayerColor(engine::Color4B(224, 12, 12, 255)) {
    // Placed at the origin, so it must reach the far corner of the visible area.
    setContentSize(QelPuzzleLayoutMath::windowSize(engine::Director::getInstance()->getVisibleRect()));
    // Passes an opacity set on this layer down to the logo and the brain, so one fade on the
    // splash covers both.
    setCascadeOpacityEnabled(true);
}

QelPuzzleSplashAnimation* QelPuzzleSplashAnimation::create() {
    auto* splash = new QelPuzzleSplashAnimation();
    splash->addUI();
    // The caller holds no reference of its own: the splash must be added to a parent or retained
    // before the autorelease pool drains.
    splash->autorelease();
    return splash;
}

void QelPuzzleSplashAnimation::addUI() {
    QelPuzzleGameManager* manager = QelPuzzleGameManager::create();

    auto* logo = engine::Sprite::create("Splash/ostrevane.png");
    logo->setPosition(manager->getScreenPosition(0.5f, 0.5f));
    addChild(logo, 0);

    auto* brain = engine::Sprite::create("Splash/brain.png");
    brain->setPosition(manager->getScreenPosition(0.5f, 0.6f));
    // The gears are children of the brain, not of the layer, so the brain must pass the opacity on
    // as well. Without this they would stay opaque while the rest fades.
    brain->setCascadeOpacityEnabled(true);
    addChild(brain, 0);
    // Gear positions are fractions of the brain's own size because they are set in its
    // coordinates: on a 200 by 100 brain the small gear sits at (132, 62).
    const engine::Size brainSize = brain->getContentSize();

    auto* smallGear = engine::Sprite::create("Splash/small-gear.png");
    smallGear->setPosition(brainSize.width * 0.66f, brainSize.height * 0.62f);
    brain->addChild(smallGear, 1);
    smallGear->runAction(turnForever());

    auto* bigGear = engine::Sprite::create("Splash/big-gear.png");
    bigGear->setPosition(brainSize.width * 0.75f, brainSize.height * 0.28f);
    brain->addChild(bigGear, 1);
    bigGear->runAction(turnForever());
}
