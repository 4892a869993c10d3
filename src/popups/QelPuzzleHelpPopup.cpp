// The help popup's content and its e-mail button.
#include "src/popups/QelPuzzleHelpPopup.h"

#include <algorithm>

#include "engine/base/RefPtr.h"
#include "engine/scene/Label.h"
#include "src/online/QelPuzzleSocialManager.h"
#include "src/progress/QelPuzzleGameManager.h"
#include "src/services/QelPuzzleSettings.h"
#include "src/services/QelPuzzleSoundManager.h"
#include "src/ui/QelPuzzleCustomButton.h"
#include "src/ui/QelPuzzleLabelFit.h"

namespace {

constexpr int kMailImage = 1;
constexpr int kMailLabel = 1;

}  // namespace

QelPuzzleHelpPopup::QelPuzzleHelpPopup() : QelPuzzlePanelPopup(kPanelHeightFactor) {
    initBase(POPUP_HELP);
}

void QelPuzzleHelpPopup::addUIDetails() {
    addTitleAndCloseBtn(60.0f, engine::Vec2(0.5f, 0.88f));
    engine::Label* address =
        QelPuzzleGameManager::create()->getLabel(QelPuzzleSettings::current().supportEmail, kTextFont, 24.0f, kTextColor);
    QelPuzzleLabelFit::shrinkToWidth(address, kTextShare * popupSize_.width);
    // Just under the title where the large title would otherwise run into it.
    const engine::Vec2 at = getChildPosition(engine::Vec2(0.5f, 0.83f));
    const float underTitle = titleLabel_->getBoundingBox().getMinY() - 0.5f * address->getBoundingBox().size.height;
    address->setPosition(at.x, std::min(at.y, underTitle));
    addChild(address);
    addImage("Popup/Popup_Emoji_cry", engine::Vec2(0.5f, 0.64f));
    addFittedText("kHelpText", 26.0f, engine::Vec2(0.5f, 0.4f));

    mailButton_ = addButton("Popup/Popup_Email_Button", engine::Vec2(0.5f, 0.25f), "kSendMail", 35,
                            [this](QelPuzzleCustomButton* button) { return sendMailBtnAction(button); });
    mailButton_->addChildImage("Popup/Popup_Mail.png", "");
    mailButton_->setChildPosition(engine::Vec2(0.2f, 0.5f), kMailImage);
    mailButton_->setLabelPosition(engine::Vec2(0.6f, 0.5f), kMailLabel);
    mailButton_->autoFitLabel(kMailLabel, kMailLabelShare * mailButton_->getContentSize().width);
    // The share is of the width alone; at its new place the label still keeps to the face.
    mailButton_->fitLabelToImage(kMailLabel);

    addButton("Popup/Popup_NO_Thanks_Button", engine::Vec2(0.5f, 0.14f), "kNoThanks", 26,
              [this](QelPuzzleCustomButton* button) { return closeBtnAction(button); });
}

bool QelPuzzleHelpPopup::sendMailBtnAction(QelPuzzleCustomButton* button) {
    QelPuzzleSoundManager::create()->playGeneralBtnSFX();
    QelPuzzleSocialManager* social = QelPuzzleSocialManager::create();
    // The popup may be gone when the composer reports back: the button is held until then.
    social->setCallback([held = engine::RefPtr<QelPuzzleCustomButton>(button)](bool) {
        held->setUserInteractionEnable(true);
    });
    social->nativeEmail();
    return true;
}
