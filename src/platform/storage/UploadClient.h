#pragma once
#include "platform/http/HttpClient.h"
#include "platform/storage/UploadRequest.h"

namespace Ulvane::Platform {

// Form uploads to the object-storage service, on an HTTP client of its own (one I/O thread).
// The result is the service's answer: `status` 200 with its JSON text ({"key": …, "hash": …})
// is success; any other status carries the service's error text in `body`; `error` is set only
// when no answer arrived (no connection, time-out, unreadable file, cancelled, a scheme other
// than http or https). Destroying the call cancels the upload. The client must outlive its calls' use.
class UploadClient {
public:
    explicit UploadClient(HttpClientOptions options = {}) : _http(std::move(options)) {}

    // Any thread; the result and progress arrive on the main thread.
    HttpCall<HttpResponse> Upload(UploadRequest request);

private:
    HttpClient _http;
};

}  // namespace Ulvane::Platform
