// One HTTP request as handed to HttpClient::send.
#pragma once

#include "engine/services/HttpResponse.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };
    // Which redirects are followed (at most 5 in a row): none, so that a 3xx answer is a failure; or
    // those to https on the same host and port, the method and body kept. An answer that points
    // anywhere else fails with its 3xx status: a credential or identity sent to one host must not
    // reach another, nor its answer pass for the first one's.
    enum class Redirects { None, SameHost };

    Method method = Method::Get;
    // http or https.
    std::string url;
    // Whole header lines, "Name: value", sent in this order. A line holding CR or LF fails the request.
    std::vector<std::string> headers;
    // Sent as is with Post; ignored with Get.
    std::string body;
    // Handed back in the response so one callback can serve several kinds of request.
    std::string tag;
    // Connection set-up (TCP and TLS handshake), and the whole transfer. At least 1 ms is used.
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    Redirects redirects = Redirects::SameHost;
    // The largest answer body taken: the transfer stops, and fails, as soon as more arrives.
    std::size_t maxBodyBytes = 64u * 1024u * 1024u;
    // Runs on the thread that calls HttpClient::dispatchResponses, once, with the outcome.
    std::function<void(const HttpResponse&)> callback;
};

}  // namespace engine
