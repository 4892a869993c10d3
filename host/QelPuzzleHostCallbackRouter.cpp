// Queues host callbacks for the main thread, bounded, and runs the consent prompt at once there.
#include "host/QelPuzzleHostCallbackRouter.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <utility>

namespace {

// Moves callbacks from the threads they arrive on to one connected receiver through a locked,
// bounded queue. queue() adds an entry and posts one drain() for the whole backlog; drain()
// empties the queue and passes each entry to runOnMainThread(), which looks up the receiver anew.
// Effects and the poster run with mutex_ released, because it is not recursive and either may call
// back into the router. connect() has to come first, since queue() drops callbacks while there is
// no poster.
void logDropped(const char* callbackName) {
    engine::Log::format("Host callback %s dropped: nothing receives host callbacks", callbackName);
}

}  // namespace

QelPuzzleHostCallbackRouter& QelPuzzleHostCallbackRouter::getInstance() {
    static QelPuzzleHostCallbackRouter router;
    return router;
}

void QelPuzzleHostCallbackRouter::connect(QelPuzzleHostCallbacks* callbacks, MainThreadPoster post) {
    std::lock_guard lock(mutex_);
    if (callbacks_ != nullptr && mainThread_ != std::this_thread::get_id()) {
        engine::Log::write("Host callbacks: connect refused: only the main thread connects a receiver");
        return;
    }
    // The main thread may connect again without disconnecting; entries still queued then go to the
    // new receiver when they are drained.
    callbacks_ = callbacks;
    post_ = std::move(post);
    mainThread_ = std::this_thread::get_id();
    // A drain handed to an earlier poster may never run.
    drainPosted_ = false;
}

void QelPuzzleHostCallbackRouter::disconnect() {
    // Declared outside the locked block so that the dropped effects are logged and destroyed after
    // the lock is released.
    std::deque<Pending> dropped;
    {
        std::lock_guard lock(mutex_);
        if (mainThread_ != std::this_thread::get_id()) {
            engine::Log::write("Host callbacks: disconnect refused: only the main thread disconnects the receiver");
            return;
        }
        callbacks_ = nullptr;
        post_ = nullptr;
        // A default id matches no running thread, so until the next connect isMainThread() is
        // false everywhere and another disconnect is refused.
        mainThread_ = {};
        drainPosted_ = false;
        overflowLogged_ = false;
        dropped.swap(queue_);
    }
    for (const Pending& pending : dropped) {
        logDropped(pending.callbackName);
    }
}

bool QelPuzzleHostCallbackRouter::isMainThread() {
    std::lock_guard lock(mutex_);
    return mainThread_ == std::this_thread::get_id();
}

std::size_t QelPuzzleHostCallbackRouter::queuedCount() {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

void QelPuzzleHostCallbackRouter::runOnMainThread(const char* callbackName, const Effect& effect) {
    QelPuzzleHostCallbacks* callbacks = nullptr;
    {
        std::lock_guard lock(mutex_);
        callbacks = callbacks_;
    }
    // Called without the lock: the receiver may disconnect or make host calls that come back here.
    // It cannot go away meanwhile, since only this thread disconnects it.
    if (callbacks != nullptr) {
        effect(*callbacks);
    } else {
        logDropped(callbackName);
    }
}

void QelPuzzleHostCallbackRouter::runNow(const char* callbackName, const Effect& effect) {
    if (isMainThread()) {
        // Runs at once, ahead of callbacks that are still queued.
        runOnMainThread(callbackName, effect);
    } else {
        queue(callbackName, effect);
    }
}

void QelPuzzleHostCallbackRouter::queue(const char* callbackName, Effect effect, bool networkReport) {
    MainThreadPoster post;
    {
        std::lock_guard lock(mutex_);
        if (!post_) {
            logDropped(callbackName);
            return;
        }
        if (networkReport) {
            // The new report goes to the back rather than into the old one's place: a waiting
            // network report and share result become share result, then network report.
            queue_.erase(std::remove_if(queue_.begin(), queue_.end(),
                                        [](const Pending& pending) { return pending.networkReport; }),
                         queue_.end());
        }
        // Checked after the removal above, so with 32 waiting, one of them a network report, a new
        // report still fits: 31 remain and it becomes the 32nd.
        if (queue_.size() >= kMaxQueued) {
            if (!overflowLogged_) {
                engine::Log::format("Host callbacks: %zu wait for the main thread; dropping %s and later ones "
                                    "until they have run", queue_.size(), callbackName);
                overflowLogged_ = true;
            }
            return;
        }
        queue_.push_back({callbackName, std::move(effect), networkReport});
        if (drainPosted_) {
            return;
        }
        // Set under the same lock as the push, so that two threads queueing at once cannot both
        // post a drain.
        drainPosted_ = true;
        post = post_;
    }
    // The poster is called outside the lock: it may take its own, and a task it runs at once may
    // come back here.
    post([this] { drain(); });
}

void QelPuzzleHostCallbackRouter::drain() {
    std::deque<Pending> due;
    {
        std::lock_guard lock(mutex_);
        // Taking the whole queue and clearing drainPosted_ under one lock means a callback queued
        // while these effects run lands in the emptied queue and posts its own drain, so none is
        // left behind and this loop stays finite.
        due.swap(queue_);
        drainPosted_ = false;
        overflowLogged_ = false;
    }
    for (const Pending& pending : due) {
        // If an effect disconnects the receiver, the remaining entries find none and are logged as
        // dropped.
        runOnMainThread(pending.callbackName, pending.effect);
    }
}

void QelPuzzleHostCallbackRouter::onNetworkChange(bool connected) {
    // The final true marks the entry as a network report, which lets the next one replace it.
    queue("onNetworkChange", [connected](QelPuzzleHostCallbacks& c) { c.onNetworkChange(connected); }, true);
}

void QelPuzzleHostCallbackRouter::onShareClosed(bool result) {
    queue("onShareClosed", [result](QelPuzzleHostCallbacks& c) { c.onShareClosed(result); });
}

void QelPuzzleHostCallbackRouter::onMailClosed(bool result) {
    queue("onMailClosed", [result](QelPuzzleHostCallbacks& c) { c.onMailClosed(result); });
}

void QelPuzzleHostCallbackRouter::onFacebookLoginSuccessfull() {
    queue("onFacebookLoginSuccessfull", [](QelPuzzleHostCallbacks& c) { c.onFacebookLoginSuccessfull(); });
}

void QelPuzzleHostCallbackRouter::onFacebookLoginFailed() {
    queue("onFacebookLoginFailed", [](QelPuzzleHostCallbacks& c) { c.onFacebookLoginFailed(); });
}

void QelPuzzleHostCallbackRouter::onFacebookLoginCancel() {
    queue("onFacebookLoginCancel", [](QelPuzzleHostCallbacks& c) { c.onFacebookLoginCancel(); });
}

void QelPuzzleHostCallbackRouter::onShareWithRewardCodeClosed() {
    queue("onShareWithRewardCodeClosed", [](QelPuzzleHostCallbacks& c) { c.onShareWithRewardCodeClosed(); });
}

void QelPuzzleHostCallbackRouter::handlePromptConsent() {
    runNow("handlePromptConsent", [](QelPuzzleHostCallbacks& c) { c.handlePromptConsent(); });
}
