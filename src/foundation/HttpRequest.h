#pragma once
#include "foundation/Model.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

namespace Platform {
struct HttpRequest;
}

enum class HTTPMethod { Get = 0, Post = 1 };

// A query or body record of a request, kept as written so that a record which cannot be
// written fails when the request is built for sending, not when it is made.
class RequestRecord {
public:
    template <Record T>
    RequestRecord(T record)  // NOLINT: any record converts
        : _write([record = std::move(record)] { return ToJsonString(record); }) {}
    std::string Write() const { return _write(); }

private:
    std::function<std::string()> _write;
};

// What a request class passes to its base: the method only where the class fixes one, and
// at most one of the two records.
struct RequestParts {
    std::optional<HTTPMethod> method;
    std::optional<RequestRecord> queries;
    std::optional<RequestRecord> body;
};

// One call to the back end: base address, path, method and the record it sends. Made on any
// thread and not changed afterwards.
class HttpRequest {
public:
    HttpRequest(std::string host, std::string path, RequestParts parts);
    virtual ~HttpRequest() = default;

    const std::string& Host() const { return _host; }
    const std::string& Path() const { return _path; }
    // POST when the class fixed it or sends a body, GET otherwise.
    HTTPMethod Method() const { return _method; }
    const std::optional<RequestRecord>& Queries() const { return _queries; }
    const std::optional<RequestRecord>& Body() const { return _body; }

    // Host and path glued as they are, then the query record's members in order.
    std::string CreateUriBuilder() const;

    // The message for the HTTP client: address, method, body and headers. Throws what
    // building raises: a record that cannot be written, or "请先登录".
    virtual Platform::HttpRequest AsHttpRequestMessage() const;

    // Query values: ASCII letters, digits and !()*-._ stay, a space becomes "+", every other
    // byte "%xx" in lowercase hexadecimal.
    static std::string EncodeQueryValue(std::string_view value);

private:
    std::string _host;
    std::string _path;
    HTTPMethod _method;
    std::optional<RequestRecord> _queries;
    std::optional<RequestRecord> _body;
};

}  // namespace Ulvane
