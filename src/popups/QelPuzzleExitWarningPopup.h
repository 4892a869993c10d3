// The popup that asks whether to quit the app, opened by a quick second press of the back key.
#pragma once

#include "src/popups/QelPuzzlePopupBase.h"

// Only its buttons close it: while it shows, the scene does not pass the back key on. Yes ends the
// engine, and with it the process; no closes the popup.
class QelPuzzleExitWarningPopup : public QelPuzzlePopupBase {
public:
    static constexpr double kPanelHeightFactor = 0.75;
    static constexpr float kTitleSize = 60.0f;
    // The node names of the two answers, for scripts: the monkey must never quit, a robot says no.
    static constexpr const char* kQuitButtonName = "quit";
    static constexpr const char* kStayButtonName = "stay";

    // Made by the popup manager with plain new.
    QelPuzzleExitWarningPopup();

    void setScaleBasedOnParent() override;
    void addUIDetails() override;

    bool yesBtnAction(QelPuzzleCustomButton* button);
    bool noBtnAction(QelPuzzleCustomButton* button);
};
