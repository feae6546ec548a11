#pragma once
#include "platform/http/HttpHeader.h"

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
    // Seconds for the whole exchange: connecting, sending, waiting and reading the body.
    double timeoutSeconds = 10;
};

}  // namespace Ulvane::Platform
