// Touch-absorbing colour layer.
#include "src/ui/QelPuzzleLayerColor.h"

#include "engine/base/RefPtr.h"

// The layer turns a finger into one call of its target: construction starts the listening,
// ccTouchBegin decides by touch state whether to claim the finger, and ccTouchEnd runs the target.
// Moves and cancels do nothing, so a cancelled finger does not reach the target.
QelPuzzleLayerColor::QelPuzzleLayerColor(const engine::Color4B& color, enumTouchObjectState state)
    : engine::LayerColor(color), touchState_(state) {
    setIgnoreAnchorPointForPosition(false);
    userTouchArea_ = getContentSize();
    addEventListenerForSingleTouch(this);
}

QelPuzzleLayerColor* QelPuzzleLayerColor::create(const engine::Color4B& color, enumTouchObjectState state) {
    auto* layer = new QelPuzzleLayerColor(color, state);
    layer->autorelease();
    return layer;
}

engine::Rect QelPuzzleLayerColor::getRect() {
    return getRectCalculation(getAnchorPoint(), userTouchArea_);
}

bool QelPuzzleLayerColor::ccTouchBegin(engine::Touch* /*touch*/, engine::Node* /*node*/) {
    return !isRefusedWhilePaused(touchState_);
}

void QelPuzzleLayerColor::ccTouchMove(engine::Touch* /*touch*/, engine::Node* /*node*/) {}

void QelPuzzleLayerColor::ccTouchEnd(engine::Touch* touch, engine::Node* /*node*/) {
    if (!target_) {
        return;
    }
    // A backdrop's target often closes what the layer belongs to, taking the layer with it.
    const engine::RefPtr<QelPuzzleLayerColor> keepAlive(this);
    // Called through a copy: a target that calls setTarget while it runs would otherwise destroy
    // the function being executed.
    const Target target = target_;
    target(touch, this);
}

void QelPuzzleLayerColor::ccTouchCancel(engine::Touch* /*touch*/, engine::Node* /*node*/) {}

void QelPuzzleLayerColor::setUserTouchArea(const engine::Vec2& factors) {
    const engine::Size& content = getContentSize();
    // Computed from the content size, not the current area, so repeated calls do not compound:
    // factors (1.5, 1) on 200×100 give 300×100.
    userTouchArea_ = engine::Size(content.width * factors.x, content.height * factors.y);
}
