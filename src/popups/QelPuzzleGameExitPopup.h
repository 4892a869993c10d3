// The popup that asks whether to leave the stage being played.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// Yes leads to the stage menu once the popup has gone; the close button and the back key let the
// stage go on.
class QelPuzzleGameExitPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.6;
    static constexpr float kTitleSize = 60.0f;

    // Made by the popup manager with plain new.
    QelPuzzleGameExitPopup();

    void addUIDetails() override;
    bool yesLeaveBtnAction(QelPuzzleCustomButton* button);
};
