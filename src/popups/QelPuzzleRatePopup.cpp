// The rate popup's content and its rate button.
#include "src/popups/QelPuzzleRatePopup.h"

#include "src/online/QelPuzzleSocialManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

// Fills the shared panel popup with a title, a stars picture, a text and one button. Pressing that
// button runs rateBtnAction, which plays the click, asks the social manager to open the rating and
// leaves the popup up.
QelPuzzleRatePopup::QelPuzzleRatePopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_RATE);
}

void QelPuzzleRatePopup::addUIDetails() {
    addTitleAndCloseBtn(57.0f, engine::Vec2(0.5f, 0.86f));
    addImage("Popup/Rate_PopUp_Stars", engine::Vec2(0.5f, 0.7f));
    addFittedText("kRateText", 26.0f, engine::Vec2(0.5f, 0.43f));
    addButton("Popup/Popup_Footer_Button", engine::Vec2(0.5f, 0.2f), "kRateTheApp", 26,
              [this](QelPuzzleCustomButton* button) { return rateBtnAction(button); });
}

bool QelPuzzleRatePopup::rateBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleSocialManager::create()->rateTheApp();
    // The popup stays open after the press, so the button has to accept touches again.
    button->setUserInteractionEnable(true);
    return true;
}
