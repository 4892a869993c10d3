// The transfer thread behind HttpClient: sets up curl easy handles and drives them with one multi handle.
#include "engine/services/HttpWorker.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

namespace engine {
namespace {

// How long the thread sleeps with nothing to do; submit and shutdown wake it early.
constexpr int kIdleWaitMs = 1000;
// With redirectsFollowed counting from 0, five redirects are followed and a sixth is reported as a
// failure.
constexpr int kMaxRedirects = 5;

// Zero and negative durations both become 1 ms; 250 ms stays 250.
long milliseconds(std::chrono::milliseconds duration) {
    // curl reads 0 as "no limit", which a caller asking for 0 ms does not mean.
    return static_cast<long>(std::max<std::chrono::milliseconds::rep>(duration.count(), 1));
}

// A CR or LF inside a header line would end it early and let the rest pass as a further header.
bool holdsLineBreak(std::string_view text) { return text.find_first_of("\r\n") != std::string_view::npos; }

// The scheme, host (lower case) and port of `url`, each filled in; nullopt when it does not parse.
std::optional<std::string> origin(const char* url) {
    // The unique_ptr frees the parsed URL on each of the returns below.
    std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> parsed(curl_url(), &curl_url_cleanup);
    if (!parsed || curl_url_set(parsed.get(), CURLUPART_URL, url, 0) != CURLUE_OK) {
        return std::nullopt;
    }
    std::string result;
    for (const auto& [part, flags] : {std::pair{CURLUPART_SCHEME, 0u}, std::pair{CURLUPART_HOST, 0u},
                                      std::pair{CURLUPART_PORT, static_cast<unsigned>(CURLU_DEFAULT_PORT)}}) {
        char* text = nullptr;
        if (curl_url_get(parsed.get(), part, &text, flags) != CURLUE_OK) {
            return std::nullopt;
        }
        // The space after each part keeps the parts apart and lets follow() test for the prefix
        // "https ". A URL without a port gets its scheme's default, so "HOST" and "host:443" over
        // https both give "https host 443 ".
        result.append(text).push_back(' ');
        curl_free(text);
    }
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

// succeeded stays false and responseCode 0, which tells the callback that no answer arrived.
HttpResponse failure(std::string tag, std::string errorText) {
    HttpResponse response;
    response.tag = std::move(tag);
    response.errorText = std::move(errorText);
    return response;
}

}  // namespace

// State of one running request. curl is given raw pointers to this object, its error buffer, its
// header list and the request body, so it must stay at one address, and alive, for as long as its
// handle is in use.
struct HttpWorker::Transfer {
    std::uint64_t id = 0;
    HttpRequest request;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy{nullptr, &curl_easy_cleanup};
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headers{nullptr, &curl_slist_free_all};
    HttpResponse response;
    bool bodyTooLarge = false;
    int redirectsFollowed = 0;
    // Zeroed, so that an empty first character later shows that curl wrote no message.
    std::array<char, CURL_ERROR_SIZE> error{};

    static std::size_t writeBody(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        // The kept body never exceeds the limit, so the subtraction cannot wrap, while adding the
        // two sizes could. With a limit of 100 and 90 bytes kept, a piece of 10 is taken and a
        // piece of 11 is refused whole.
        if (bytes > transfer->request.maxBodyBytes - transfer->response.body.size()) {
            // Returning short stops the transfer at once: nothing more is read or kept.
            transfer->bodyTooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }

    static std::size_t writeHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* transfer = static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        std::string_view line(data, bytes);
        // curl passes one complete header line a call, line end included. The blank line that
        // closes the header block becomes empty here and is not stored.
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (line.starts_with("HTTP/")) {
            // A new answer begins (after a redirect or an interim 1xx): only the last one is reported.
            transfer->response.headers.clear();
        } else if (!line.empty()) {
            transfer->response.headers.emplace_back(line);
        }
        // The full count is returned even for skipped lines, as any other value makes curl abort
        // the transfer.
        return bytes;
    }
};

HttpWorker::HttpWorker(std::string caBundlePath) : caBundlePath_(std::move(caBundlePath)) {
    multi_ = curl_multi_init();
    if (!multi_) {
        Log::write("HttpClient: cannot create a curl multi handle; every request will fail");
        return;
    }
    // Started only once multi_ exists, because run() uses it from its first pass.
    thread_ = std::thread(&HttpWorker::run, this);
}

HttpWorker::~HttpWorker() {
    // Without a multi handle the thread was never started, so there is nothing to join or clean
    // up.
    if (!multi_) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    curl_multi_wakeup(multi_);
    // The join must come before the cleanup: run() still takes the active handles out of the multi
    // handle on its way out.
    thread_.join();
    curl_multi_cleanup(multi_);
}

void HttpWorker::submit(std::uint64_t id, HttpRequest request) {
    if (!multi_) {
        // The failure goes through finished_ like any other outcome, so it is collected by
        // takeFinished instead of being reported from inside this call.
        finish(id, failure(std::move(request.tag), "HTTP client unavailable"));
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // The caller's thread only queues the job; curl handles are set up and driven on the
        // worker thread.
        submitted_.push_back({id, std::move(request)});
    }
    // A wakeup sent while the worker is not polling makes its next poll return at once, so a job
    // queued just before the poll does not wait out the idle time.
    curl_multi_wakeup(multi_);
}

std::vector<HttpWorker::Finished> HttpWorker::takeFinished() {
    std::vector<Finished> result;
    std::lock_guard lock(mutex_);
    // The swap empties finished_ in one step, so each response is handed out once and the lock is
    // held briefly.
    result.swap(finished_);
    return result;
}

bool HttpWorker::waitForFinished(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex_);
    // The predicate is checked before sleeping and after each wakeup, so a response already there
    // returns at once and a spurious wakeup does not count as one.
    return finishedChanged_.wait_for(lock, timeout, [this] { return !finished_.empty(); });
}

void HttpWorker::finish(std::uint64_t id, HttpResponse response) {
    {
        std::lock_guard lock(mutex_);
        finished_.push_back({id, std::move(response)});
    }
    // Notified after the lock is released, so a woken waiter does not run straight into a held
    // mutex.
    finishedChanged_.notify_all();
}

void HttpWorker::run() {
    for (;;) {
        std::vector<Job> jobs;
        {
            std::lock_guard lock(mutex_);
            // Tested before the queue is taken: at shutdown, jobs still in submitted_ are never
            // started.
            if (stopping_) {
                break;
            }
            // Jobs are moved out so that they start without the lock; start() may call finish(),
            // which takes the same mutex.
            jobs.swap(submitted_);
        }
        for (Job& job : jobs) {
            start(std::move(job));
        }
        int running = 0;
        const CURLMcode rc = curl_multi_perform(multi_, &running);
        if (rc != CURLM_OK) {
            Log::format("HttpClient: curl_multi_perform: %s", curl_multi_strerror(rc));
        }
        collectFinished();
        // Sleeps until a socket is ready, a curl timer is due, a wakeup arrives or the idle time
        // passes.
        curl_multi_poll(multi_, nullptr, 0, kIdleWaitMs, nullptr);
    }
    // Each easy handle must leave the multi handle before clearing active_ destroys it. No
    // response is made for these requests.
    for (auto& [easy, transfer] : active_) {
        curl_multi_remove_handle(multi_, easy);
    }
    active_.clear();
}

void HttpWorker::start(Job job) {
    auto transfer = std::make_unique<Transfer>();
    transfer->id = job.id;
    transfer->request = std::move(job.request);
    transfer->response.tag = transfer->request.tag;
    // Refers to the copy inside the transfer, not to the job, which is gone when this method
    // returns while curl still reads the body.
    const HttpRequest& request = transfer->request;

    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (!easy) {
        finish(transfer->id, failure(request.tag, "cannot create a curl handle"));
        return;
    }
    for (std::size_t index = 0; index < request.headers.size(); ++index) {
        const std::string& line = request.headers[index];
        if (holdsLineBreak(line)) {
            // The line is not quoted: headers may carry credentials.
            finish(transfer->id, failure(request.tag, "header line " + std::to_string(index + 1) +
                                                          " holds a line break"));
            return;
        }
        // When the append fails, the old list is unchanged and still owned by the transfer, so
        // returning frees it.
        curl_slist* grown = curl_slist_append(transfer->headers.get(), line.c_str());
        if (!grown) {
            finish(transfer->id, failure(request.tag, "out of memory for headers"));
            return;
        }
        // The append extended the held list in place and returned its head: the old pointer is
        // let go unfreed, as that list now lives on inside `grown`.
        transfer->headers.release();
        transfer->headers.reset(grown);
    }

    // Keeps the first error: later set calls then do nothing, and the single check after the last
    // option covers them all. Option values must have the exact type curl expects, hence 1L,
    // because curl_easy_setopt is variadic.
    CURLcode rc = CURLE_OK;
    const auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) {
            rc = curl_easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, request.url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    if (!caBundlePath_.empty()) {
        set(CURLOPT_CAINFO, caBundlePath_.c_str());
    }
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects are followed here, not by curl, which cannot be told to stay on one host.
    set(CURLOPT_FOLLOWLOCATION, 0L);
    // Compared in the widest unsigned type: size_t is 32 bits on armv7, curl_off_t 64 everywhere.
    set(CURLOPT_MAXFILESIZE_LARGE,
        static_cast<curl_off_t>(std::min<std::uintmax_t>(
            request.maxBodyBytes, static_cast<std::uintmax_t>(std::numeric_limits<curl_off_t>::max()))));
    set(CURLOPT_CONNECTTIMEOUT_MS, milliseconds(request.connectTimeout));
    set(CURLOPT_TIMEOUT_MS, milliseconds(request.totalTimeout));
    set(CURLOPT_ERRORBUFFER, transfer->error.data());
    set(CURLOPT_WRITEFUNCTION, &Transfer::writeBody);
    set(CURLOPT_WRITEDATA, transfer.get());
    set(CURLOPT_HEADERFUNCTION, &Transfer::writeHeader);
    set(CURLOPT_HEADERDATA, transfer.get());
    set(CURLOPT_HTTPHEADER, transfer->headers.get());
    // curl does not copy the body given as POSTFIELDS. Its size is passed separately, so zero
    // bytes inside it are sent too.
    if (request.method == HttpRequest::Method::Post) {
        set(CURLOPT_POST, 1L);
        set(CURLOPT_POSTFIELDS, request.body.data());
        set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    } else {
        set(CURLOPT_HTTPGET, 1L);
    }
    if (rc != CURLE_OK) {
        finish(transfer->id, failure(request.tag, curl_easy_strerror(rc)));
        return;
    }
    const CURLMcode added = curl_multi_add_handle(multi_, easy);
    if (added != CURLM_OK) {
        finish(transfer->id, failure(request.tag, curl_multi_strerror(added)));
        return;
    }
    // Moving the unique_ptr leaves the Transfer where it is, so the pointers given to curl above
    // stay valid.
    active_.emplace(easy, std::move(transfer));
}

void HttpWorker::collectFinished() {
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi_, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        CURL* easy = message->easy_handle;
        // Handle and result are copied out first, because the message is no longer valid once the
        // handle is removed from the multi handle.
        const CURLcode result = message->data.result;
        // The extracted node owns the transfer until this pass ends, so the handle stays usable
        // below and is freed on the way out unless the node is put back.
        auto node = active_.extract(easy);
        // Also needed for a redirect: follow() adds the same handle again, which curl refuses
        // while it is still attached.
        curl_multi_remove_handle(multi_, easy);
        if (node.empty()) {
            continue;
        }
        Transfer& transfer = *node.mapped();
        HttpResponse& response = transfer.response;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.responseCode);
        const bool redirected = result == CURLE_OK && response.responseCode >= 300 && response.responseCode <= 399;
        if (redirected && follow(transfer)) {
            active_.insert(std::move(node));
            continue;
        }
        // Comes first because a stop by writeBody reaches here as a plain write error, which would
        // hide the cause. The curl code covers a size announced above the limit before the body is
        // read.
        if (transfer.bodyTooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            response.body.clear();
            response.errorText = "response body larger than " + std::to_string(transfer.request.maxBodyBytes) + " bytes";
        } else if (redirected) {
            response.errorText = "HTTP status " + std::to_string(response.responseCode) + " (a redirect, not followed)";
        } else if (result != CURLE_OK) {
            response.errorText = transfer.error[0] != '\0' ? transfer.error.data() : curl_easy_strerror(result);
        } else if (response.responseCode < 200 || response.responseCode > 299) {
            // The body is kept here, so a callback can read what came with a 404, for example.
            response.errorText = "HTTP status " + std::to_string(response.responseCode);
        } else {
            response.succeeded = true;
        }
        finish(transfer.id, std::move(response));
    }
}

bool HttpWorker::follow(Transfer& transfer) {
    char* next = nullptr;
    CURL* easy = transfer.easy.get();
    // A 3xx without a redirect target, such as a 304, leaves `next` null and is not followed.
    if (transfer.request.redirects != HttpRequest::Redirects::SameHost || transfer.redirectsFollowed >= kMaxRedirects ||
        curl_easy_getinfo(easy, CURLINFO_REDIRECT_URL, &next) != CURLE_OK || next == nullptr) {
        return false;
    }
    const std::optional<std::string> target = origin(next);
    // The scheme is part of the comparison, so a request made over plain http has no redirect
    // followed. "https host 443 " and "https host 8443 " differ by port and are refused too.
    if (!target || !target->starts_with("https ") || target != origin(transfer.request.url.c_str())) {
        return false;
    }
    // Set before the answer it replaces is dropped: `next` belongs to the handle.
    if (curl_easy_setopt(easy, CURLOPT_URL, next) != CURLE_OK) {
        return false;
    }
    ++transfer.redirectsFollowed;
    // Without this the final body would follow the redirect's own text, and writeBody would count
    // both against the limit.
    transfer.response.body.clear();
    transfer.response.headers.clear();
    transfer.response.responseCode = 0;
    // The handle keeps its other options, so method, body and headers are sent again to the new
    // URL.
    return curl_multi_add_handle(multi_, easy) == CURLM_OK;
}

}  // namespace engine
