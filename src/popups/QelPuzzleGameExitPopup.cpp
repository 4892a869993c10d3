// The leave-the-stage popup: its content and what its buttons do.
#include "src/popups/QelPuzzleGameExitPopup.h"

#include "src/popups/QelPuzzlePopupManager.h"
#include "src/scene/QelPuzzleScene.h"
#include "src/services/QelPuzzleSoundManager.h"

QelPuzzleGameExitPopup::QelPuzzleGameExitPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_GAME_EXIT);
}

void QelPuzzleGameExitPopup::addUIDetails() {
    addTitleAndCloseBtn(kTitleSize, engine::Vec2(0.5f, 0.85f));
    addImage("Popup/Popup_Emoji_cry", engine::Vec2(0.5f, 0.56f));
    addButton("Popup/Popup_Green_Button", engine::Vec2(0.5f, 0.25f), "kYesLeave", 26,
              [this](QelPuzzleCustomButton* button) { return yesLeaveBtnAction(button); });
}

bool QelPuzzleGameExitPopup::yesLeaveBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    // The stage menu comes in only once this popup has gone.
    QelPuzzlePopupManager* popups = QelPuzzlePopupManager::create();
    popups->setPopupCallback(POPUP_CB_DISAPPEARED, [] { QelPuzzleScene::create()->loadNextScene(SCENE_STAGE_MENU); });
    popups->removePopup(true);
    return true;
}
