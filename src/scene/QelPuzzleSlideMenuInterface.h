// What the scene needs from the slide-out side menu, which it adds with the first screen.
#pragma once

namespace engine {
class Node;
}

// The side menu implements this; the scene adds getSlideMenuNode() at z 6 and treats the menu as
// open while that node is visible.
class QelPuzzleSlideMenuInterface {
public:
    virtual ~QelPuzzleSlideMenuInterface() = default;

    virtual engine::Node* getSlideMenuNode() = 0;
    // How far the screen on display steps aside while the menu is open (points).
    virtual float getDistanceToMove() = 0;
    virtual void playAppearAnimation(float duration) = 0;
    virtual void playDisappearAnimation(float duration) = 0;
};
