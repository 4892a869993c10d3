// The progress-restored popup's content.
#include "src/popups/QelPuzzleProgressRestoredPopup.h"

// Fills the shared panel popup with a title, a picture and an OK button, whose press goes through
// closeBtnAction and so closes the popup.
QelPuzzleProgressRestoredPopup::QelPuzzleProgressRestoredPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_PROGRESS_RESTORED);
}

void QelPuzzleProgressRestoredPopup::addUIDetails() {
    addTitleAndCloseBtn(47.0f, engine::Vec2(0.5f, 0.8f));
    addImage("Popup/Popup_Progress", engine::Vec2(0.5f, 0.5f));
    addButton("Popup/Popup_Footer_Button", engine::Vec2(0.5f, 0.2f), "kOK", 42,
              [this](QelPuzzleCustomButton* button) { return closeBtnAction(button); });
}
