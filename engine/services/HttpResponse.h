// The outcome of one HTTP request, as HttpClient hands it to the request's callback.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct HttpResponse {
    // The request's tag.
    std::string tag;
    // An answer with a 2xx status arrived in full. False for transport failures (refused, timed out,
    // certificate rejected, ...) and for any other status.
    bool succeeded = false;
    // The HTTP status of the last answer; 0 when no answer arrived.
    long responseCode = 0;
    // Header lines of the last answer (after redirects), "Name: value", without the status line or CR LF.
    std::vector<std::string> headers;
    std::string body;
    // Why the request did not succeed; empty when it did.
    std::string errorText;
};

}  // namespace engine
