// The popup that asks the player to rate the game on its store page.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// Rate opens the store page and leaves the popup up; the close button and the back key close it.
class QelPuzzleRatePopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.75;

    // Made by the popup manager with plain new.
    QelPuzzleRatePopup();

    void addUIDetails() override;
    bool rateBtnAction(QelPuzzleCustomButton* button);
};
