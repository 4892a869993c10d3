// Main-thread side of the HTTP client: hands requests to the worker and runs callbacks on dispatch.
#include "engine/services/HttpClient.h"

#include "engine/base/Log.h"
#include "engine/services/HttpWorker.h"

#include <curl/curl.h>

#include <csignal>
#include <utility>
#include <vector>

namespace engine {

// Every request gets an id here: its callback stays in callbacks_ on this side, the rest goes to
// the worker, and dispatchResponses joins the two again by that id on the calling thread. worker_
// also marks whether the client is open; once shutdown has reset it, sends are logged and dropped,
// and dispatching or waiting returns at once. prepareProcess runs before the worker is created
// because libcurl must be initialised before its first handle.
void HttpClient::prepareProcess() {
    static const bool prepared = [] {
        std::signal(SIGPIPE, SIG_IGN);
        const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
        if (rc != CURLE_OK) {
            Log::format("HttpClient: curl_global_init failed: %s", curl_easy_strerror(rc));
        }
        return rc == CURLE_OK;
    }();
    static_cast<void>(prepared);
}

HttpClient::HttpClient(Settings settings) {
    prepareProcess();
    worker_ = std::make_unique<HttpWorker>(std::move(settings.caBundlePath));
}

HttpClient::~HttpClient() { shutdown(); }

void HttpClient::send(HttpRequest request) {
    if (!worker_) {
        Log::format("HttpClient: request \"%s\" to %s sent after shutdown; dropped", request.tag.c_str(),
                    request.url.c_str());
        return;
    }
    const std::uint64_t id = nextId_++;
    callbacks_.emplace(id, std::move(request.callback));
    // A moved-from std::function may still hold something, so it is emptied by hand before the
    // request leaves this thread.
    request.callback = nullptr;
    worker_->submit(id, std::move(request));
}

std::size_t HttpClient::dispatchResponses() {
    if (!worker_) {
        return 0;
    }
    std::vector<HttpWorker::Finished> finished = worker_->takeFinished();
    for (HttpWorker::Finished& item : finished) {
        // Taken out before the call, so a callback that sends or shuts down sees a settled client.
        auto node = callbacks_.extract(item.id);
        // If an earlier callback shut the client down, callbacks_ is empty and the rest of the
        // batch finds no node.
        if (!node.empty() && node.mapped()) {
            node.mapped()(item.response);
        }
    }
    return finished.size();
}

bool HttpClient::waitForResponses(std::chrono::milliseconds timeout) {
    return worker_ && worker_->waitForFinished(timeout);
}

void HttpClient::shutdown() {
    if (!worker_) {
        return;
    }
    if (!callbacks_.empty()) {
        Log::format("HttpClient: shutting down with %zu request(s) unanswered; their callbacks will not run",
                    callbacks_.size());
    }
    worker_.reset();
    callbacks_.clear();
}

}  // namespace engine
