// The ads-consent screen, whose answer goes to the host's consent provider.
#pragma once

#include <optional>

#include "src/menus/QelPuzzlePrivacyScreen.h"

// Screen type SCENE_AD_CONSENT, reached from the terms screen or from the data-settings popup.
// Accept and decline both record the answer (the prompt is answered) and tell the host; declining
// does not keep the player from the game. Then the main menu when the screen came after the terms
// (or the launch), else the screen it was opened from.
class QelPuzzleAdConsent : public QelPuzzlePrivacyScreen {
public:
    // The screen an answer leads to.
    static enumSceneTypes answerTarget(enumSceneTypes previous);
    // The screen the back key leads to, without an answer; none right after the terms, where the
    // player must answer.
    static std::optional<enumSceneTypes> backTarget(enumSceneTypes previous);

    // Autoreleased; built when it arrives on screen.
    static QelPuzzleAdConsent* create();

    bool acceptBtnAction(QelPuzzleCustomButton* button) override;
    bool declineBtnAction(QelPuzzleCustomButton* button) override;

protected:
    void addBelowTitle(const engine::Vec2& titleAt) override;
    void backButtonCallback(engine::Ref* object) override;

private:
    QelPuzzleAdConsent();
    bool answer(QelPuzzleCustomButton* button, int consent);
};
