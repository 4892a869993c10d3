// A clipped window over a larger content node that one finger drags, with inertia and spring-back;
// the mouse wheel scrolls it on the desktop.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/actions/ActionTweenDelegate.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Layer.h"
#include "src/base/QelPuzzleViewSizeProvider.h"
#include "src/ui/QelPuzzleScrollPhysics.h"

namespace engine {
class Action;
class Event;
class EventListenerMouse;
class EventListenerTouchOneByOne;
class EventMouse;
class Touch;
}  // namespace engine

class QelPuzzleScrollViewDelegate;

// The view shows `viewSize` of its container (the scrolled content, its one direct child); every other
// child added to the view goes into the container. A drag starts once the finger has moved
// QelPuzzleScrollPhysics::kStartThresholdInches (measured with the application's screen DPI and the
// director's pixels per point); the first movement past it only starts the drag. Beyond the content's
// ends the content follows the finger at 0.35 of its speed; after release it keeps the last per-frame
// movement, slowing by 0.95 a frame, and springs back into range over 0.15 s.
//
// Unlike the other touchable objects the view ignores the single-touch guard: a finger that lands on
// a button inside it is seen by both, and the delegate switches the buttons off once a drag starts.
// The view's listener does not swallow. Pinching is wired but the scale limits pin it to 1.0.
//
// The mouse wheel moves a vertically scrolling view's content kWheelNotchPoints a notch; a turn that
// scrolls down (positive, see engine::EventMouse) moves the content up, as a finger pushing it up
// would. The content stops at its ends without bouncing, and the delegate hears the move as a
// direct offset (DidScroll, DidScrollStopped(false)). Turns are heard while touch is enabled (the
// menus switch it off for popups and the side menu), the pointer is inside getViewRect(), the view
// and its ancestors are visible, no finger is held and the game is not paused; a turn taken is not
// passed on to listeners behind.
//
// Drawing: while clippingToBounds is on, the children are drawn inside getViewRect() (intersected
// with a clip already in force). Main thread only; the deceleration and animated scrolls run on the
// frame loop.
class QelPuzzleScrollView : public engine::Layer,
                            public engine::ActionTweenDelegate,
                            public QelPuzzleViewSizeProvider {
public:
    enum Direction { DIRECTION_HORIZONTAL = 0, DIRECTION_VERTICAL = 1, DIRECTION_BOTH = 2 };

    static constexpr float kDefaultAnimationDuration = 0.15f;
    static constexpr std::size_t kMaxTouches = 15;
    // Content movement for one wheel notch, in design points: about three lines of text, the usual
    // step of desktop lists.
    static constexpr float kWheelNotchPoints = 60.0f;
    static constexpr const char* kDecelerationKey = "deaccelerateScrolling";
    static constexpr const char* kAnimatedScrollKey = "performedAnimatedScroll";
    static constexpr const char* kZoomTweenKey = "zoomScale";

    // Autoreleased. Without a container the view makes its own layer, placed by its bottom-left
    // corner; a given container is taken as it is.
    static QelPuzzleScrollView* create(const engine::Size& viewSize, engine::Node* container = nullptr);
    // A 200 × 200 view with its own container.
    static QelPuzzleScrollView* create();
    ~QelPuzzleScrollView() override;

    // --- geometry and content ---------------------------------------------------------------------
    // Also the view node's own content size.
    void setViewSize(const engine::Size& size);
    engine::Size getViewSize() const override { return viewSize_; }
    // Ignored for null. Empties the view (with cleanup) and takes `container`, placed by its
    // bottom-left corner (anchor (0, 0), anchor considered).
    void setContainer(engine::Node* container);
    engine::Node* getContainer() const { return container_.get(); }
    // The container's content size (the view's own size is getViewSize()).
    const engine::Size& getContentSize() const;
    // Sets the container's content size and recomputes the bounce region.
    void setContentSize(const engine::Size& size) override;
    // The container's position and scale.
    engine::Vec2 getContentOffset() const;
    float getZoomScale() const;
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    void setClippingToBounds(bool clipping) { clippingToBounds_ = clipping; }
    bool isClippingToBounds() const { return clippingToBounds_; }
    void setDelegate(QelPuzzleScrollViewDelegate* delegate) { delegate_ = delegate; }
    QelPuzzleScrollViewDelegate* getDelegate() const { return delegate_; }

    engine::Vec2 minContainerOffset() const;
    engine::Vec2 maxContainerOffset() const;
    const engine::Vec2& getMinInset() const { return minInset_; }
    const engine::Vec2& getMaxInset() const { return maxInset_; }
    void updateInset();

    // --- scrolling and zoom -----------------------------------------------------------------------
    // Animated: a kDefaultAnimationDuration move. Direct: clamped into range unless bounceable, then
    // the delegate hears DidScroll and DidScrollStopped(false).
    void setContentOffset(const engine::Vec2& offset, bool animated = false);
    // Replaces a running animated scroll; the delegate hears DidScroll and DidScrollStopped(true)
    // each frame and DidScroll and DidScrollStopped(false) at the end.
    void setContentOffsetInDuration(const engine::Vec2& offset, float seconds);
    void stopAnimatedContentOffset();
    // Stops coasting after a flick and any animated scroll: the content stays where it is.
    void stopScrolling();
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float seconds);
    void updateTweenAction(float value, const std::string& key) override;

    // --- queries --------------------------------------------------------------------------------
    // Whether the node's bounding box meets the part of the container the view shows.
    bool isNodeVisible(engine::Node* node) const;
    // The window in world space (negative scales made positive).
    engine::Rect getViewRect() const;
    bool hasVisibleParents() const;
    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    const engine::Vec2& getScrollDistance() const { return scrollDistance_; }
    std::size_t getHeldTouchCount() const { return touches_.size(); }

    // --- touch ----------------------------------------------------------------------------------
    // Enabling replaces the touch and wheel listeners; disabling forgets every held finger and any drag.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchListener_ != nullptr; }
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    void onTouchMoved(engine::Touch* touch, engine::Event* event);
    void onTouchEnded(engine::Touch* touch, engine::Event* event);
    void onTouchCancelled(engine::Touch* touch, engine::Event* event);
    // Stops any coasting or animated scroll and moves the content by the turn (see above).
    void onMouseScroll(engine::EventMouse* event);

    // --- frame work -------------------------------------------------------------------------------
    void deaccelerateScrolling(float dt);
    // Brings the container back into range on the scrolling axes when it is out.
    void relocateContainer(bool animated);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll(engine::Node* node);

    // Pauses / resumes the container and each of its children.
    using engine::Layer::pause;
    using engine::Layer::resume;
    void pause(engine::Ref* sender);
    void resume(engine::Ref* sender);

    // --- children: everything but the container goes into the container --------------------------
    void addChild(engine::Node* child) override;
    void addChild(engine::Node* child, int localZOrder) override;
    void addChild(engine::Node* child, int localZOrder, int tag) override;
    void addChild(engine::Node* child, int localZOrder, const std::string& name) override;
    void removeChild(engine::Node* child, bool cleanup = true) override;
    // Empties the container, then the view (the container goes too).
    void removeAllChildrenWithCleanup(bool cleanup) override;

    void visit(engine::CommandList& commands, const engine::AffineTransform& parentToWorld) override;

protected:
    QelPuzzleScrollView() = default;
    bool initWithViewSize(const engine::Size& viewSize, engine::Node* container);

private:
    // A callable for the frame loop or the dispatcher that keeps the view alive while `member` runs:
    // a delegate may remove the view from inside a notification.
    template <class Result, class... Args>
    auto keptAlive(Result (QelPuzzleScrollView::*member)(Args...)) {
        return [this, member](Args... args) -> Result {
            const engine::RefPtr<QelPuzzleScrollView> keep(this);
            return (this->*member)(args...);
        };
    }
    QelPuzzleScrollPhysics::Geometry geometry() const;
    QelPuzzleScrollPhysics::Axes axes() const;
    bool isHeld(const engine::Touch* touch) const;
    void forget(const engine::Touch* touch);
    // The first two held fingers in `space`'s coordinates.
    engine::Vec2 heldTouchIn(const engine::Node& space, std::size_t index) const;
    void beforeDraw(engine::CommandList& commands);
    void afterDraw(engine::CommandList& commands);
    void notifyScroll();
    void notifyStopped(bool intermediate);

    QelPuzzleScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = DIRECTION_BOTH;
    bool dragging_ = false;
    // Retained as well as parented, so the view never points at a freed container after it was
    // emptied.
    engine::RefPtr<engine::Node> container_;
    bool touchMoved_ = false;
    engine::Vec2 maxInset_;
    engine::Vec2 minInset_;
    bool bounceable_ = true;
    bool clippingToBounds_ = true;
    engine::Vec2 scrollDistance_;
    engine::Vec2 touchPoint_;
    float touchLength_ = 0.0f;
    std::vector<engine::RefPtr<engine::Touch>> touches_;
    engine::Size viewSize_;
    float minScale_ = 1.0f;
    float maxScale_ = 1.0f;
    engine::EventListenerTouchOneByOne* touchListener_ = nullptr;
    engine::EventListenerMouse* mouseListener_ = nullptr;
    engine::RefPtr<engine::Action> animatedScrollAction_;
};
