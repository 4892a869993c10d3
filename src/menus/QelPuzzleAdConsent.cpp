// The ads-consent screen's texts, answers and back key.
#include "src/menus/QelPuzzleAdConsent.h"

#include "src/online/QelPuzzleAdManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// The line under the title sits this far below it, in design points.
constexpr float kIntroDrop = 56.0f;
// The page makes room for that line.
constexpr float kIntroRoom = 56.0f;

// The launch counts like the terms: neither is a screen to return to, so an answer goes on to the
// main menu and the back key stays put.
bool cameAfterTerms(enumSceneTypes previous) {
    return previous == SCENE_LAUNCH || previous == SCENE_TERMS;
}

}  // namespace

enumSceneTypes QelPuzzleAdConsent::answerTarget(enumSceneTypes previous) {
    return cameAfterTerms(previous) ? SCENE_MAIN_MENU : previous;
}

std::optional<enumSceneTypes> QelPuzzleAdConsent::backTarget(enumSceneTypes previous) {
    if (cameAfterTerms(previous)) {
        // The empty result makes backButtonCallback do nothing.
        return std::nullopt;
    }
    return previous;
}

QelPuzzleAdConsent* QelPuzzleAdConsent::create() {
    // The constructor is private, so outside code gets a screen only through here, already
    // autoreleased.
    auto* screen = new QelPuzzleAdConsent();
    screen->autorelease();
    return screen;
}

QelPuzzleAdConsent::QelPuzzleAdConsent()
    : QelPuzzlePrivacyScreen(
          SCENE_AD_CONSENT,
          {.title = "Ad Consent",
           .footer = "By agreeing below, you are consenting to allow us to share your data\n"
                     "with our advertising partners in order to provide you with personalized\n"
                     "advertisements. I understand that I can withdraw my consent at any\n"
                     "time from within the Data Settings of the game.",
           .page = "/ad_consent",
           .webViewShortening = kIntroRoom}) {}

void QelPuzzleAdConsent::addBelowTitle(const engine::Vec2& titleAt) {
    // y grows upwards, so subtracting the drop puts the text under the title. A larger drop or a
    // longer text needs a larger kIntroRoom too, or the page would reach into it.
    addScreenText("This app personalizes your advertising experience. Below is\n"
                  "a list of partners we use to provide relevant advertising messages.",
                  titleAt - engine::Vec2(0.0f, kIntroDrop));
}

bool QelPuzzleAdConsent::acceptBtnAction(QelPuzzleCustomButton* button) {
    return answer(button, 1);
}

bool QelPuzzleAdConsent::declineBtnAction(QelPuzzleCustomButton* button) {
    return answer(button, 0);
}

// Shared by both buttons: 1 is accept, 0 is decline. Only the value passed to the ad manager
// differs; the way on is the same.
bool QelPuzzleAdConsent::answer(QelPuzzleCustomButton* button, int consent) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleAdManager::create()->answerConsent(consent);
    QelPuzzleScene* scene = QelPuzzleScene::create();
    // From SCENE_TERMS this loads the main menu; from SCENE_GAMEPLAY it loads SCENE_GAMEPLAY
    // again.
    scene->loadNextScene(answerTarget(scene->getPreviousSceneType()));
    // The button is still used after the change of screen is requested, so it must outlive that
    // call.
    button->setUserInteractionEnable(true);
    return true;
}

void QelPuzzleAdConsent::backButtonCallback(engine::Ref*) {
    QelPuzzleScene* scene = QelPuzzleScene::create();
    // Where a target exists it is the screen an answer would also lead to, but the ad manager is
    // told nothing.
    if (const std::optional<enumSceneTypes> target = backTarget(scene->getPreviousSceneType())) {
        scene->loadNextScene(*target);
    }
}
