#pragma once
#include <filesystem>
#include <string>

namespace Ulvane::Platform {

// One part of a multipart/form-data body (`HttpRequest::form`): a text field, or a file given
// as bytes or as a path that the client reads while it sends.
struct HttpFormPart {
    std::string name;
    std::string data;            // the part's bytes, unless `file` is set
    std::filesystem::path file;  // when not empty, the part's bytes are this file's
    // A non-empty name makes the part a file upload ("filename=" in its head). A `file` part
    // without one is sent under the file's own name.
    std::string fileName;
    std::string contentType;  // empty: none for a field, "application/octet-stream" for a file
};

}  // namespace Ulvane::Platform
