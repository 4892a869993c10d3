// A touchable colour layer that takes every finger landing on it: the backdrop of popups and overlays.
#pragma once

#include <functional>

#include "engine/scene/LayerColor.h"
#include "src/ui/QelPuzzleTouchManager.h"

// Placed by its anchor point (0.5, 0.5), unlike a plain layer. A layer of TOUCH_SCREEN_OBJECT lets
// fingers through while the game is paused; any other kind claims every finger inside its touch area
// that nothing in front of it took, which keeps them from the objects behind. Interaction is on from
// creation.
class QelPuzzleLayerColor : public engine::LayerColor, public QelPuzzleTouchManager {
public:
    using Target = std::function<void(engine::Touch*, engine::Node*)>;

    // Autoreleased; the visible size, touch area = content size.
    static QelPuzzleLayerColor* create(const engine::Color4B& color, enumTouchObjectState state);

    engine::Rect getRect() override;
    bool ccTouchBegin(engine::Touch* touch, engine::Node* node) override;
    void ccTouchMove(engine::Touch* touch, engine::Node* node) override;
    // Calls the target, if any, with the finger and this layer.
    void ccTouchEnd(engine::Touch* touch, engine::Node* node) override;
    void ccTouchCancel(engine::Touch* touch, engine::Node* node) override;

    // Replaces the target; interaction is left as it is.
    void setTarget(Target target) { target_ = std::move(target); }
    void setUserTouchArea(const engine::Size& size) { userTouchArea_ = size; }
    // Content size × factors, per axis.
    void setUserTouchArea(const engine::Vec2& factors);

private:
    QelPuzzleLayerColor(const engine::Color4B& color, enumTouchObjectState state);

    enumTouchObjectState touchState_;
    Target target_;
};
