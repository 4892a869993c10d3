// Asynchronous HTTP(S) requests performed off the main thread, answered on the main thread.
#pragma once

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

namespace engine {

class HttpWorker;

// Requests run concurrently on one worker thread. Nothing is called from that thread: finished
// responses wait until the owner calls dispatchResponses() (the frame loop does, once a frame), which
// runs their callbacks on the calling thread. Every member is for the owner's (main) thread only, and a
// callback must not destroy the client.
//
// TLS peers and host names are always verified. Failures are never thrown: they reach the callback as
// a response with succeeded false and errorText set.
//
// Shutdown (shutdown() or the destructor) cancels every queued and running request, drops responses not
// yet dispatched and joins the worker: none of those callbacks ever runs, and later sends are dropped.
class HttpClient {
public:
    struct Settings {
        // PEM file of the certificates to trust instead of the system's; empty for the system store.
        std::string caBundlePath;
    };

    // Readies the process for libcurl: initialises it once and ignores SIGPIPE (a peer closing a TLS
    // socket must not kill the game). The constructor calls it; main() may call it first, before it
    // starts any thread. Later calls do nothing.
    static void prepareProcess();

    explicit HttpClient(Settings settings = {});
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the request; its callback runs in a later dispatchResponses(), exactly once.
    void send(HttpRequest request);

    // Runs the callbacks of all responses finished so far, in the order they finished. Returns how many.
    std::size_t dispatchResponses();

    // True while any request sent has not had its callback run yet (in flight or awaiting dispatch).
    bool hasPending() const { return !callbacks_.empty(); }

    // Blocks until a response awaits dispatch or `timeout` passes; true when one awaits. For loops
    // that have nothing else to do, and for tests.
    bool waitForResponses(std::chrono::milliseconds timeout);

    void shutdown();

private:
    std::unique_ptr<HttpWorker> worker_;
    // Callbacks stay on this thread, keyed by request id, so the worker never copies or destroys them.
    std::unordered_map<std::uint64_t, std::function<void(const HttpResponse&)>> callbacks_;
    std::uint64_t nextId_ = 1;
};

}  // namespace engine
