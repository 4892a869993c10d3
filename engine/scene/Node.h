// The scene-graph node: geometry, children, colour, lifecycle, actions, schedules and drawing.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Action;
class ActionManager;
class CommandList;
class EventDispatcher;
class Scheduler;

// Geometry: the node's space has its origin at the bottom-left of its content (y up). Its
// node-to-parent transform puts the anchor point (a fraction of the content size) at `position`, then
// scales about it and rotates about it (positive degrees turn clockwise on screen). A node that ignores
// its anchor point for positioning puts its bottom-left corner at `position` instead (scale and
// rotation still pivot on the anchor).
//
// Ownership: a parent retains its children; `create()` returns an autoreleased node (one reference in
// the pool). Code that keeps a node outside the tree holds a RefPtr.
//
// Lifecycle: a node is running while it belongs to the running scene. Entering resumes its actions,
// schedules and touch listeners; leaving pauses them. Cleanup (removal with cleanup, or destruction)
// stops them for good and removes its listeners.
class Node : public Ref {
public:
    static constexpr int INVALID_TAG = -1;
    static Node* create();
    ~Node() override;

    // --- geometry -----------------------------------------------------------------------------
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    // The anchor in points: anchor × content size.
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    // The x scale (meaningful as "the" scale when both are equal).
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, positive = clockwise on screen.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    // Content rectangle in the parent's space (axis-aligned bounds when rotated).
    Rect getBoundingBox() const;

    // --- identity and visibility ----------------------------------------------------------------
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }

    // --- colour and opacity ----------------------------------------------------------------------
    // The displayed values are the node's own multiplied by its parent's displayed values when the
    // parent cascades (opacity and colour cascade separately; both are off by default).
    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return opacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColor_; }

    // --- children --------------------------------------------------------------------------------
    // Children are kept in drawing order: ascending local z-order, equal z in order of arrival
    // (a later addChild or reorderChild counts as a later arrival). Adding a node that already has
    // a parent, or adding null, is logged and ignored.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return parent_; }
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // First child (in drawing order) with that tag / name, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(std::string_view name) const;

    // Setting the z it already has changes nothing; another z re-sorts it as a new arrival.
    virtual void setLocalZOrder(int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void reorderChild(Node* child, int localZOrder);

    // Removal with cleanup stops the removed node's actions and schedules and removes its listeners;
    // without cleanup they survive (paused while it is off the running tree). A removed child that
    // nothing else retains is deleted at once, so retain it first (RefPtr) to keep using it.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    virtual void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(std::string_view name, bool cleanup = true);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);

    // --- lifecycle -------------------------------------------------------------------------------
    // Overrides must call the base version.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops actions and schedules and removes listeners of this node and all descendants.
    virtual void cleanup();
    bool isRunning() const { return running_; }

    // Pauses / resumes this node's actions, schedules and touch listeners (not its children's).
    virtual void pause();
    virtual void resume();

    // --- actions ---------------------------------------------------------------------------------
    // Starts `action` on this node and returns it (the action manager retains it). Actions of a node
    // that is not running start paused and run once it enters the running tree.
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- schedules -------------------------------------------------------------------------------
    // Keyed callbacks, one per key and node (scheduling a key again replaces its timing). `interval`
    // 0 = every frame; the callback gets the time since its previous call. `repeat` counts the calls
    // after the first (0 = once); REPEAT_FOREVER repeats until unscheduled; the first call comes
    // after `delay` seconds (or `interval` when delay is 0).
    using ScheduleCallback = std::function<void(float dt)>;
    static constexpr unsigned REPEAT_FOREVER = 0xffffffffu;
    void schedule(ScheduleCallback callback, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, const std::string& key);
    void schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(ScheduleCallback callback, float delay, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;

    // Calls update(dt) every frame; lower priority values run first.
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    virtual void update(float dt);

    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- transforms and conversions -----------------------------------------------------------------
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same relative to the anchor point: convertToNodeSpaceAR gives (0, 0) at the anchor.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;

    // --- drawing ---------------------------------------------------------------------------------
    // Visits an invisible node not at all. Otherwise: children with negative z, then this node's
    // draw, then the other children. Each visited node takes the next painting-order number.
    virtual void visit(CommandList& commands, const AffineTransform& parentToWorld);
    // Emits this node's own commands; `nodeToWorld` maps the node's space to the world. Draws nothing here.
    virtual void draw(CommandList& commands, const AffineTransform& nodeToWorld);
    // Painting order from the last visit (higher = drawn later = in front); 0 before any visit.
    int getDrawOrder() const { return drawOrder_; }

protected:
    Node();
    // Visits the children that come before (z < 0) or after this node's own drawing.
    void visitChildren(CommandList& commands, const AffineTransform& nodeToWorld, bool negativeZ);
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

private:
    void insertChild(Node* child, int localZOrder);
    // Runs the exit callbacks and cleanup of a child that is leaving, then forgets and releases it.
    void detachChild(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    void markTransformDirty() { transformDirty_ = true; }
    // Recomputes the displayed opacity and colour from the parent (or from nothing, when detached).
    void refreshCascades();
    // Colour parents hand down: their displayed value when they cascade, else white / opaque.
    std::uint8_t parentOpacityForChildren() const;
    Color3B parentColorForChildren() const;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1.0f;
    float scaleY_ = 1.0f;
    float rotation_ = 0.0f;
    bool ignoreAnchorPointForPosition_ = false;
    mutable bool transformDirty_ = true;
    mutable AffineTransform transform_;

    int tag_ = INVALID_TAG;
    std::string name_;
    bool visible_ = true;

    std::uint8_t opacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    Node* parent_ = nullptr;
    std::vector<Node*> children_;  // always in drawing order
    int localZOrder_ = 0;

    bool running_ = false;
    // Whether this node's actions, schedules and listeners are held: true off the running tree and
    // after pause(). New actions and schedules start in this state.
    bool paused_ = true;
    int drawOrder_ = 0;
};

}  // namespace engine
