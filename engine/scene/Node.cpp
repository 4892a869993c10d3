// The scene-graph node.
#include "engine/scene/Node.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/CommandList.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Callbacks run by a tree walk may add or remove children: walk a copy and skip those that left.
std::vector<Node*> snapshot(const std::vector<Node*>& children) { return children; }

}  // namespace

// Implements a tree of nodes that own their children through reference counts. Geometry setters
// mark the local transform dirty and it is rebuilt when next read, while displayed colour and
// opacity are pushed down the tree at once when they change. Attaching and detaching children
// drives the enter, exit and cleanup callbacks, which also pause and resume the node's actions,
// schedules and listeners. Those live in managers reached through the director and are looked up
// by node. visit() walks the tree, combining transforms and collecting draw commands.
Node::Node() = default;

Node* Node::create() {
    auto* node = new Node();
    node->autorelease();
    return node;
}

Node::~Node() {
    // Each child loses its parent pointer before the release, because a child that is retained
    // elsewhere lives on and would otherwise point at a destroyed node.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    // The managers refer to nodes by address, so this node's entries have to go before the memory
    // does.
    Director* director = Director::getInstance();
    director->getActionManager()->removeAllActionsFromTarget(this);
    director->getScheduler()->unscheduleAllForTarget(this);
    director->getEventDispatcher()->removeListenersFor(this);
}

// --- geometry ------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    anchorPoint_ = anchor;
    markTransformDirty();
}

// The anchor is a fraction of the content size: (0.5, 0.5) on a 200 by 100 node gives (100, 50).
Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY) {
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    markTransformDirty();
}

void Node::setIgnoreAnchorPointForPosition(bool ignore) {
    ignoreAnchorPointForPosition_ = ignore;
    markTransformDirty();
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(Vec2::ZERO, contentSize_));
}

// Rebuilds the cached matrix only when a setter has marked it dirty, so transform_ and
// transformDirty_ change inside a const method. A point (x, y) maps to (a*x + c*y + tx, b*x + d*y
// + ty).
const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        const double radians = static_cast<double>(rotation_) * std::numbers::pi / 180.0;
        const auto cosine = static_cast<float>(std::cos(radians));
        const auto sine = static_cast<float>(std::sin(radians));
        const Vec2 anchor = getAnchorPointInPoints();
        // Scale, then turn clockwise, about the anchor; then move the anchor to the position (or, when
        // the anchor is ignored, move the bottom-left corner there).
        const Vec2 pivot = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
        // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so (1, 0) turns to (0,
        // -1): clockwise with y up.
        transform_.a = cosine * scaleX_;
        transform_.b = -sine * scaleX_;
        transform_.c = sine * scaleY_;
        transform_.d = cosine * scaleY_;
        // Solved so that the anchor lands on the pivot. An unrotated 100 by 50 node with a centred
        // anchor, scale 2 and position (200, 100) gets tx = 200 - 2 * 50 = 100 and ty = 100 - 2 *
        // 25 = 50.
        transform_.tx = pivot.x - (transform_.a * anchor.x + transform_.c * anchor.y);
        transform_.ty = pivot.y - (transform_.b * anchor.x + transform_.d * anchor.y);
        transformDirty_ = false;
    }
    return transform_;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverse(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform result = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // Each ancestor goes on the left, so a point passes through this node's transform first
        // and the root's last.
        result = ancestor->getNodeToParentTransform().concat(result);
    }
    return result;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// --- visibility and colour -------------------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }

void Node::setOpacity(std::uint8_t opacity) {
    opacity_ = opacity;
    // 255 stands for no parent influence and is also what a parent without cascading passes down.
    updateDisplayedOpacity(parent_ != nullptr ? parent_->parentOpacityForChildren() : 255);
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    updateDisplayedColor(parent_ != nullptr ? parent_->parentColorForChildren() : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacity_ == enabled) {
        return;
    }
    // The flag decides only what the children receive, so this node's own displayed value stays
    // put; the flag has to change first because parentOpacityForChildren() reads it.
    cascadeOpacity_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedOpacity(parentOpacityForChildren());
    }
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColor_ == enabled) {
        return;
    }
    cascadeColor_ = enabled;
    for (Node* child : children_) {
        child->updateDisplayedColor(parentColorForChildren());
    }
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = multiply(opacity_, parentOpacity);
    // Without cascading the walk stops here: the children's values do not depend on this node.
    if (cascadeOpacity_) {
        for (Node* child : children_) {
            child->updateDisplayedOpacity(displayedOpacity_);
        }
    }
}

void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = multiply(color_, parentColor);
    if (cascadeColor_) {
        for (Node* child : children_) {
            child->updateDisplayedColor(displayedColor_);
        }
    }
}

std::uint8_t Node::parentOpacityForChildren() const { return cascadeOpacity_ ? displayedOpacity_ : 255; }

Color3B Node::parentColorForChildren() const { return cascadeColor_ ? displayedColor_ : Color3B::WHITE; }

// Called after parent_ changes, in both directions: attaching takes on the new parent's values and
// detaching goes back to the neutral ones.
void Node::refreshCascades() {
    updateDisplayedOpacity(parent_ != nullptr ? parent_->parentOpacityForChildren() : 255);
    updateDisplayedColor(parent_ != nullptr ? parent_->parentColorForChildren() : Color3B::WHITE);
}

// --- children --------------------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->localZOrder_ : 0); }

void Node::addChild(Node* child, int localZOrder, int tag) {
    addChild(child, localZOrder);
    // Set only if the child is now under this node, so a refused one from another parent keeps its
    // tag. On a running node the child's onEnter() has already run by then and sees the old tag.
    if (child != nullptr && child->parent_ == this) {
        child->setTag(tag);
    }
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    addChild(child, localZOrder);
    if (child != nullptr && child->parent_ == this) {
        child->setName(name);
    }
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = this; n != nullptr; n = n->parent_) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) {
        Log::write("Node::addChild: null child ignored");
        return;
    }
    if (child->parent_ != nullptr) {
        Log::write("Node::addChild: the child already has a parent; ignored");
        return;
    }
    // Walking up from this node finds the child if it is an ancestor or the node itself; accepting
    // it would close a loop and make the upward walks endless.
    if (isAncestorOrSelf(child)) {
        Log::write("Node::addChild: a node cannot become its own descendant; ignored");
        return;
    }
    // The order matters: the child is held, linked, sorted in and given its displayed colours
    // before its enter callbacks run, so those see a complete tree.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    child->refreshCascades();
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
}

void Node::insertChild(Node* child, int localZOrder) {
    child->localZOrder_ = localZOrder;
    // After every child of lower or equal z: equal z keeps order of arrival.
    const auto at = std::upper_bound(children_.begin(), children_.end(), localZOrder,
                                     [](int z, const Node* other) { return z < other->localZOrder_; });
    // With z values -1, 0, 0, 2 a new child of z 0 goes to index 3, just before the 2.
    children_.insert(at, child);
}

Node* Node::getChildByTag(int tag) const {
    const auto it = std::find_if(children_.begin(), children_.end(), [tag](const Node* c) { return c->tag_ == tag; });
    return it != children_.end() ? *it : nullptr;
}

Node* Node::getChildByName(std::string_view name) const {
    const auto it =
        std::find_if(children_.begin(), children_.end(), [name](const Node* c) { return c->name_ == name; });
    return it != children_.end() ? *it : nullptr;
}

void Node::setLocalZOrder(int localZOrder) {
    if (localZOrder == localZOrder_) {
        return;
    }
    // The parent has to move the child, since writing the field alone would break the sorted order
    // that insertChild() and visitChildren() rely on.
    if (parent_ != nullptr) {
        parent_->reorderChild(this, localZOrder);
    } else {
        localZOrder_ = localZOrder;
    }
}

void Node::reorderChild(Node* child, int localZOrder) {
    const auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) {
        Log::write("Node::reorderChild: not a child of this node; ignored");
        return;
    }
    // Only the position changes, so the reference taken by addChild() stays. The child ends up
    // after siblings of the same z.
    children_.erase(it);
    insertChild(child, localZOrder);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) {
        parent_->removeChild(this, cleanup);
    }
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child == nullptr || child->parent_ != this) {
        return;
    }
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByName(std::string_view name, bool cleanup) {
    if (Node* child = getChildByName(name)) {
        detachChild(child, cleanup);
    }
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit callbacks may reshape the tree; keep the child alive and look it up again afterwards.
    child->retain();
    if (running_ && child->running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Cleanup runs while the child is still linked. Without it, actions and schedules stay
    // registered, so the node can be added again later and carry on with them.
    if (cleanup) {
        child->cleanup();
    }
    const auto it = std::find(children_.begin(), children_.end(), child);
    // A callback may already have removed the child, in which case its reference was given back
    // there. Otherwise this releases the one addChild() took.
    if (it != children_.end()) {
        children_.erase(it);
        child->parent_ = nullptr;
        child->refreshCascades();
        child->release();
    }
    child->release();
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this) {
            detachChild(child, cleanup);
        }
    }
}

// --- lifecycle -------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are visited, so that a child added by a callback enters through
    // addChild(); the running_ test below then keeps it from entering twice.
    running_ = true;
    resume();
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this && !child->running_) {
            child->onEnter();
        }
    }
}

void Node::onEnterTransitionDidFinish() {
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this) {
            child->onEnterTransitionDidFinish();
        }
    }
}

void Node::onExitTransitionDidStart() {
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this) {
            child->onExitTransitionDidStart();
        }
    }
}

void Node::onExit() {
    pause();
    // Cleared before the children exit, so a child added to this node during their callbacks is
    // not entered.
    running_ = false;
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this && child->running_) {
            child->onExit();
        }
    }
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    getEventDispatcher()->removeListenersFor(this);
    for (Node* child : snapshot(children_)) {
        if (child->parent_ == this) {
            child->cleanup();
        }
    }
}

void Node::pause() {
    // The flag is kept as well as passed on, because later runAction() and schedule() calls hand
    // it over so that new work starts in the same state. Children are not touched.
    paused_ = true;
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseListenersFor(this);
}

void Node::resume() {
    paused_ = false;
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeListenersFor(this);
}

// --- actions ---------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        Log::write("Node::runAction: null action ignored");
        return nullptr;
    }
    getActionManager()->addAction(action, this, paused_);
    return action;
}

void Node::stopAction(Action* action) {
    if (action != nullptr && action->getTarget() == this) {
        getActionManager()->removeAction(action);
    }
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// --- schedules -------------------------------------------------------------------------------------

void Node::schedule(ScheduleCallback callback, const std::string& key) { schedule(std::move(callback), 0.0f, key); }

void Node::schedule(ScheduleCallback callback, float interval, const std::string& key) {
    schedule(std::move(callback), interval, REPEAT_FOREVER, 0.0f, key);
}

void Node::schedule(ScheduleCallback callback, float interval, unsigned repeat, float delay, const std::string& key) {
    getScheduler()->schedule(std::move(callback), this, interval, repeat, delay, paused_, key);
}

void Node::scheduleOnce(ScheduleCallback callback, float delay, const std::string& key) {
    schedule(std::move(callback), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::scheduleUpdate() { scheduleUpdateWithPriority(0); }

void Node::scheduleUpdateWithPriority(int priority) {
    // The lambda captures the bare pointer, so the registration must not outlive the node; the
    // destructor unschedules everything for this target.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, paused_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float /*dt*/) {}

Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- drawing ---------------------------------------------------------------------------------------

void Node::visit(CommandList& commands, const AffineTransform& parentToWorld) {
    // Skips the whole subtree and leaves drawOrder_ at its previous value.
    if (!visible_) {
        return;
    }
    const AffineTransform nodeToWorld = parentToWorld.concat(getNodeToParentTransform());
    visitChildren(commands, nodeToWorld, true);
    // Taken between the two passes, so the number places this node after its negative-z children
    // and before the rest.
    drawOrder_ = commands.takeDrawOrder();
    draw(commands, nodeToWorld);
    visitChildren(commands, nodeToWorld, false);
}

void Node::visitChildren(CommandList& commands, const AffineTransform& nodeToWorld, bool negativeZ) {
    // Children are sorted by z, so the negative ones form a prefix.
    for (Node* child : children_) {
        // For z values -2, -1, 0, 3 the first pass stops at the 0, and the second skips two and
        // visits 0 and 3. The loop runs over the live list, so draw code must not add, remove or
        // reorder siblings.
        if ((child->localZOrder_ < 0) != negativeZ) {
            if (negativeZ) {
                break;
            }
            continue;
        }
        child->visit(commands, nodeToWorld);
    }
}

void Node::draw(CommandList& /*commands*/, const AffineTransform& /*nodeToWorld*/) {}

}  // namespace engine
