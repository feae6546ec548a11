#pragma once
#include "platform/http/HttpHeader.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// The outcome of `HttpClient::Send`. A transport failure (no connection, time-out, refused
// redirect, cancellation) sets `error` and leaves `status` 0; it is never dressed up as a status.
struct HttpResponse {
    int status = 0;
    std::vector<HttpHeader> headers;  // of the final response, in the order received
    std::string body;                 // decoded when it came gzip- or deflate-compressed
    std::string error;                // empty unless the exchange failed

    bool Failed() const { return !error.empty(); }
    // The first header of that name, compared without case.
    std::optional<std::string> Header(std::string_view name) const;
};

}  // namespace Ulvane::Platform
