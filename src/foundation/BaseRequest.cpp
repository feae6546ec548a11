/*
 * Builds outgoing messages in layers: the base class makes the message, `BaseRequest` appends the
 * shared headers and sets the timeout, and the account classes append the token last. The shared
 * headers sit in one process-wide list that `Setup` fills, so a message built before `Setup` goes
 * without them. The base address is fixed when the request object is constructed, whereas headers
 * and token are read when the message is built.
 */
#include "foundation/BaseRequest.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/NetworkException.h"
#include "platform/http/HttpRequest.h"

namespace Ulvane {
namespace {

std::vector<std::pair<std::string, std::string>>& Common() {
    static std::vector<std::pair<std::string, std::string>> headers;
    return headers;
}

// The token is read at every build, so a request made before sign-in carries it after.
void AddToken(Platform::HttpRequest& message, bool required) {
    // Read once, so the check and the token rest on the same result.
    const auto account = AccountManager::Instance().GetAccount();
    if (account) {
        // The bare token, without a scheme word: the back end expects it so.
        message.headers.push_back({"Authorization", account->Token});
    } else if (required) {
        throw NetworkException(nullptr, "请先登录");
    }
}

UlvaneHost ServiceHosts() {
    return BuildConfigManager::Instance().GetBuildConfigs().Host;
}

}  // namespace

void BaseRequest::Setup(std::vector<std::pair<std::string, std::string>> commonHeaders) {
    commonHeaders.emplace_back("Accept-Encoding", "gzip");
    // Replaces the whole list: a second call drops the earlier headers instead of adding to them.
    // The list object itself stays, so a reference from `CommonHeaders` then shows the new
    // content.
    Common() = std::move(commonHeaders);
}

const std::vector<std::pair<std::string, std::string>>& BaseRequest::CommonHeaders() {
    return Common();
}

Platform::HttpRequest BaseRequest::AsHttpRequestMessage() const {
    auto message = HttpRequest::AsHttpRequestMessage();
    // Appends behind whatever the base class has put in; a header of the same name is not
    // replaced.
    for (const auto& [name, value] : Common()) {
        message.headers.push_back({name, value});
    }
    message.timeoutSeconds = Timeout;
    return message;
}

Platform::HttpRequest BaseAccountRequest::AsHttpRequestMessage() const {
    auto message = BaseRequest::AsHttpRequestMessage();
    AddToken(message, false);
    return message;
}

Platform::HttpRequest BaseRequireAccountRequest::AsHttpRequestMessage() const {
    auto message = BaseRequest::AsHttpRequestMessage();
    // Without an account this throws, so the caller gets no message at all.
    AddToken(message, true);
    return message;
}

BaseApiAccountRequest::BaseApiAccountRequest(std::string path, RequestParts parts)
    : BaseAccountRequest(ServiceHosts().api_host, std::move(path), std::move(parts)) {}

BaseKaraokeAccountRequest::BaseKaraokeAccountRequest(std::string path, RequestParts parts)
    : BaseAccountRequest(ServiceHosts().karaoke_host, std::move(path), std::move(parts)) {}

BaseApiRequireAccountRequest::BaseApiRequireAccountRequest(std::string path, RequestParts parts)
    : BaseRequireAccountRequest(ServiceHosts().api_host, std::move(path), std::move(parts)) {}

BaseKaraokeRequireAccountRequest::BaseKaraokeRequireAccountRequest(std::string path, RequestParts parts)
    : BaseRequireAccountRequest(ServiceHosts().karaoke_host, std::move(path), std::move(parts)) {}

BaseMainRequireAccountRequest::BaseMainRequireAccountRequest(std::string path, RequestParts parts)
    : BaseRequireAccountRequest(ServiceHosts().main_host, std::move(path), std::move(parts)) {}

}  // namespace Ulvane
