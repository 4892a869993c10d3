// The popup that tells the player their progress was restored from the cloud save.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// OK, the close button and the back key close it.
class QelPuzzleProgressRestoredPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.75;

    // Made by the popup manager with plain new.
    QelPuzzleProgressRestoredPopup();

    void addUIDetails() override;
};
