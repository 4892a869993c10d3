// Queues host callbacks for the main thread and runs the consent prompt at once.
#include "host/QelPuzzleHostCallbackRouter.h"

#include "engine/base/Log.h"

#include <utility>

QelPuzzleHostCallbackRouter& QelPuzzleHostCallbackRouter::getInstance() {
    static QelPuzzleHostCallbackRouter router;
    return router;
}

void QelPuzzleHostCallbackRouter::connect(QelPuzzleHostCallbacks* callbacks, MainThreadPoster post) {
    std::lock_guard lock(mutex_);
    callbacks_ = callbacks;
    post_ = std::move(post);
}

void QelPuzzleHostCallbackRouter::disconnect() {
    std::lock_guard lock(mutex_);
    callbacks_ = nullptr;
    post_ = nullptr;
}

QelPuzzleHostCallbacks* QelPuzzleHostCallbackRouter::receiver() {
    std::lock_guard lock(mutex_);
    return callbacks_;
}

void QelPuzzleHostCallbackRouter::runNow(const char* callbackName, const Effect& effect) {
    if (QelPuzzleHostCallbacks* callbacks = receiver()) {
        effect(*callbacks);
    } else {
        engine::Log::format("Host callback %s dropped: nothing receives host callbacks", callbackName);
    }
}

void QelPuzzleHostCallbackRouter::queue(const char* callbackName, Effect effect) {
    MainThreadPoster post;
    {
        std::lock_guard lock(mutex_);
        post = post_;
    }
    if (!post) {
        engine::Log::format("Host callback %s dropped: nothing receives host callbacks", callbackName);
        return;
    }
    // The poster is called outside the lock: it may take its own, and a task it runs at once may
    // come back here.
    post([this, callbackName, effect = std::move(effect)] { runNow(callbackName, effect); });
}

void QelPuzzleHostCallbackRouter::onNetworkChange(bool connected) {
    queue("onNetworkChange", [connected](QelPuzzleHostCallbacks& c) { c.onNetworkChange(connected); });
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
