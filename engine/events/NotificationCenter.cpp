// Observer lists with removal flags, so posting can run over a snapshot.
#include "engine/events/NotificationCenter.h"

#include <algorithm>

#include "engine/base/Log.h"

namespace engine {

// Keeps observers in one list in order of registration and posts over a copy of it. The list holds
// shared pointers, so the copy keeps a removed observer's callback alive while it runs. Removal
// erases the observer from the list and also sets its flag, which a running post checks before
// each call.
NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter instance;
    return instance;
}

void NotificationCenter::addObserver(const void* target, Callback callback, const std::string& name, Ref* sender) {
    const bool present = std::any_of(observers_.begin(), observers_.end(), [&](const auto& observer) {
        return observer->target == target && observer->name == name;
    });
    if (present) {
        Log::format("NotificationCenter: observer already registered for \"%s\"", name.c_str());
        return;
    }
    observers_.push_back(std::make_shared<Observer>(Observer{target, std::move(callback), name, sender}));
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const auto& observer) {
        if (observer->target != target || observer->name != name) {
            return false;
        }
        observer->removed = true;
        return true;
    });
}

std::size_t NotificationCenter::removeAllObservers(const void* target) {
    return std::erase_if(observers_, [&](const auto& observer) {
        if (observer->target != target) {
            return false;
        }
        observer->removed = true;
        return true;
    });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    // Copies the pointers, not the observers, so a flag set during the post is seen here, while
    // additions may reallocate observers_ without disturbing the loop.
    const std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (const auto& observer : snapshot) {
        if (observer->removed || observer->name != name) {
            continue;
        }
        // An observer bound to one sender skips posts with another object and posts with nullptr.
        if (observer->sender != nullptr && observer->sender != object) {
            continue;
        }
        if (observer->callback) {
            observer->callback(object);
        }
    }
}

std::size_t NotificationCenter::getObserverCount() const {
    return observers_.size();
}

void NotificationCenter::reset() {
    // Clearing alone would not silence a post that is still walking its snapshot.
    for (const auto& observer : observers_) {
        observer->removed = true;
    }
    observers_.clear();
}

}  // namespace engine
