#pragma once
#include "platform/http/HttpHeader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// A file download for `HttpClient::Download`. The body goes to a temporary file in the
// target's folder, which is flushed to disk and renamed over `target` in one step, so the
// target is only ever the earlier file or the complete new one.
struct DownloadRequest {
    std::string url;  // http or https, redirects included
    std::filesystem::path target;
    std::vector<HttpHeader> headers;
    // Keeps the temporary file of an interrupted transfer as "<target>.partial" and asks only
    // for the rest next time (Range). Without it, a failed transfer leaves no file behind.
    bool resume = false;
    double timeoutSeconds = 30;  // the whole exchange
    // Main thread, while the download runs. `total` counts the whole file and is 0 when the
    // server gave no length; both include bytes kept from an earlier attempt.
    std::function<void(std::uint64_t downloaded, std::uint64_t total)> progress;
    // Runs on the client's I/O thread on the complete temporary file before it replaces the
    // target; a non-empty text rejects the file, which is then removed.
    std::function<std::string(const std::filesystem::path& file)> verify;
};

// The outcome of `HttpClient::Download`.
struct DownloadResult {
    int status = 0;          // the last HTTP status seen; 0 when none arrived
    std::string error;       // empty when the target now holds the new file
    std::uint64_t size = 0;  // bytes of the placed file

    bool Failed() const { return !error.empty(); }
};

}  // namespace Ulvane::Platform
