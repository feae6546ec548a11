#pragma once
#include "foundation/HttpRequest.h"

#include <string>
#include <utility>
#include <vector>

namespace Ulvane {

// Adds the host's common headers and "Accept-Encoding: gzip" to every request.
class BaseRequest : public HttpRequest {
public:
    static constexpr double Timeout = 10;

    using HttpRequest::HttpRequest;
    Platform::HttpRequest AsHttpRequestMessage() const override;

    // Stores the host's headers, in the host's order, and appends ("Accept-Encoding", "gzip").
    // Called once by the network manager's set-up, before any request is sent.
    static void Setup(std::vector<std::pair<std::string, std::string>> commonHeaders);
    static const std::vector<std::pair<std::string, std::string>>& CommonHeaders();
};

// Sends the account's token as "Authorization" when somebody is signed in.
class BaseAccountRequest : public BaseRequest {
public:
    using BaseRequest::BaseRequest;
    Platform::HttpRequest AsHttpRequestMessage() const override;
};

// Refuses to build without a signed-in account ("请先登录"); otherwise as above.
class BaseRequireAccountRequest : public BaseRequest {
public:
    using BaseRequest::BaseRequest;
    Platform::HttpRequest AsHttpRequestMessage() const override;
};

// The five bases that every request class derives from: one per base address and account
// rule. Each reads its base address from the build configuration when the request is made.
class BaseApiAccountRequest : public BaseAccountRequest {
public:
    explicit BaseApiAccountRequest(std::string path, RequestParts parts = {});
};
class BaseKaraokeAccountRequest : public BaseAccountRequest {
public:
    explicit BaseKaraokeAccountRequest(std::string path, RequestParts parts = {});
};
class BaseApiRequireAccountRequest : public BaseRequireAccountRequest {
public:
    explicit BaseApiRequireAccountRequest(std::string path, RequestParts parts = {});
};
class BaseKaraokeRequireAccountRequest : public BaseRequireAccountRequest {
public:
    explicit BaseKaraokeRequireAccountRequest(std::string path, RequestParts parts = {});
};
class BaseMainRequireAccountRequest : public BaseRequireAccountRequest {
public:
    explicit BaseMainRequireAccountRequest(std::string path, RequestParts parts = {});
};

}  // namespace Ulvane
