// Carries the Java host's callbacks, which arrive on Java threads, to the receiver on the main thread.
#pragma once

#include "host/QelPuzzleHostCallbacks.h"

#include "engine/scene/Director.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// The entry points the JNI exports (and the desktop stand-in) call. Every callback but
// handlePromptConsent is queued, its argument copied, and runs on the main thread at the next drain,
// in arrival order. The receiver is looked up when the effect runs; a callback that arrives while
// nothing is connected is logged and dropped.
//
// Lifetime: the thread that connects is the main thread. Only it may connect and disconnect, and the
// receiver is only ever called on it, so a receiver that is disconnected and then destroyed is never
// called again, whatever other threads are doing. Connect at launch, before the host can call.
//
// Bounds: while the app is in the background no frame drains the queue, so it is kept short: a new
// network report replaces any that still waits (only the latest state matters), and beyond
// kMaxQueued waiting callbacks new ones are dropped and logged. At most one drain task waits in the
// poster's queue at a time.
class QelPuzzleHostCallbackRouter {
public:
    using Task = std::function<void()>;
    // Hands a task to the main thread; called from any thread. The task must run on the main thread.
    using MainThreadPoster = std::function<void(Task)>;
    using Effect = std::function<void(QelPuzzleHostCallbacks&)>;

    // More than the host ever has outstanding: each of its requests answers once.
    static constexpr std::size_t kMaxQueued = 32;

    static QelPuzzleHostCallbackRouter& getInstance();

    // The director's queue, drained at the start of each frame.
    static void postToDirector(Task task) {
        engine::Director::getInstance()->runOnMainThread(std::move(task));
    }

    // Connects the receiver (not owned; keep it alive until disconnect) and how effects reach the
    // main thread, and makes the calling thread the main thread. Refused (logged) from another thread
    // while a receiver is connected.
    void connect(QelPuzzleHostCallbacks* callbacks, MainThreadPoster post = &postToDirector);
    // Main thread. Callbacks still queued are dropped (logged); later ones find no receiver.
    void disconnect();

    // Queued for the main thread; safe from any thread.
    void onNetworkChange(bool connected);
    void onShareClosed(bool result);
    void onMailClosed(bool result);
    void onFacebookLoginSuccessfull();
    void onFacebookLoginFailed();
    void onFacebookLoginCancel();
    void onShareWithRewardCodeClosed();
    // The host makes this one on the main thread; from any other it is queued like the rest.
    void handlePromptConsent();

    // For a bridge that finishes a host request itself (a share the host could not start): runs the
    // effect at once on the main thread, queues it from any other.
    void runNow(const char* callbackName, const Effect& effect);

    // Callbacks waiting for the main thread.
    std::size_t queuedCount();

private:
    struct Pending {
        const char* callbackName;
        Effect effect;
        bool networkReport;
    };

    QelPuzzleHostCallbackRouter() = default;
    void queue(const char* callbackName, Effect effect, bool networkReport = false);
    // Runs the queued effects; the poster's task.
    void drain();
    // Calls the receiver connected now. Main thread.
    void runOnMainThread(const char* callbackName, const Effect& effect);
    bool isMainThread();

    std::mutex mutex_;
    QelPuzzleHostCallbacks* callbacks_ = nullptr;
    MainThreadPoster post_;
    std::thread::id mainThread_;
    std::deque<Pending> queue_;
    bool drainPosted_ = false;
    // One log line for a run of dropped callbacks, until the queue drains.
    bool overflowLogged_ = false;
};
