#pragma once
#include "platform/http/HttpFormPart.h"
#include "platform/http/HttpHeader.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// One exchange for `HttpClient::Send`. The address is complete (query already encoded);
// only http and https addresses are fetched, and a redirect elsewhere is refused.
struct HttpRequest {
    std::string method = "GET";
    std::string url;
    // Sent in this order, after the client's own request line and Host. An "Authorization"
    // header goes to the first host only: a redirect to another host or port drops it.
    std::vector<HttpHeader> headers;
    // Sent as given; `contentType` (empty: no Content-Type) follows the headers above.
    std::string body;
    std::string contentType;
    // When not empty, the body is these parts as multipart/form-data, with its own content type,
    // in place of `body` and `contentType`; the method must then be POST. A `file` part that cannot
    // be read fails the exchange before anything is sent.
    std::vector<HttpFormPart> form;
    // Seconds for the whole exchange: connecting, sending, waiting and reading the body.
    double timeoutSeconds = 10;
    // Main thread, while the request's body goes out: bytes sent so far and the body's whole
    // size. Reports may be merged; the last one before a successful result counts the whole body.
    std::function<void(std::uint64_t sent, std::uint64_t total)> sendProgress;
};

}  // namespace Ulvane::Platform
