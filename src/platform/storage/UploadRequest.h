#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Ulvane::Platform {

// One form upload for `UploadClient::Upload`: the fields `token`, `key` and `file`.
struct UploadRequest {
    std::string url;    // the service's form-upload address; http or https only
    std::string token;  // an upload token whose scope is bucket ":" `key` (see `UploadToken`)
    std::string key;    // the object key, "unity/face/icon_….png"
    // What is sent as `file`: the file at this path, read while sending, or else `data`.
    std::filesystem::path file;
    std::string data;
    // The file name of the `file` part; empty: the file's own name, or the key's last segment
    // for bytes.
    std::string fileName;
    std::string contentType = "application/octet-stream";
    double timeoutSeconds = 120;  // the whole exchange
    // Main thread: bytes of the form sent so far and its whole size (a little more than the
    // file's). The last report before a successful result has sent == total.
    std::function<void(std::uint64_t sent, std::uint64_t total)> progress;
};

}  // namespace Ulvane::Platform
