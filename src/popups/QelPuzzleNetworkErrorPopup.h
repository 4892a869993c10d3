// The popup that tells the player the game could not reach the internet.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

// Any caller may show it through the popup manager. Try again, the close button and the back key
// close it.
class QelPuzzleNetworkErrorPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.75;

    // Made by the popup manager with plain new.
    QelPuzzleNetworkErrorPopup();

    void addUIDetails() override;
};
