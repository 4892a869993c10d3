// The red launch splash: the maker's logo and a brain whose two gears turn.
#pragma once

#include "engine/scene/LayerColor.h"

// Full-screen, opaque red (224, 12, 12); fading it fades everything on it. Takes no touches.
class QelPuzzleSplashAnimation : public engine::LayerColor {
public:
    static constexpr float kGearDegreesPerSecond = 40.0f;

    // A new splash with its content, autoreleased.
    static QelPuzzleSplashAnimation* create();

private:
    QelPuzzleSplashAnimation();
    void addUI();
};
