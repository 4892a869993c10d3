// Scroll view: dragging, inertia, spring-back, animated offsets, the wheel, clipping and the delegate's news.
#include "src/ui/QelPuzzleScrollView.h"

#include <algorithm>

#include "engine/actions/ActionTween.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/Sequence.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/EventMouse.h"
#include "engine/events/Touch.h"
#include "engine/platform/Application.h"
#include "engine/render/CommandList.h"
#include "engine/scene/Director.h"
#include "src/ui/QelPuzzleInputGate.h"
#include "src/ui/QelPuzzleScrollViewDelegate.h"
#include "src/ui/QelPuzzleTouchManager.h"

namespace {

// The view scrolls by moving one child, the container, whose position is the content offset.
// onTouchBegan decides between dragging with one finger and zooming with two, onTouchMoved leaves
// its latest movement in scrollDistance_, and onTouchEnded schedules deaccelerateScrolling, which
// spends that movement frame by frame and then springs back into range. Drags, coasts, zooms and
// the wheel set the position through setContentOffset, which also informs the delegate; animated
// offsets use an action and report from a scheduled callback. The flags dragging_ and touchMoved_
// and the list touches_ tie these paths together.
constexpr float kDefaultViewSide = 200.0f;

// A layer placed by its bottom-left corner, as the scrolled content must be.
void prepareContainer(engine::Node& container) {
    // With an anchor of zero the offset range runs from view size minus scaled content size up to
    // 0, and offset 0 shows the lower left corner.
    container.setIgnoreAnchorPointForPosition(false);
    container.setAnchorPoint(engine::Vec2::ZERO);
}

}  // namespace

QelPuzzleScrollView* QelPuzzleScrollView::create(const engine::Size& viewSize, engine::Node* container) {
    auto* view = new QelPuzzleScrollView();
    // Autoreleased before initialisation, so a failed one needs no delete.
    view->autorelease();
    return view->initWithViewSize(viewSize, container) ? view : nullptr;
}

QelPuzzleScrollView* QelPuzzleScrollView::create() {
    return create(engine::Size(kDefaultViewSide, kDefaultViewSide));
}

bool QelPuzzleScrollView::initWithViewSize(const engine::Size& viewSize, engine::Node* container) {
    if (container != nullptr) {
        // A container handed in here keeps its own anchor settings, which geometry() takes into
        // account; setContainer resets them instead.
        container_ = container;
    } else {
        container_ = engine::Layer::create();
        prepareContainer(*container_);
    }
    setViewSize(viewSize);
    setTouchEnabled(true);
    touches_.reserve(kMaxTouches);
    container_->setPosition(engine::Vec2::ZERO);
    touchLength_ = 0.0f;
    // container_ must be set by now: addChild recognises the container by comparing with it and
    // sends other nodes into the container.
    addChild(container_.get());
    return true;
}

QelPuzzleScrollView::~QelPuzzleScrollView() {
    // The container may outlive the view; its move must not call back into a dead view.
    if (animatedScrollAction_ && container_) {
        container_->stopAction(animatedScrollAction_.get());
    }
}

// --- geometry and content ------------------------------------------------------------------------

void QelPuzzleScrollView::setViewSize(const engine::Size& size) {
    viewSize_ = size;
    // Called on the base class because this class's own setContentSize resizes the container, not
    // the window.
    engine::Layer::setContentSize(size);
}

void QelPuzzleScrollView::setContainer(engine::Node* container) {
    if (container == nullptr) {
        return;
    }
    // The new container may be the present one or sit inside the tree cleared below; this
    // reference keeps it alive until it is added again.
    const engine::RefPtr<engine::Node> keep(container);
    // Runs while container_ still names the old container, because it empties that one too.
    // Passing the present container therefore removes its children.
    removeAllChildrenWithCleanup(true);
    container_ = container;
    prepareContainer(*container_);
    addChild(container_.get());
    setViewSize(viewSize_);
}

const engine::Size& QelPuzzleScrollView::getContentSize() const {
    // Callers get the size of the scrolled content; the window's size is viewSize_.
    return container_->getContentSize();
}

void QelPuzzleScrollView::setContentSize(const engine::Size& size) {
    container_->setContentSize(size);
    // The bounce region is stored rather than computed on use, so a new content size has to
    // refresh it.
    updateInset();
}

engine::Vec2 QelPuzzleScrollView::getContentOffset() const {
    return container_->getPosition();
}

float QelPuzzleScrollView::getZoomScale() const {
    return container_->getScale();
}

QelPuzzleScrollPhysics::Geometry QelPuzzleScrollView::geometry() const {
    // Read from the container at each call, so the offset range follows its present size, anchor
    // and scale.
    QelPuzzleScrollPhysics::Geometry g;
    g.viewSize = viewSize_;
    g.contentSize = container_->getContentSize();
    g.anchor = container_->isIgnoreAnchorPointForPosition() ? engine::Vec2::ZERO : container_->getAnchorPoint();
    g.scale = engine::Vec2(container_->getScaleX(), container_->getScaleY());
    return g;
}

QelPuzzleScrollPhysics::Axes QelPuzzleScrollView::axes() const {
    // Each axis is excluded just by the opposite single-axis direction, so any other direction
    // value scrolls on both.
    return {direction_ != DIRECTION_VERTICAL, direction_ != DIRECTION_HORIZONTAL};
}

engine::Vec2 QelPuzzleScrollView::minContainerOffset() const {
    return QelPuzzleScrollPhysics::minContainerOffset(geometry());
}

engine::Vec2 QelPuzzleScrollView::maxContainerOffset() const {
    return QelPuzzleScrollPhysics::maxContainerOffset(geometry());
}

void QelPuzzleScrollView::updateInset() {
    const QelPuzzleScrollPhysics::Geometry g = geometry();
    maxInset_ = QelPuzzleScrollPhysics::maxInset(g);
    minInset_ = QelPuzzleScrollPhysics::minInset(g);
}

// --- scrolling and zoom --------------------------------------------------------------------------

void QelPuzzleScrollView::setContentOffset(const engine::Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kDefaultAnimationDuration);
        return;
    }
    engine::Vec2 position = offset;
    if (!bounceable_) {
        // `{}` is the default Axes with both axes on, so without bouncing the offset is limited on
        // both, whatever the scroll direction. A bouncing view takes the offset as given, which
        // lets drags and coasts run past the ends.
        position = QelPuzzleScrollPhysics::clampToBounds(offset, minContainerOffset(), maxContainerOffset(), {});
    }
    container_->setPosition(position);
    // Drag and coast steps come through here too, so the delegate hears a scroll and a stop for
    // each of them, not just at the end of a gesture.
    notifyScroll();
    notifyStopped(false);
}

void QelPuzzleScrollView::setContentOffsetInDuration(const engine::Vec2& offset, float seconds) {
    // Ends an animation still running, so that two actions do not pull the container at once.
    stopAnimatedContentOffset();
    auto stopped = keptAlive(&QelPuzzleScrollView::stoppedAnimatedScroll);
    engine::Action* move = engine::Sequence::create(
        engine::MoveTo::create(seconds, offset), engine::CallFunc::create([this, stopped] { stopped(container_.get()); }));
    container_->runAction(move);
    animatedScrollAction_ = move;
    // The action moves the container without going through setContentOffset, so this callback is
    // what tells the delegate about the frames in between.
    schedule(keptAlive(&QelPuzzleScrollView::performedAnimatedScroll), kAnimatedScrollKey);
}

void QelPuzzleScrollView::stopAnimatedContentOffset() {
    if (!animatedScrollAction_) {
        return;
    }
    // A stopped sequence does not reach its closing CallFunc, so the work of
    // stoppedAnimatedScroll, unscheduling and the two notices, is done here.
    container_->stopAction(animatedScrollAction_.get());
    animatedScrollAction_.reset();
    unschedule(kAnimatedScrollKey);
    notifyScroll();
    notifyStopped(false);
}

void QelPuzzleScrollView::performedAnimatedScroll(float /*dt*/) {
    // Once a finger drags, setContentOffset reports the movement, and these reports end.
    if (dragging_) {
        unschedule(kAnimatedScrollKey);
        return;
    }
    notifyScroll();
    notifyStopped(true);
}

void QelPuzzleScrollView::stoppedAnimatedScroll(engine::Node* /*node*/) {
    unschedule(kAnimatedScrollKey);
    notifyScroll();
    notifyStopped(false);
}

void QelPuzzleScrollView::setZoomScale(float scale) {
    if (container_->getScale() == scale) {
        return;
    }
    const engine::Vec2 centre = touchLength_ != 0.0f
                                    ? touchPoint_
                                    : convertToWorldSpace(engine::Vec2(viewSize_) * 0.5f);
    // The content point at the centre is noted before scaling and its displacement is undone
    // afterwards. Zooming about the middle of an unscaled view 200 wide at the world origin, with
    // offset 0, from scale 1 to 2 moves point 100 to 200, so the shift is -100.
    const engine::Vec2 centreInContainer = container_->convertToNodeSpace(centre);
    // std::clamp requires minScale_ not to exceed maxScale_. The early return above compares the
    // unclamped value, so a request beyond the limits still runs through here.
    container_->setScale(std::clamp(scale, minScale_, maxScale_));
    if (delegate_ != nullptr) {
        // Sent before the position is corrected: the delegate sees the new scale with the old
        // offset, and the scroll notice follows from setContentOffset.
        delegate_->QelPuzzleScrollViewDidZoom(this);
    }
    const engine::Vec2 shift = centre - container_->convertToWorldSpace(centreInContainer);
    setContentOffset(container_->getPosition() + shift);
}

void QelPuzzleScrollView::setZoomScale(float scale, bool animated) {
    if (animated) {
        setZoomScaleInDuration(scale, kDefaultAnimationDuration);
    } else {
        setZoomScale(scale);
    }
}

void QelPuzzleScrollView::setZoomScaleInDuration(float scale, float seconds) {
    // Without a positive duration there is nothing to animate, so the scale is set at once.
    if (seconds <= 0.0f) {
        setZoomScale(scale);
        return;
    }
    if (container_->getScale() != scale) {
        // The tween runs on the view and hands its values to updateTweenAction under this key, so
        // each step is a full setZoomScale with its own recentring and notices.
        runAction(engine::ActionTween::create(seconds, kZoomTweenKey, container_->getScale(), scale));
    }
}

void QelPuzzleScrollView::updateTweenAction(float value, const std::string& key) {
    if (key == kZoomTweenKey) {
        setZoomScale(value);
    }
}

// --- queries -------------------------------------------------------------------------------------

bool QelPuzzleScrollView::isNodeVisible(engine::Node* node) const {
    const float scale = getZoomScale();
    // A zero scale shows nothing and would divide by zero below.
    if (node == nullptr || scale == 0.0f) {
        return false;
    }
    const engine::Vec2 offset = getContentOffset();
    // The window expressed in the container's coordinates: offset -300 at scale 2 in a view 200
    // wide shows 150 to 250. The node's box is compared in those coordinates, which suits nodes
    // placed directly in the container.
    const engine::Rect shown(-offset.x / scale, -offset.y / scale, viewSize_.width / scale, viewSize_.height / scale);
    return shown.intersectsRect(node->getBoundingBox());
}

engine::Rect QelPuzzleScrollView::getViewRect() const {
    engine::Vec2 origin = convertToWorldSpace(engine::Vec2::ZERO);
    // The size is found by multiplying scales up to the root, which is right as long as neither
    // the view nor an ancestor is rotated.
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const engine::Node* ancestor = getParent(); ancestor != nullptr; ancestor = ancestor->getParent()) {
        scaleX *= ancestor->getScaleX();
        scaleY *= ancestor->getScaleY();
    }
    // A mirrored view reaches from its origin the other way.
    if (scaleX < 0.0f) {
        // A view 200 wide at scale -1 with its origin at 300 covers 100 to 300, so the origin
        // becomes 100. This has to use the negative scale, before the sign is turned.
        origin.x += viewSize_.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        origin.y += viewSize_.height * scaleY;
        scaleY = -scaleY;
    }
    return {origin, engine::Size(viewSize_.width * scaleX, viewSize_.height * scaleY)};
}

bool QelPuzzleScrollView::hasVisibleParents() const {
    return QelPuzzleTouchManager::hasVisibleParents(this);
}

// --- touch ---------------------------------------------------------------------------------------

void QelPuzzleScrollView::setTouchEnabled(bool enabled) {
    engine::EventDispatcher* dispatcher = getEventDispatcher();
    // Old listeners go first, so enabling twice does not deliver an event twice. Testing one
    // pointer is enough because the two listeners are created and removed together.
    if (touchListener_ != nullptr) {
        dispatcher->removeListener(touchListener_);
        dispatcher->removeListener(mouseListener_);
        touchListener_ = nullptr;
        mouseListener_ = nullptr;
    }
    if (!enabled) {
        // With the listeners gone, no end event will arrive for fingers still down, so they are
        // dropped here.
        dragging_ = false;
        touchMoved_ = false;
        touches_.clear();
        return;
    }
    touchListener_ = engine::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = keptAlive(&QelPuzzleScrollView::onTouchBegan);
    touchListener_->onTouchMoved = keptAlive(&QelPuzzleScrollView::onTouchMoved);
    touchListener_->onTouchEnded = keptAlive(&QelPuzzleScrollView::onTouchEnded);
    touchListener_->onTouchCancelled = keptAlive(&QelPuzzleScrollView::onTouchCancelled);
    dispatcher->addListener(touchListener_, this);
    mouseListener_ = engine::EventListenerMouse::create();
    mouseListener_->onMouseScroll = keptAlive(&QelPuzzleScrollView::onMouseScroll);
    dispatcher->addListener(mouseListener_, this);
}

bool QelPuzzleScrollView::onTouchBegan(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible() || !hasVisibleParents()) {
        return false;
    }
    // A third finger, or a new one while a drag is under way, is not ours.
    if (touches_.size() > 2 || touchMoved_ || !getViewRect().containsPoint(touch->getLocation())) {
        return false;
    }
    // A finger already in the list is not added again, since the branches below choose by the
    // number of entries.
    if (!isHeld(touch)) {
        touches_.emplace_back(touch);
    }
    if (touches_.size() == 2) {
        touchPoint_ = (heldTouchIn(*this, 0) + heldTouchIn(*this, 1)) * 0.5f;
        // Measured in the container's space, as onTouchMoved does later; the two lengths are
        // comparable just because they share that space.
        touchLength_ = heldTouchIn(*container_, 0).distance(heldTouchIn(*container_, 1));
        // Clearing the flag sends the coming moves to the zoom branch of onTouchMoved.
        dragging_ = false;
    } else if (touches_.size() == 1) {
        touchPoint_ = convertToNodeSpace(touch->getLocation());
        touchMoved_ = false;
        // This also stops a coast under way: deaccelerateScrolling finds the flag set at its next
        // frame and unschedules itself.
        dragging_ = true;
        scrollDistance_ = engine::Vec2::ZERO;
        // Zero means that no pinch is going on, which setZoomScale uses to choose its centre.
        touchLength_ = 0.0f;
    }
    return true;
}

void QelPuzzleScrollView::onTouchMoved(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible() || !isHeld(touch)) {
        return;
    }
    if (touches_.size() == 2 && !dragging_) {
        if (touchLength_ != 0.0f) {
            // The container's own scale is divided out of this length, so the ratio is the
            // correction still needed. Fingers 100 apart at scale 1 that spread to 150 give a
            // scale of 1.5; measured again they are 100 apart, and the scale stays.
            const float length = heldTouchIn(*container_, 0).distance(heldTouchIn(*container_, 1));
            setZoomScale(getZoomScale() * length / touchLength_);
        }
        return;
    }
    // When a pinch loses one finger, the other does not take up dragging, because dragging_ is
    // still false.
    if (touches_.size() != 1 || !dragging_) {
        return;
    }
    const QelPuzzleScrollPhysics::Axes scrollAxes = axes();
    const engine::Vec2 newPoint = convertToNodeSpace(touch->getLocation());
    engine::Vec2 move = newPoint - touchPoint_;
    // Taken before damping, so the threshold measures what the finger really did, even with the
    // content past its end.
    const float distance = QelPuzzleScrollPhysics::thresholdDistance(move, scrollAxes);
    move = QelPuzzleScrollPhysics::rubberBand(move, container_->getPosition(), minContainerOffset(),
                                              maxContainerOffset(), scrollAxes);
    if (!touchMoved_) {
        const engine::Director* director = engine::Director::getInstance();
        const float inches = QelPuzzleScrollPhysics::toInches(distance, director->getScaleX(), director->getScaleY(),
                                                              engine::Application::getInstance().getScreenDpi());
        if (!QelPuzzleScrollPhysics::passesStartThreshold(inches)) {
            // touchPoint_ stays where the finger landed, so small moves add up until they pass the
            // threshold together.
            return;
        }
        if (delegate_ != nullptr) {
            delegate_->QelPuzzleScrollViewDidStartScroll(this);
        }
        // The travel used up by the threshold is discarded, so the content does not jump; it
        // follows from the finger's present position.
        move = engine::Vec2::ZERO;
    }
    touchPoint_ = newPoint;
    touchMoved_ = true;
    if (!scrollAxes.horizontal) {
        move.x = 0.0f;
    }
    if (!scrollAxes.vertical) {
        move.y = 0.0f;
    }
    // The last value stored before the finger lifts is the starting speed of the coast, already
    // damped and limited to the scrolling axes.
    scrollDistance_ = move;
    setContentOffset(container_->getPosition() + move);
}

void QelPuzzleScrollView::onTouchEnded(engine::Touch* touch, engine::Event* /*event*/) {
    if (!isVisible()) {
        return;
    }
    if (touchMoved_ && delegate_ != nullptr) {
        delegate_->QelPuzzleScrollViewDidTouchEnd(this);
    }
    if (isHeld(touch)) {
        // Just the last finger of a real scroll starts a coast. A tap or one finger leaving a
        // pinch reports an intermediate stop instead.
        if (touches_.size() == 1 && touchMoved_) {
            schedule(keptAlive(&QelPuzzleScrollView::deaccelerateScrolling), kDecelerationKey);
        } else {
            notifyStopped(true);
        }
        // Removed after the test above, which counts this finger.
        forget(touch);
    }
    if (touches_.empty()) {
        // Must be cleared before the coast's first frame, which would otherwise take the flag for
        // a new finger and stop at once.
        dragging_ = false;
        touchMoved_ = false;
    }
}

void QelPuzzleScrollView::onTouchCancelled(engine::Touch* touch, engine::Event* /*event*/) {
    // Unlike a lift, a cancelled finger starts no coast and sends the delegate no notice.
    forget(touch);
    if (touches_.empty()) {
        dragging_ = false;
        touchMoved_ = false;
    }
}

void QelPuzzleScrollView::onMouseScroll(engine::EventMouse* event) {
    // A held finger owns the content; blocked input (the game paused) covers screens coming and going.
    if (!isVisible() || !hasVisibleParents() || !touches_.empty() || !axes().vertical ||
        QelPuzzleInputGate::current().isInputBlocked() || !getViewRect().containsPoint(event->getLocation())) {
        return;
    }
    // Comes before the position is read: a coast or animation left running would go on to move the
    // content away from the wheel's result.
    stopScrolling();
    const engine::Vec2 turned = container_->getPosition() + engine::Vec2(0.0f, event->getScrollY() * kWheelNotchPoints);
    // Clamped even when the view bounces, so the wheel does not move the content past its ends.
    setContentOffset(QelPuzzleScrollPhysics::clampToBounds(turned, minContainerOffset(), maxContainerOffset(), axes()));
    // The event is consumed even if the content was at its end already and did not move.
    event->stopPropagation();
}

void QelPuzzleScrollView::stopScrolling() {
    unschedule(kDecelerationKey);
    stopAnimatedContentOffset();
}

bool QelPuzzleScrollView::isHeld(const engine::Touch* touch) const {
    return std::find(touches_.begin(), touches_.end(), touch) != touches_.end();
}

void QelPuzzleScrollView::forget(const engine::Touch* touch) {
    // A finger that is not held is ignored, so onTouchCancelled can call this without asking
    // first.
    const auto held = std::find(touches_.begin(), touches_.end(), touch);
    if (held != touches_.end()) {
        touches_.erase(held);
    }
}

engine::Vec2 QelPuzzleScrollView::heldTouchIn(const engine::Node& space, std::size_t index) const {
    // The index is not checked; callers compare the number of held fingers first.
    return space.convertToNodeSpace(touches_[index]->getLocation());
}

// --- frame work ----------------------------------------------------------------------------------

void QelPuzzleScrollView::deaccelerateScrolling(float /*dt*/) {
    if (dragging_) {
        unschedule(kDecelerationKey);
        notifyStopped(false);
        return;
    }
    // A bouncing view may coast into the stored region beyond the ends, while any other stops at
    // the ends themselves.
    const engine::Vec2 lower = bounceable_ ? minInset_ : minContainerOffset();
    const engine::Vec2 upper = bounceable_ ? maxInset_ : maxContainerOffset();
    const QelPuzzleScrollPhysics::DecelerationStep step =
        QelPuzzleScrollPhysics::decelerate(container_->getPosition(), scrollDistance_, lower, upper, axes());
    scrollDistance_ = step.velocity;
    setContentOffset(step.position);
    if (step.finished) {
        unschedule(kDecelerationKey);
        // In a view 200 wide over content 500 wide, offsets run from -300 to 0 and the bounce
        // region from -340 to 40. A coast at 30 moving by 15 lands on 45, ends there and is
        // animated back to 0.
        relocateContainer(true);
        notifyStopped(false);
    }
}

void QelPuzzleScrollView::relocateContainer(bool animated) {
    const engine::Vec2 current = container_->getPosition();
    const engine::Vec2 clamped =
        QelPuzzleScrollPhysics::clampToBounds(current, minContainerOffset(), maxContainerOffset(), axes());
    // Content already in range starts no animation and sends no extra notices.
    if (clamped != current) {
        setContentOffset(clamped, animated);
    }
}

void QelPuzzleScrollView::pause(engine::Ref* /*sender*/) {
    container_->pause();
    // The loop covers the container's direct children; it does not descend any further itself.
    for (engine::Node* child : container_->getChildren()) {
        child->pause();
    }
}

void QelPuzzleScrollView::resume(engine::Ref* /*sender*/) {
    for (engine::Node* child : container_->getChildren()) {
        child->resume();
    }
    container_->resume();
}

// --- children ------------------------------------------------------------------------------------

void QelPuzzleScrollView::addChild(engine::Node* child) {
    // A null child is given order 0 here because asking it for its own would dereference it.
    addChild(child, child != nullptr ? child->getLocalZOrder() : 0);
}

void QelPuzzleScrollView::addChild(engine::Node* child, int localZOrder) {
    // The container is the one node attached to the view itself. Others are passed on to it, which
    // is what makes them scroll and zoom; the overloads with a tag or name and removeChild follow
    // the same split.
    if (child == container_.get()) {
        engine::Layer::addChild(child, localZOrder);
    } else {
        container_->addChild(child, localZOrder);
    }
}

void QelPuzzleScrollView::addChild(engine::Node* child, int localZOrder, int tag) {
    if (child == container_.get()) {
        engine::Layer::addChild(child, localZOrder, tag);
    } else {
        container_->addChild(child, localZOrder, tag);
    }
}

void QelPuzzleScrollView::addChild(engine::Node* child, int localZOrder, const std::string& name) {
    if (child == container_.get()) {
        engine::Layer::addChild(child, localZOrder, name);
    } else {
        container_->addChild(child, localZOrder, name);
    }
}

void QelPuzzleScrollView::removeChild(engine::Node* child, bool cleanup) {
    if (child == container_.get()) {
        engine::Layer::removeChild(child, cleanup);
    } else {
        container_->removeChild(child, cleanup);
    }
}

void QelPuzzleScrollView::removeAllChildrenWithCleanup(bool cleanup) {
    container_->removeAllChildrenWithCleanup(cleanup);
    // The container leaves the view as well, after its children, while container_ goes on pointing
    // at it. setContainer relies on this to make room for the new one.
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}

// --- drawing -------------------------------------------------------------------------------------

void QelPuzzleScrollView::visit(engine::CommandList& commands, const engine::AffineTransform& parentToWorld) {
    if (!isVisible()) {
        return;
    }
    // Kept in a local so that push and pop still match if the setting changes while the children
    // are visited.
    const bool clipping = clippingToBounds_;
    if (clipping) {
        beforeDraw(commands);
    }
    engine::Layer::visit(commands, parentToWorld);
    if (clipping) {
        afterDraw(commands);
    }
}

void QelPuzzleScrollView::beforeDraw(engine::CommandList& commands) {
    const engine::Rect frame = getViewRect();
    const auto outer = commands.currentScissor();
    if (!outer) {
        commands.pushScissor(frame);
        return;
    }
    // A view that does not meet the outer clip leaves it unchanged; the push keeps the pop balanced.
    commands.pushScissor(frame.intersectsRect(*outer) ? frame.intersection(*outer) : *outer);
}

void QelPuzzleScrollView::afterDraw(engine::CommandList& commands) {
    // The pop restores the outer clip when there was one and ends clipping otherwise.
    commands.popScissor();
}

// --- notifications -------------------------------------------------------------------------------

void QelPuzzleScrollView::notifyScroll() {
    if (delegate_ != nullptr) {
        delegate_->QelPuzzleScrollViewDidScroll(this);
    }
}

void QelPuzzleScrollView::notifyStopped(bool intermediate) {
    // `intermediate` is true during the frames of an animated scroll and when a finger lifts
    // without starting a coast; the other reports pass false.
    if (delegate_ != nullptr) {
        delegate_->QelPuzzleScrollViewDidScrollStopped(intermediate, this);
    }
}
