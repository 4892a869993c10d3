// Carries the Java host's callbacks, which arrive on Java threads, to the receiver on the main thread.
#pragma once

#include "host/QelPuzzleHostCallbacks.h"

#include "engine/scene/Director.h"

#include <functional>
#include <mutex>

// The entry points the JNI exports (and the desktop stand-in) call. Every callback but
// handlePromptConsent only queues its effect, with its argument copied. The receiver is looked up
// when the effect runs; a callback that arrives while nothing is connected, or an effect that finds
// no receiver, is logged and dropped. Connect at launch, before the host can call.
class QelPuzzleHostCallbackRouter {
public:
    using Task = std::function<void()>;
    // Hands a task to the main thread; called from any thread.
    using MainThreadPoster = std::function<void(Task)>;

    static QelPuzzleHostCallbackRouter& getInstance();

    // The director's queue, drained at the start of each frame.
    static void postToDirector(Task task) {
        engine::Director::getInstance()->runOnMainThread(std::move(task));
    }

    // Connects the receiver (not owned; keep it alive until disconnect) and how effects reach the
    // main thread. Main thread.
    void connect(QelPuzzleHostCallbacks* callbacks, MainThreadPoster post = &postToDirector);
    // Later effects find no receiver; ones already queued are dropped when they run.
    void disconnect();

    // Queued for the main thread; safe from any thread.
    void onNetworkChange(bool connected);
    void onShareClosed(bool result);
    void onMailClosed(bool result);
    void onFacebookLoginSuccessfull();
    void onFacebookLoginFailed();
    void onFacebookLoginCancel();
    void onShareWithRewardCodeClosed();

    // Runs at once on the calling thread, which the host guarantees is the main thread.
    void handlePromptConsent();

    // For a bridge that finishes a host request itself (a share the host could not start): runs the
    // effect at once. Main thread.
    using Effect = std::function<void(QelPuzzleHostCallbacks&)>;
    void runNow(const char* callbackName, const Effect& effect);

private:
    QelPuzzleHostCallbackRouter() = default;
    void queue(const char* callbackName, Effect effect);
    QelPuzzleHostCallbacks* receiver();

    std::mutex mutex_;
    QelPuzzleHostCallbacks* callbacks_ = nullptr;
    MainThreadPoster post_;
};
