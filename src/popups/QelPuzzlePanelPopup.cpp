// The panel popups' shared frame, closing and fitted labels.
#include "src/popups/QelPuzzlePanelPopup.h"

#include <utility>

#include "engine/scene/Label.h"
#include "src/popups/QelPuzzlePopupManager.h"
#include "src/services/QelPuzzleLocalisationManager.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLabelFit.h"

namespace {

// Between a title and the close button.
constexpr float kTitleGap = 4.0f;

}  // namespace

void QelPuzzlePanelPopup::setScaleBasedOnParent() {
    fitPanel(panelHeightFactor_);
}

bool QelPuzzlePanelPopup::closeBtnAction(QelPuzzleCustomButton*) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzlePopupManager::create()->removePopup(true);
    return true;
}

void QelPuzzlePanelPopup::backButtonCallback(engine::Ref*) {
    QelPuzzlePopupManager::create()->removePopup(true);
}

void QelPuzzlePanelPopup::addTitleAndCloseBtn(float fontSize, const engine::Vec2& fractions) {
    addTitle(QelPuzzleLocalisationManager::create()->getPopuptitle(getPopupType()), fontSize, fractions);
    addCloseBtn();
    // A long title at the height of the close button would run under it: it keeps to its left.
    const engine::Rect close = closeButton_->getBoundingBox();
    const engine::Rect title = titleLabel_->getBoundingBox();
    if (title.getMaxY() > close.getMinY()) {
        const float halfWidth = close.getMinX() - kTitleGap - titleLabel_->getPositionX();
        QelPuzzleLabelFit::shrinkToWidth(titleLabel_, 2.0f * halfWidth);
    }
}

QelPuzzleCustomButton* QelPuzzlePanelPopup::addFittedButton(const std::string& stem, const engine::Vec2& fractions,
                                                            const std::string& labelKey, int labelSize,
                                                            std::function<bool(QelPuzzleCustomButton*)> action,
                                                            float labelShare) {
    QelPuzzleCustomButton* button = addButton(stem, fractions, labelKey, labelSize, std::move(action));
    button->autoFitLabel(kButtonLabel, labelShare * button->getContentSize().width);
    // The share is of the width alone; the face still bounds the label.
    button->fitLabelToImage(kButtonLabel);
    return button;
}

engine::Label* QelPuzzlePanelPopup::addFittedText(const std::string& key, float fontSize,
                                                 const engine::Vec2& fractions, int rgbHex) {
    engine::Label* text = addText(key, fontSize, fractions, kTextFont, rgbHex);
    QelPuzzleLabelFit::shrinkToWidth(text, kTextShare * popupSize_.width);
    return text;
}
