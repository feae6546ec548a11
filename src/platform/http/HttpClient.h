#pragma once
#include "platform/http/DownloadRequest.h"
#include "platform/http/HttpCall.h"
#include "platform/http/HttpRequest.h"
#include "platform/http/HttpResponse.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Ulvane::Platform {

struct HttpClientOptions {
    // Accept gzip- and deflate-compressed answers of `Send` and decode them. Downloads are
    // stored as sent.
    bool decompress = true;
    // Test seam for file writes of downloads, on the I/O thread: called with the bytes of the
    // file written so far; a non-zero errno value (ENOSPC for a full disk) fails that write.
    std::function<int(std::uint64_t written)> writeFault;
};

// An HTTP client over one connection pool, run on its own I/O thread. Calls may start on any
// thread; results arrive through the main thread (see `HttpCall`). Certificates are always
// verified. Destroying the client cancels what is still running; it must outlive no call's use.
class HttpClient {
public:
    explicit HttpClient(HttpClientOptions options = {});
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    ~HttpClient();

    HttpCall<HttpResponse> Send(HttpRequest request);
    HttpCall<DownloadResult> Download(DownloadRequest request);

    // The file a resumable download of `target` keeps between attempts.
    static std::filesystem::path PartialPath(const std::filesystem::path& target);
    // Whether `file` is the temporary file of a download that cannot be resumed: a process
    // that ended before the download was whole leaves it behind, never to be read.
    static bool IsUnfinishedDownload(const std::filesystem::path& file);

    struct Core;  // the I/O thread's state; internal

private:
    std::shared_ptr<Core> _core;
};

}  // namespace Ulvane::Platform
