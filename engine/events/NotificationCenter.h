// Named notifications from any poster to every observer of that name.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Ref;

// Observers are identified by (target, name). Targets are never retained or dereferenced: a target
// must remove its observers before it is destroyed. Adding or removing observers from inside a
// callback is safe: a removed observer is not called again, even later in the same post, and an
// observer added during a post first hears the next one. Main thread only.
class NotificationCenter {
public:
    using Callback = std::function<void(Ref* object)>;

    static NotificationCenter& getInstance();

    // With a sender, the observer hears only posts whose object is that sender; without (nullptr),
    // every post of the name. A second registration of the same target and name is ignored (logged).
    void addObserver(const void* target, Callback callback, const std::string& name, Ref* sender = nullptr);
    void removeObserver(const void* target, const std::string& name);
    // Returns how many observers were removed.
    std::size_t removeAllObservers(const void* target);

    // Calls the matching observers in the order they were added.
    void postNotification(const std::string& name, Ref* object = nullptr);

    std::size_t getObserverCount() const;
    // Drops every observer (for tests).
    void reset();

private:
    struct Observer {
        const void* target;
        Callback callback;
        std::string name;
        Ref* sender;
        bool removed = false;
    };

    NotificationCenter() = default;

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
