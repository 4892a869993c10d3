// The quit-the-app popup: its content and its two answers.
#include "src/popups/QelPuzzleExitWarningPopup.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"

namespace {

// The two answers share the width of one green button.
constexpr float kAnswerScaleX = 0.55f;
// Their centres are 0.4 of the panel apart; on a panel narrower than the design screen's they narrow
// to keep this share of the panel between them rather than overlap.
constexpr float kAnswerGapShare = 0.05f;
constexpr const char* kAnswerFont = "Roboto-Bold.ttf";
constexpr int kAnswerSize = 38;

}  // namespace

QelPuzzleExitWarningPopup::QelPuzzleExitWarningPopup() {
    initBase(POPUP_EXIT_WARNING);
}

void QelPuzzleExitWarningPopup::setScaleBasedOnParent() {
    fitPanel(kPanelHeightFactor);
}

void QelPuzzleExitWarningPopup::addUIDetails() {
    addTitle(QelPuzzleLocalisationManager::create()->getPopuptitle(POPUP_EXIT_WARNING), kTitleSize,
             engine::Vec2(0.5f, 0.88f));
    addImage("Popup/Popup_Network_Emoji_cry", engine::Vec2(0.5f, 0.67f));
    addText("kExitPopupText", 40.0f, engine::Vec2(0.5f, 0.41f));
    const auto addAnswer = [this](float x, const char* labelKey, const char* name,
                                  QelPuzzleCustomButton::Target action) {
        QelPuzzleCustomButton* button = addButton("Popup/Popup_Green_Button", engine::Vec2(x, 0.2f), labelKey,
                                                  kAnswerSize, std::move(action), kAnswerFont);
        button->setName(name);
        const float imageWidth = button->getContentSize().width;
        const float fitting = imageWidth > 0.0f ? (0.4f - kAnswerGapShare) * popupSize_.width / imageWidth : 0.0f;
        const engine::Vec2 scale(std::min(kAnswerScaleX, fitting), 1.0f);
        button->setParentImageScale(scale);
        button->setButtonTouchArea(scale);
        // The narrowed image has a narrower face.
        button->fitLabelToImage(kButtonLabel);
    };
    addAnswer(0.3f, "kYes", kQuitButtonName, [this](QelPuzzleCustomButton* button) { return yesBtnAction(button); });
    addAnswer(0.7f, "kNo", kStayButtonName, [this](QelPuzzleCustomButton* button) { return noBtnAction(button); });
}

bool QelPuzzleExitWarningPopup::yesBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    // The frame loop stops and the program returns 0 from main.
    engine::Director::getInstance()->end();
    return false;
}

bool QelPuzzleExitWarningPopup::noBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzlePopupManager::create()->removePopup(true);
    return true;
}
