// Launch configuration and lifecycle routing.
#include "src/app/QelPuzzleAppDelegate.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "src/app/QelPuzzleResources.h"
#include "src/progress/QelPuzzleUserDefaultManager.h"
#include "src/scene/QelPuzzleScene.h"

// Launch sets the frame interval, design size, content scale and image search path before the
// scene is created, then hands the scene to the director. The background and foreground calls form
// a pair that stops and restarts the frame loop, then the sound, then tells the scene. The work
// goes through the director, the services and the scene, so nothing is remembered here between
// calls.
engine::ContextAttributes QelPuzzleAppDelegate::initGLContextAttrs() {
    engine::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisampling = 0;
    return attributes;
}

bool QelPuzzleAppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    director->setAnimationInterval(kFrameInterval);

    const engine::Size frame = director->getFrameSize();
    // A height of zero or less is replaced by 1024 for choosing the image folder; the design
    // resolution does not depend on it.
    const float frameHeight = frame.height > 0.0f ? frame.height : kFallbackFrameHeight;
    director->setDesignResolutionSize(designResolutionSize.width, designResolutionSize.height,
                                      engine::ResolutionPolicy::NoBorder);

    const QelPuzzleResourceChoice resources = chooseResourceForFrameHeight(frameHeight);
    if (resources.contentScaleFactor != 1.0f) {
        director->setContentScaleFactor(resources.contentScaleFactor);
    }
    // Images by relative name come from the chosen folder first, then from the asset root, where
    // the stage files, fonts and texts live under their own paths.
    engine::FileUtils::getInstance().setSearchPaths({resources.directory});

    // Created only now, so that images it loads are looked up in the chosen folder and at the
    // chosen scale.
    QelPuzzleScene* scene = QelPuzzleScene::create();
    director->runWithScene(scene);
    scene->initDisplayScene();
    return true;
}

void QelPuzzleAppDelegate::applicationDidEnterBackground() {
    engine::Director::getInstance()->stopAnimation();
    engine::Services::audio().pauseAll();
    // The scene is told before the flush, so preference changes it makes in response are written
    // as well.
    QelPuzzleScene::create()->handleApplicationEnterBackground();
    QelPuzzleUserDefaultManager::flushPendingWrites();
}

void QelPuzzleAppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    engine::Services::audio().resumeAll();
    QelPuzzleScene::create()->handleApplicationEnterForeground();
}
