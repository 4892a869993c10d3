// The one thread that performs HttpClient's transfers, all at once, through libcurl's multi interface.
#pragma once

#include "engine/services/HttpRequest.h"
#include "engine/services/HttpResponse.h"

#include <curl/curl.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace engine {

// Knows nothing of callbacks: requests come in with an id, responses go out with it, and the owner
// matches them up on its own thread. So nothing the caller captured is ever touched or destroyed here.
// Every public member is for the owner's thread; the worker thread only runs run().
class HttpWorker {
public:
    struct Finished {
        std::uint64_t id;
        HttpResponse response;
    };

    // Starts the thread. `caBundlePath` replaces the system's trusted certificates when not empty.
    explicit HttpWorker(std::string caBundlePath);
    // Cancels every queued and running transfer and joins the thread; their responses never appear.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues a request; its callback is not used and should be empty.
    void submit(std::uint64_t id, HttpRequest request);
    // The responses finished since the last call, in the order they finished.
    std::vector<Finished> takeFinished();
    // Blocks until a finished response is waiting or `timeout` passes; true when one is waiting.
    bool waitForFinished(std::chrono::milliseconds timeout);

private:
    struct Transfer;
    struct Job {
        std::uint64_t id;
        HttpRequest request;
    };

    void run();
    void start(Job job);
    void collectFinished();
    // Starts `transfer` again at the place its 3xx answer names, when its request follows that
    // redirect; false when it does not (the answer then ends the request).
    bool follow(Transfer& transfer);
    void finish(std::uint64_t id, HttpResponse response);

    const std::string caBundlePath_;
    CURLM* multi_ = nullptr;
    std::thread thread_;

    std::mutex mutex_;
    std::condition_variable finishedChanged_;
    std::vector<Job> submitted_;       // guarded by mutex_
    std::vector<Finished> finished_;   // guarded by mutex_
    bool stopping_ = false;            // guarded by mutex_

    // Worker thread only.
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_;
};

}  // namespace engine
