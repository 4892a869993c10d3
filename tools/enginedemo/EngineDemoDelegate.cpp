// Demo launch and lifecycle.
#include "EngineDemoDelegate.h"

#include "EngineDemoScene.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"

namespace enginedemo {

// Sets up the display and the scene at launch, and stops and restarts the frame loop as the
// application leaves and regains the foreground. The design size and search path are set before
// the scene is created, because building it reads the visible area and opens images by bare file
// name.
bool EngineDemoDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDesignResolutionSize(640, 1024, engine::ResolutionPolicy::NoBorder);
    engine::FileUtils::getInstance().setSearchPaths({imageDirectory_});
    director->runWithScene(EngineDemoScene::create());
    return true;
}

void EngineDemoDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
}

void EngineDemoDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace enginedemo
