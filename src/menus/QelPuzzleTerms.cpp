// The terms screen's texts and answers.
#include "src/menus/QelPuzzleTerms.h"

#include "engine/platform/Services.h"
#include "engine/scene/Director.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

// Supplies the terms texts and reacts to the player's answer, while the base screen receives the
// texts through its constructor. Accepting moves on to the consent screen, declining shows a
// message and stays, and the back key ends the app. The object is autoreleased, so a caller that
// wants to keep it must retain it or add it to a parent.
QelPuzzleTerms* QelPuzzleTerms::create() {
    auto* screen = new QelPuzzleTerms();
    screen->autorelease();
    return screen;
}

QelPuzzleTerms::QelPuzzleTerms()
    : QelPuzzlePrivacyScreen(
          SCENE_TERMS,
          {.title = "Terms & Conditions",
           .footer = "We want you to know how our service works and why we need your\n"
                     "registration details. If you do not comply with these new terms we\n"
                     "unfortunately cannot allow you to play the game. By agreeing,you\n"
                     "confirm you are over the age of 16 and accept our Terms of Use.",
           .page = "/license",
           .webViewShortening = 0.0f}) {}

// Stores nothing itself: the kShowTerms flag is cleared in QelPuzzleAdManager::answerConsent, once
// the consent question is answered too.
bool QelPuzzleTerms::acceptBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleScene::create()->loadNextScene(SCENE_AD_CONSENT);
    button->setUserInteractionEnable(true);
    return true;
}

// No scene is loaded here, so the player can still accept after closing the message.
bool QelPuzzleTerms::declineBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    engine::Services::messageBox().show(kDeclineMessage, "");
    button->setUserInteractionEnable(true);
    return true;
}

void QelPuzzleTerms::backButtonCallback(engine::Ref*) {
    // Without accepting the terms the game cannot be reached: the app closes.
    engine::Director::getInstance()->end();
}
