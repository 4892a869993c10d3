// Menu fades and the scene hand-over at their ends.
#include "src/menus/QelPuzzleMenuFade.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/Sequence.h"
#include "src/scene/QelPuzzleBaseMenu.h"
#include "src/scene/QelPuzzleScene.h"

namespace QelPuzzleMenuFade {

// Plays the fades by which menus come and go and ties them to the scene's hand-over. Each fade
// runs as an action on the menu and then calls back into it, and the menu's exit ends in
// addNextScreen.
void replacePreviousScreen() {
    QelPuzzleScene* scene = QelPuzzleScene::create();
    if (scene->getPreviousSceneType() != SCENE_LAUNCH) {
        scene->changeScene();
    }
}

void fadeIn(QelPuzzleBaseMenu* menu) {
    menu->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeInTime, 255),
                                             engine::CallFunc::create([menu] { menu->playUIAppearAnimation(kSettleTime); })));
}

void fadeOut(QelPuzzleBaseMenu* menu) {
    // The sequence makes the callback wait for the fade: 0.24 s plus the 0.3 s settle time puts
    // the completion about 0.54 s after the start.
    menu->runAction(engine::Sequence::create(engine::FadeTo::create(kFadeOutTime, 0),
                                             engine::CallFunc::create([menu] { menu->playUIDisappearAnimation(kSettleTime); })));
}

void addNextScreen() {
    QelPuzzleScene::create()->addNextScene(engine::Vec2::ZERO);
}

}  // namespace QelPuzzleMenuFade
