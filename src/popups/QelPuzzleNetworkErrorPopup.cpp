// The network-error popup's content.
#include "src/popups/QelPuzzleNetworkErrorPopup.h"

// Builds a plain notice whose constructor runs addUIDetails through initBase. Its main button
// shares closeBtnAction with the corner button, so trying again here means closing the popup and
// returning to what lies beneath.
QelPuzzleNetworkErrorPopup::QelPuzzleNetworkErrorPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_NETWORK_ERROR);
}

void QelPuzzleNetworkErrorPopup::addUIDetails() {
    addTitleAndCloseBtn(55.0f, engine::Vec2(0.5f, 0.86f));
    addImage("Popup/Popup_Network_Emoji_cry", engine::Vec2(0.5f, 0.64f));
    addFittedText("kNetworkErrorText", 26.0f, engine::Vec2(0.5f, 0.42f));
    addButton("Popup/Popup_Green_Button", engine::Vec2(0.5f, 0.25f), "kTryAgain", 26,
              [this](QelPuzzleCustomButton* button) { return closeBtnAction(button); });
}
