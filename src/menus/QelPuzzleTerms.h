// The terms screen, which the player must accept to play.
#pragma once

#include "src/menus/QelPuzzlePrivacyScreen.h"

// Screen type SCENE_TERMS, shown when the host's consent provider asks (at once, or instead of the
// main menu when the splash ends). Accept leads to the ads-consent screen; decline explains in a
// message box that the game cannot be played and stays; the back key ends the app.
class QelPuzzleTerms : public QelPuzzlePrivacyScreen {
public:
    static constexpr const char* kDeclineMessage =
        "If you do not comply with these new terms, we unfortunately cannot allow you to play the game.";

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleTerms* create();

    bool acceptBtnAction(QelPuzzleCustomButton* button) override;
    bool declineBtnAction(QelPuzzleCustomButton* button) override;

protected:
    void backButtonCallback(engine::Ref* object) override;

private:
    QelPuzzleTerms();
};
