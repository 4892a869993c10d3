// One HTTP request as handed to HttpClient::send.
#pragma once

#include "engine/services/HttpResponse.h"

#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace engine {

struct HttpRequest {
    enum class Method { Get, Post };

    Method method = Method::Get;
    // http or https; redirects are followed (at most 5) to https only.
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
    // Runs on the thread that calls HttpClient::dispatchResponses, once, with the outcome.
    std::function<void(const HttpResponse&)> callback;
};

}  // namespace engine
