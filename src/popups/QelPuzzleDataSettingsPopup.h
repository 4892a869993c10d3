// The popup of the player's data and ads consent.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// My data asks the host to show the data held for ads, the popup staying up; change consent brings
// in the ads-consent screen and closes the popup in the same tap. The close button and the back key
// close it.
class QelPuzzleDataSettingsPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.6;
    static constexpr float kChangeConsentLabelShare = 0.9f;

    // Made by the popup manager with plain new.
    QelPuzzleDataSettingsPopup();

    void addUIDetails() override;
    bool myDataBtnAction(QelPuzzleCustomButton* button);
    bool changeConsentBtnAction(QelPuzzleCustomButton* button);
};
