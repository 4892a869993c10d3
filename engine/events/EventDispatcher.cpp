// Listener registry and dispatch over snapshots, with per-finger claims.
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <utility>

#include "engine/base/Log.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventKeyboard.h"
#include "engine/events/EventMouse.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerMouse.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"

namespace engine {

// Keeps the listener registry and delivers touches, wheel turns, keys and custom events to it.
// entries_ owns each Entry, while byType_, byOwner_ and the claimants of a touch hold raw pointers
// to it, so they must change together. Dispatch loops walk a sorted copy, which lets callbacks add
// and remove listeners; a removed entry is flagged and, during a dispatch, parked in retired_
// until the outermost DispatchScope closes. A finger is offered to listeners when it begins, and
// its later phases go just to those that claimed it.
class EventDispatcher::DispatchScope {
public:
    explicit DispatchScope(EventDispatcher& dispatcher) : dispatcher_(dispatcher) { ++dispatcher_.dispatchDepth_; }
    ~DispatchScope() {
        // Scopes nest when a callback dispatches another event. Only the outermost one may free
        // entries, because the loops further out still hold raw pointers to them.
        if (--dispatcher_.dispatchDepth_ == 0) {
            // Freed after the registry is consistent again: a dying listener may release a node
            // whose destructor comes back here to remove its own listeners.
            std::vector<std::unique_ptr<Entry>> dying = std::move(dispatcher_.retired_);
            dispatcher_.retired_.clear();
        }
    }
    DispatchScope(const DispatchScope&) = delete;
    DispatchScope& operator=(const DispatchScope&) = delete;

private:
    EventDispatcher& dispatcher_;
};

namespace {

// One hidden ancestor is enough to hide the node, so the walk goes up to the root.
bool isVisibleInTree(const Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace

EventDispatcher::EventDispatcher() = default;

EventDispatcher::~EventDispatcher() {
    // Clears the indexes before the entries are freed, so a listener whose destruction calls back
    // into the dispatcher still finds its members intact.
    removeAllListeners();
}

void EventDispatcher::addListener(EventListener* listener, Node* owner) {
    if (listener == nullptr || owner == nullptr) {
        Log::write("EventDispatcher: addListener needs a listener and a node");
        return;
    }
    // The 0 is a filler: node-bound listeners are ranked by their owner's draw order, not by
    // priority.
    insert(listener, owner, 0);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    if (listener == nullptr) {
        Log::write("EventDispatcher: addListenerWithFixedPriority without a listener");
        return;
    }
    if (priority == 0) {
        Log::write("EventDispatcher: fixed priority 0 is reserved for node listeners, using 1");
        priority = 1;
    }
    insert(listener, nullptr, priority);
}

// Priority 1 puts these callbacks in the last band of inAskingOrder(), after the node-bound
// listeners. The returned pointer can be passed to removeListener().
EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             std::function<void(EventCustom*)> callback) {
    EventListenerCustom* listener = EventListenerCustom::create(eventName, std::move(callback));
    addListenerWithFixedPriority(listener, 1);
    return listener;
}

void EventDispatcher::insert(EventListener* listener, Node* owner, int fixedPriority) {
    // A listener has at most one entry. Adding it again is ignored even with another owner or
    // priority, so the first registration stands.
    if (entries_.contains(listener)) {
        Log::write("EventDispatcher: listener added twice, ignored");
        return;
    }
    auto entry = std::make_unique<Entry>();
    entry->listener = listener;
    entry->owner = owner;
    entry->fixedPriority = fixedPriority;
    entry->arrival = nextArrival_++;
    // Listeners of a node that is not running yet start paused and stay so until
    // resumeListenersFor() is called for it. Fixed-priority listeners have no owner and are not
    // paused this way.
    entry->paused = owner != nullptr && !owner->isRunning();
    // Taken before ownership moves into the map. The Entry itself stays at its address however the
    // map is rearranged, so the other indexes can keep this pointer.
    Entry* raw = entry.get();
    entries_.emplace(listener, std::move(entry));
    byType_[typeIndex(listener->getType())].push_back(raw);
    if (owner != nullptr) {
        byOwner_[owner].push_back(raw);
    }
}

// Takes the entry out of every index and hands ownership to the caller, who must pass it to
// retire() because a running dispatch may still hold its address. Returns null for an unregistered
// listener, so removing one twice does nothing the second time.
std::unique_ptr<EventDispatcher::Entry> EventDispatcher::unlink(const EventListener* listener) {
    const auto found = entries_.find(listener);
    if (found == entries_.end()) {
        return nullptr;
    }
    // Ownership leaves the map before the erase, which keeps the entry and its listener alive for
    // the lookups below.
    std::unique_ptr<Entry> entry = std::move(found->second);
    entries_.erase(found);
    // Copies made by running dispatches may still contain this entry; isAvailable() sees the flag
    // and skips it.
    entry->removed = true;
    std::erase(byType_[typeIndex(listener->getType())], entry.get());
    if (entry->owner != nullptr) {
        const auto owned = byOwner_.find(entry->owner);
        if (owned != byOwner_.end()) {
            std::erase(owned->second, entry.get());
            // An owner without listeners keeps no key, so the map does not gather pointers to
            // nodes that are gone.
            if (owned->second.empty()) {
                byOwner_.erase(owned);
            }
        }
    }
    // Claims go too, so later phases of a finger that is down no longer reach this listener.
    for (auto& [id, active] : touches_) {
        std::erase(active.claimants, entry.get());
    }
    return entry;
}

// Unlinks the whole batch before any entry can be freed. Destroying a listener may re-enter the
// dispatcher, which must not find the removal half done.
void EventDispatcher::removeListeners(const std::vector<const EventListener*>& listeners) {
    std::vector<std::unique_ptr<Entry>> removed;
    for (const EventListener* listener : listeners) {
        if (auto entry = unlink(listener)) {
            removed.push_back(std::move(entry));
        }
    }
    retire(std::move(removed));
}

void EventDispatcher::retire(std::vector<std::unique_ptr<Entry>> entries) {
    // While a dispatch runs, the entries move to retired_ so that pointers in its loops stay
    // valid.
    if (dispatchDepth_ > 0) {
        std::move(entries.begin(), entries.end(), std::back_inserter(retired_));
    }
    // Otherwise `entries` dies here, after the registry is consistent (see DispatchScope).
}

void EventDispatcher::removeListener(EventListener* listener) {
    removeListeners({listener});
}

void EventDispatcher::removeListenersFor(const Node* owner) {
    const auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    // Copied first because unlink() erases from the owner's list and, with the last entry, erases
    // the list itself, which would break a loop over it.
    std::vector<const EventListener*> listeners;
    for (const Entry* entry : owned->second) {
        listeners.push_back(entry->listener.get());
    }
    removeListeners(listeners);
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    std::vector<const EventListener*> listeners;
    for (const Entry* entry : customListenersNamed(eventName)) {
        listeners.push_back(entry->listener.get());
    }
    removeListeners(listeners);
}

void EventDispatcher::removeAllListeners() {
    std::vector<std::unique_ptr<Entry>> removed;
    for (auto& [listener, entry] : entries_) {
        // Flagged first, so a dispatch that is running now calls none of the remaining listeners
        // in its copy.
        entry->removed = true;
        removed.push_back(std::move(entry));
    }
    entries_.clear();
    for (auto& list : byType_) {
        list.clear();
    }
    byOwner_.clear();
    // Fingers that are down are forgotten without a Cancelled callback, since no listener is left
    // to receive one.
    touches_.clear();
    retire(std::move(removed));
}

void EventDispatcher::setPausedFor(const Node* owner, bool paused) {
    const auto owned = byOwner_.find(owner);
    if (owned == byOwner_.end()) {
        return;
    }
    // The flag is read right before each call, so pausing from inside a callback already affects
    // the listeners still waiting for the same event.
    for (Entry* entry : owned->second) {
        entry->paused = paused;
    }
}

void EventDispatcher::pauseListenersFor(const Node* owner) {
    setPausedFor(owner, true);
}

void EventDispatcher::resumeListenersFor(const Node* owner) {
    setPausedFor(owner, false);
}

bool EventDispatcher::isRegistered(const EventListener* listener) const {
    return entries_.contains(listener);
}

std::size_t EventDispatcher::getListenerCountFor(const Node* owner) const {
    const auto owned = byOwner_.find(owner);
    return owned == byOwner_.end() ? 0 : owned->second.size();
}

// Asked just before each call, not when the order is built, because an earlier callback may have
// removed, paused, disabled or hidden a listener in the meantime. Visibility is required for new
// touches and the wheel; keys, custom events and later phases of a claimed touch also reach
// listeners whose owner is hidden.
bool EventDispatcher::isAvailable(const Entry& entry, bool needsVisibleOwner) const {
    if (entry.removed || entry.paused || !entry.listener->isEnabled()) {
        return false;
    }
    return !needsVisibleOwner || entry.owner == nullptr || isVisibleInTree(entry.owner);
}

std::vector<EventDispatcher::Entry*> EventDispatcher::customListenersNamed(const std::string& eventName) const {
    std::vector<Entry*> named;
    for (Entry* entry : byType_[typeIndex(EventListener::Type::Custom)]) {
        // The cast relies on insert() filing each listener under its own type, so this list holds
        // custom listeners only.
        if (static_cast<const EventListenerCustom*>(entry->listener.get())->getEventName() == eventName) {
            named.push_back(entry);
        }
    }
    return named;
}

// Takes the list by value, so the result is a snapshot that registry changes cannot disturb. Band
// 0 holds negative fixed priorities, band 1 node-bound listeners and band 2 positive priorities.
// Nodes with a higher draw order come first, so what is painted on top is asked first; fixed
// listeners go from low to high priority, and arrival settles ties. For example: priority -5, a
// node drawn 7th, a node drawn 3rd, priority 1, priority 4.
std::vector<EventDispatcher::Entry*> EventDispatcher::inAskingOrder(std::vector<Entry*> ordered) const {
    const bool anyNodeBound =
        std::any_of(ordered.begin(), ordered.end(), [](const Entry* entry) { return entry->owner != nullptr; });
    if (anyNodeBound) {
        // Painting order of what is on the stage now, even if nodes were added since the last frame.
        Director::getInstance()->updateDrawOrder();
    }
    const auto band = [](const Entry* entry) { return entry->owner != nullptr ? 1 : (entry->fixedPriority < 0 ? 0 : 2); };
    std::stable_sort(ordered.begin(), ordered.end(), [&](const Entry* a, const Entry* b) {
        if (band(a) != band(b)) {
            return band(a) < band(b);
        }
        if (a->owner != nullptr) {
            if (a->owner->getDrawOrder() != b->owner->getDrawOrder()) {
                return a->owner->getDrawOrder() > b->owner->getDrawOrder();
            }
        } else if (a->fixedPriority != b->fixedPriority) {
            return a->fixedPriority < b->fixedPriority;
        }
        return a->arrival < b->arrival;
    });
    return ordered;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& framePixel) {
    if (!enabled_) {
        return;
    }
    const Vec2 location = Director::getInstance()->framePixelToWorld(framePixel);
    DispatchScope scope(*this);
    if (phase == TouchPhase::Began) {
        if (touches_.contains(id)) {
            // A second Began for a finger that is still down first cancels the old touch at its
            // last location, so its claimants see the gesture end before the new one starts.
            continueTouch(TouchPhase::Cancelled, id, touches_.at(id).touch->getLocation());
        }
        beginTouch(id, location);
    } else {
        continueTouch(phase, id, location);
    }
}

void EventDispatcher::beginTouch(int id, const Vec2& location) {
    auto* created = new Touch(id, location);
    const RefPtr<Touch> touch(created);
    // Gives up the reference held since `new`, leaving the RefPtrs as the touch's holders.
    created->release();
    // Registered before anyone is asked, so a callback that cancels or restarts this finger acts
    // on this record and the loop below can notice it.
    touches_[id] = ActiveTouch{touch, {}};

    EventTouch event(TouchPhase::Began);
    for (Entry* entry : inAskingOrder(byType_[typeIndex(EventListener::Type::TouchOneByOne)])) {
        const auto active = touches_.find(id);
        // Comparing the touch as well as the id tells this finger from a new one that reuses the
        // id.
        if (active == touches_.end() || active->second.touch != touch) {
            return;  // a callback cancelled or replaced this finger
        }
        if (!isAvailable(*entry, true)) {
            continue;
        }
        auto* listener = static_cast<EventListenerTouchOneByOne*>(entry->listener.get());
        if (!listener->onTouchBegan) {
            continue;
        }
        event.setCurrentTarget(entry->owner);
        const bool claimed = listener->onTouchBegan(touch.get(), &event);
        // Looked up again because the callback may have erased or replaced the record, leaving
        // `active` dangling. A listener that claimed the touch but was removed during its own
        // callback gets no claim.
        const auto after = touches_.find(id);
        if (claimed && !entry->removed && after != touches_.end() && after->second.touch == touch) {
            after->second.claimants.push_back(entry);
        }
        // A claim without swallowing lets listeners further down claim the same finger, so a touch
        // can have several claimants. Swallowing has no effect when the listener did not claim.
        // The listener can still be read here after removing itself, since the dispatch scope
        // keeps its entry alive.
        if ((claimed && listener->isSwallowTouches()) || event.isStopped()) {
            break;
        }
    }
    const auto active = touches_.find(id);
    // A finger nobody claimed is dropped, and continueTouch() then ignores its moves and its end.
    if (active != touches_.end() && active->second.touch == touch && active->second.claimants.empty()) {
        touches_.erase(active);
    }
}

void EventDispatcher::continueTouch(TouchPhase phase, int id, const Vec2& location) {
    const auto active = touches_.find(id);
    if (active == touches_.end()) {
        return;
    }
    // The touch and its claimants are copied because a callback may erase or replace the record;
    // the RefPtr keeps the touch alive until the loop is done.
    const RefPtr<Touch> touch = active->second.touch;
    const std::vector<Entry*> claimants = active->second.claimants;
    if (touch->getLocation() != location) {
        touch->moveTo(location);
    }
    if (phase != TouchPhase::Moved) {
        touches_.erase(active);  // the id is free again for a Began from inside a callback
    }
    EventTouch event(phase);
    for (Entry* entry : claimants) {
        // Owner visibility is not checked, so a claimant whose node was hidden during the gesture
        // still learns how it ends. One that was paused or disabled is skipped, even for Ended and
        // Cancelled.
        if (!isAvailable(*entry, false)) {
            continue;
        }
        const auto* listener = static_cast<const EventListenerTouchOneByOne*>(entry->listener.get());
        const auto& callback = phase == TouchPhase::Moved   ? listener->onTouchMoved
                               : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                            : listener->onTouchCancelled;
        if (callback) {
            event.setCurrentTarget(entry->owner);
            callback(touch.get(), &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

// Does not look at enabled_, so open touches can be closed while dispatching is switched off. The
// list of fingers is copied because continueTouch() erases from touches_; a finger that an earlier
// callback has already ended is passed over there.
void EventDispatcher::cancelAllTouches() {
    DispatchScope scope(*this);
    std::vector<std::pair<int, Vec2>> down;
    for (const auto& [id, active] : touches_) {
        down.emplace_back(id, active.touch->getLocation());
    }
    for (const auto& [id, location] : down) {
        continueTouch(TouchPhase::Cancelled, id, location);
    }
}

void EventDispatcher::dispatchMouseScroll(const Vec2& framePixel, float delta) {
    if (!enabled_) {
        return;
    }
    DispatchScope scope(*this);
    EventMouse event(Director::getInstance()->framePixelToWorld(framePixel), delta);
    for (Entry* entry : inAskingOrder(byType_[typeIndex(EventListener::Type::Mouse)])) {
        // The wheel has no claims: each visible listener in turn gets the event until one stops
        // it, whether or not the pointer is over its node.
        if (!isAvailable(*entry, true)) {
            continue;
        }
        const auto* listener = static_cast<const EventListenerMouse*>(entry->listener.get());
        if (listener->onMouseScroll) {
            event.setCurrentTarget(entry->owner);
            listener->onMouseScroll(&event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (!enabled_) {
        return;
    }
    DispatchScope scope(*this);
    EventKeyboard event(key, pressed);
    for (Entry* entry : inAskingOrder(byType_[typeIndex(EventListener::Type::Keyboard)])) {
        // Keys have no position, so a listener whose owner is hidden is still called unless it is
        // paused or disabled.
        if (!isAvailable(*entry, false)) {
            continue;
        }
        const auto* listener = static_cast<const EventListenerKeyboard*>(entry->listener.get());
        const auto& callback = pressed ? listener->onKeyPressed : listener->onKeyReleased;
        if (callback) {
            event.setCurrentTarget(entry->owner);
            callback(key, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    if (!enabled_) {
        return;
    }
    DispatchScope scope(*this);
    EventCustom event(eventName, userData);
    // The listeners are picked by name before the first callback runs, so one added during this
    // event waits for the next.
    for (Entry* entry : inAskingOrder(customListenersNamed(eventName))) {
        if (!isAvailable(*entry, false)) {
            continue;
        }
        event.setCurrentTarget(entry->owner);
        // Invoked through the entry, which the scope keeps alive even if the callback removes its
        // own listener.
        static_cast<const EventListenerCustom*>(entry->listener.get())->invoke(event);
        if (event.isStopped()) {
            break;
        }
    }
}

}  // namespace engine
