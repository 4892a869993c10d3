// The data-settings popup's content and its two buttons.
#include "src/popups/QelPuzzleDataSettingsPopup.h"

#include "src/online/QelPuzzleAdManager.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// Builds the data and consent choices and carries out the player's pick. The constructor's
// initBase runs addUIDetails, which binds each button to its action on this popup. One action
// leaves the popup in place, while the other asks for a new scene before taking the popup away.
constexpr const char* kButtonImage = "Popup/Hints_Earned_Button";

}  // namespace

QelPuzzleDataSettingsPopup::QelPuzzleDataSettingsPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    // Called from this constructor because initBase calls virtual methods, which reach this
    // class's addUIDetails only once the base classes are built.
    initBase(POPUP_DATA_SETTINGS);
}

void QelPuzzleDataSettingsPopup::addUIDetails() {
    addTitleAndCloseBtn(60.0f, engine::Vec2(0.5f, 0.83f));
    addButton(kButtonImage, engine::Vec2(0.5f, 0.51f), "kMyData", 33,
              [this](QelPuzzleCustomButton* button) { return myDataBtnAction(button); });
    addFittedButton(kButtonImage, engine::Vec2(0.5f, 0.34f), "kChangeConsent", 33,
                    [this](QelPuzzleCustomButton* button) { return changeConsentBtnAction(button); },
                    kChangeConsentLabelShare);
}

bool QelPuzzleDataSettingsPopup::myDataBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleAdManager::create()->requestData();
    // The popup stays up, so the button is turned on again for another request.
    button->setUserInteractionEnable(true);
    return true;
}

bool QelPuzzleDataSettingsPopup::changeConsentBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleScene::create()->loadNextScene(SCENE_AD_CONSENT);
    QelPuzzlePopupManager::create()->removePopup(true);
    return true;
}
