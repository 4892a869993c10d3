// The popup that offers help by e-mail.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// Shows the support address under the title; the e-mail button opens the mail composer and stays off until it
// reports back, the popup staying up. No thanks, the close button and the back key close it.
class QelPuzzleHelpPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.75;
    // The e-mail button's label shares the button with the mail icon.
    static constexpr float kMailLabelShare = 0.6f;

    // Made by the popup manager with plain new.
    QelPuzzleHelpPopup();

    void addUIDetails() override;
    bool sendMailBtnAction(QelPuzzleCustomButton* button);

    QelPuzzleCustomButton* getMailButton() const { return mailButton_; }

private:
    QelPuzzleCustomButton* mailButton_ = nullptr;
};
