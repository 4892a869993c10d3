// Routes touches, mouse-wheel turns, keys and custom events to registered listeners in priority order.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/Types.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventTouch.h"
#include "engine/events/KeyCode.h"
#include "engine/events/Touch.h"

namespace engine {

class EventCustom;
class EventListenerCustom;
class Node;

// Order in which listeners are asked: fixed priorities below 0 (lowest first), then listeners bound
// to nodes, front-most first (the node drawn last is asked first; two listeners of one node in the
// order they were added), then fixed priorities above 0 (lowest first). Equal fixed priorities go in
// the order they were added.
//
// Who is skipped: disabled listeners and listeners of paused nodes receive nothing. A new touch is
// also not offered to listeners whose node, or one of its ancestors, is invisible; but a finger a
// listener already holds keeps reaching it when its node is hidden, so it can always hear the end of
// what it took. Wheel turns skip invisible nodes in the same way. Keys and custom events reach
// invisible nodes.
//
// Re-entrancy: every dispatch walks a snapshot. A listener removed during a dispatch is not called
// again (its object lives until the dispatch ends); one added during a dispatch first hears the
// next event. Listeners are retained while registered. Main thread only.
class EventDispatcher {
public:
    EventDispatcher();
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // --- registration -------------------------------------------------------------------------
    // Scene-graph priority. The listener starts paused when `owner` is not running (Node resumes it
    // on entering the stage). A null argument or a listener that is already registered is logged
    // and ignored.
    void addListener(EventListener* listener, Node* owner);
    // `priority` must not be 0 (that is the place of node-bound listeners); 0 is logged and taken as 1.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    // A custom-event listener at fixed priority 1; returns it (owned by the dispatcher).
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                std::function<void(EventCustom*)> callback);

    // Unknown listeners are ignored. A removed listener loses the fingers it held, without a cancel.
    void removeListener(EventListener* listener);
    void removeListenersFor(const Node* owner);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllListeners();

    void pauseListenersFor(const Node* owner);
    void resumeListenersFor(const Node* owner);

    bool isRegistered(const EventListener* listener) const;
    std::size_t getListenerCount() const { return entries_.size(); }
    std::size_t getListenerCountFor(const Node* owner) const;

    // Switched off, the dispatcher delivers nothing (registrations are kept).
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // --- input ---------------------------------------------------------------------------------
    // A finger event from a backend, in frame pixels (converted to world with the director). Began
    // offers the finger to listeners until one that swallows claims it; Moved, Ended and Cancelled go
    // to the listeners that claimed it, in the order they claimed it. A Began for a finger id that is
    // still down first cancels the old gesture. Events for fingers that are not down are ignored.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& framePixel);
    // Cancels every finger that is down (the app going to the background, a window losing focus).
    void cancelAllTouches();
    std::size_t getActiveTouchCount() const { return touches_.size(); }

    // A wheel turn of `delta` notches (positive scrolls down the page, see EventMouse) with the
    // pointer at `framePixel` (converted to world with the director). Asked in order until a
    // listener stops its propagation.
    void dispatchMouseScroll(const Vec2& framePixel, float delta);

    void dispatchKey(KeyCode key, bool pressed);
    // `userData` belongs to the caller and is valid during the call only.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);

private:
    struct Entry {
        RefPtr<EventListener> listener;
        Node* owner = nullptr;  // null for fixed priorities
        int fixedPriority = 0;
        std::uint64_t arrival = 0;
        bool paused = false;
        bool removed = false;
    };
    struct ActiveTouch {
        RefPtr<Touch> touch;
        std::vector<Entry*> claimants;
    };
    // Counts nested dispatches; listeners removed inside one are freed when the outermost ends.
    class DispatchScope;

    static std::size_t typeIndex(EventListener::Type type) { return static_cast<std::size_t>(type); }
    void insert(EventListener* listener, Node* owner, int fixedPriority);
    // Unlinks the entry everywhere; returns ownership so the caller decides when it dies.
    std::unique_ptr<Entry> unlink(const EventListener* listener);
    void removeListeners(const std::vector<const EventListener*>& listeners);
    // Frees removed entries now, or when the outermost dispatch ends if one is running.
    void retire(std::vector<std::unique_ptr<Entry>> entries);
    void setPausedFor(const Node* owner, bool paused);
    bool isAvailable(const Entry& entry, bool needsVisibleOwner) const;
    std::vector<Entry*> customListenersNamed(const std::string& eventName) const;
    // Sorts into the asking order described above.
    std::vector<Entry*> inAskingOrder(std::vector<Entry*> entries) const;

    void beginTouch(int id, const Vec2& location);
    void continueTouch(TouchPhase phase, int id, const Vec2& location);

    std::unordered_map<const EventListener*, std::unique_ptr<Entry>> entries_;
    std::array<std::vector<Entry*>, 4> byType_;
    std::unordered_map<const Node*, std::vector<Entry*>> byOwner_;
    std::map<int, ActiveTouch> touches_;
    std::vector<std::unique_ptr<Entry>> retired_;
    int dispatchDepth_ = 0;
    std::uint64_t nextArrival_ = 0;
    bool enabled_ = true;
};

}  // namespace engine
