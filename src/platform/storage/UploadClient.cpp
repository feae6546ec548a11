/*
 * Turns an upload request into a form POST with the parts token, key and file, and hands it to the
 * HTTP client that this class owns.
 */
#include "platform/storage/UploadClient.h"

namespace Ulvane::Platform {

HttpCall<HttpResponse> UploadClient::Upload(UploadRequest request) {
    HttpFormPart file{
        .name = "file", .fileName = std::move(request.fileName), .contentType = std::move(request.contentType)};
    if (!request.file.empty()) {
        // A path wins over `data`, and an empty `fileName` is passed on as it is.
        file.file = std::move(request.file);
    } else {
        file.data = std::move(request.data);
        if (file.fileName.empty()) {
            // Has to read `key` before it is moved into the form below. "a/b/icon.png" gives
            // "icon.png", a key without a slash is used whole, and one that ends in a slash gives
            // an empty name.
            const auto slash = request.key.rfind('/');
            file.fileName = slash == std::string::npos ? request.key : request.key.substr(slash + 1);
        }
        if (file.fileName.empty()) {
            file.fileName = "file";  // a part without a file name would be a plain field
        }
    }
    return _http.Send(HttpRequest{
        .method = "POST",
        .url = std::move(request.url),
        .form = {{.name = "token", .data = std::move(request.token)},
                 {.name = "key", .data = std::move(request.key)},
                 std::move(file)},
        .timeoutSeconds = request.timeoutSeconds,
        .sendProgress = std::move(request.progress),
    });
}

}  // namespace Ulvane::Platform
