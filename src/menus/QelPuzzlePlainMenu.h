// The screens on a white page that come and go without a fade: the language screen and the terms and
// ads-consent screens.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Types.h"
#include "src/scene/QelPuzzleBaseMenu.h"

class QelPuzzleCustomButton;

// Made at full opacity. The entry waits kSettleTime and then makes the screen interactive (paused
// flag and single-touch guard cleared, back key observed); the exit waits as long and then has the
// scene add the next screen. These screens have no side-menu button, but one may arrive with the side
// menu open: addWhiteBackground() closes it at once. While the side menu moves in, the screen's
// buttons are off (disableBtns), and back on once it has gone (enableBtns).
class QelPuzzlePlainMenu : public QelPuzzleBaseMenu {
public:
    static constexpr int kControlZ = 5;
    static constexpr float kSettleTime = 0.3f;
    // The screens are laid out for the 640-point design width and scaled by visible width ÷ this.
    static constexpr float kDesignWidth = 640.0f;

    void playAppearTransitionAnimation() override;
    void playDisappearTransitionAnimation() override;
    void playSlidemenuAppearAnimation(float duration, float distance) override;
    void uiAppearAnimationCompleted() override;
    void uiDisappearAnimationCompleted() override;
    void handleSlidemenuAppearCompleted() override;
    void handleSlidemenuDisppearCompleted() override;
    void handleGamePause() override {}
    void handleGameResume() override {}
    void handleApplicationEnterBackground() override {}
    void handleApplicationEnterForeground() override {}

    virtual void enableBtns() = 0;
    virtual void disableBtns() = 0;

protected:
    explicit QelPuzzlePlainMenu(enumSceneTypes type);

    // What every addUI starts with: an open side menu closed at once, then the white page.
    void addWhiteBackground();
    // A screen button of `image` at kControlZ, scaled by layoutScale() without the press shrink, its
    // touch area `touchFactors` of its size and its image at `imageAt` of it.
    QelPuzzleCustomButton* addScaledButton(const std::string& image, const engine::Vec2& position,
                                           std::function<bool(QelPuzzleCustomButton*)> action,
                                           const engine::Vec2& touchFactors, const engine::Vec2& imageAt);
    // Visible width ÷ kDesignWidth.
    static float layoutScale();
};
