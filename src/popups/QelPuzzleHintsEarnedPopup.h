// The popup that tells the player friends earned them hints, and invites more.
#pragma once

#include "src/popups/QelPuzzlePanelPopup.h"

namespace engine {
class LayerGradient;
}

// Shown on the scene's event "QelPuzzleScene onEnter installHintsRewarded". Invite more opens the
// share sheet with no completion, so the button stays off and the popup up; the close button and the
// back key close it. A yellow panel at the foot explains the reward.
class QelPuzzleHintsEarnedPopup : public QelPuzzlePanelPopup {
public:
    static constexpr double kPanelHeightFactor = 0.8;
    // On screens taller than this (height over width) the panel's content is drawn at kTallScale.
    static constexpr float kTallAspect = 1.77f;
    static constexpr float kTallScale = 0.82f;

    // The on-screen scale of the panel's content on a visible area of `width` × `height`.
    static float panelContentScale(float width, float height);

    // Made by the popup manager with plain new.
    QelPuzzleHintsEarnedPopup();

    void addUIDetails() override;
    bool inviteMoreBtnAction(QelPuzzleCustomButton* button);

    engine::LayerGradient* getRewardPanel() const { return rewardPanel_; }

private:
    void addRewardPanel();

    engine::LayerGradient* rewardPanel_ = nullptr;
};
