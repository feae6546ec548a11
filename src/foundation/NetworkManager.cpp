#include "foundation/NetworkManager.h"

#include "foundation/BaseRequest.h"
#include "foundation/HostServices.h"
#include "foundation/NetworkBusinessException.h"
#include "foundation/ResponseData.h"
#include "platform/http/HttpClient.h"

#include <filesystem>

namespace Ulvane {

NetworkManager& NetworkManager::Instance() {
    static NetworkManager instance;
    return instance;
}

NetworkManager::NetworkManager() = default;
NetworkManager::~NetworkManager() = default;

std::vector<BaseComponent*> NetworkManager::Dependencies() {
    return {&HostServices::Instance()};
}

void NetworkManager::DoSetup() {
    BaseRequest::Setup(HostServices::Instance().GetCommonHeaders());
}

Platform::HttpClient& NetworkManager::Client() {
    if (!_client) {
        _client = std::make_unique<Platform::HttpClient>(Platform::HttpClientOptions{.decompress = true});
    }
    return *_client;
}

Platform::HttpClient& NetworkManager::DownloadClient() {
    if (!_downloadClient) {
        _downloadClient = std::make_unique<Platform::HttpClient>(Platform::HttpClientOptions{.decompress = false});
    }
    return *_downloadClient;
}

Task<Result<std::string, NetworkException>> NetworkManager::SendForText(std::shared_ptr<const HttpRequest> request) {
    using TextResult = Result<std::string, NetworkException>;
    Platform::HttpRequest message;
    try {
        message = request->AsHttpRequestMessage();
    } catch (const NetworkException& error) {
        co_return NetworkException(request, error.Message(), std::current_exception());
    } catch (const std::exception& error) {
        co_return NetworkException(request, error.what(), std::current_exception());
    }
    // Every exchange closes its connection, as the back end expects.
    message.headers.push_back({"Connection", "close"});
    const auto answer = co_await Client().Send(std::move(message));
    if (answer.Failed()) {
        co_return TextResult(NetworkException(request, answer.error));
    }
    if (answer.status < 200 || answer.status > 299) {
        co_return TextResult(NetworkHttpException(answer.status, request, ""));
    }
    co_return TextResult(answer.body);
}

Result<Json, NetworkException> NetworkManager::ProcessEnvelope(const std::string& text,
                                                               const std::shared_ptr<const HttpRequest>& request,
                                                               bool& noData) {
    ResponseData envelope;
    try {
        envelope = FromJsonString<ResponseData>(text);
    } catch (const std::exception& error) {
        return NetworkException(request, error.what(), std::current_exception());
    }
    // A `data` that is not an object makes the envelope itself unreadable, refusal or not.
    noData = !envelope.data || envelope.data->IsNull();
    if (!noData && !envelope.data->IsObject()) {
        return NetworkException(request, "The answer's data is not an object.");
    }
    if (envelope.meta.status < 200 || envelope.meta.status > 299) {
        return NetworkBusinessException(std::move(envelope), request);
    }
    if (noData) {
        return Json::Object();
    }
    return *envelope.data;
}

Task<NetworkManager::DownloadResult> NetworkManager::DownloadAsync(DownloadRequest request) {
    std::error_code ignored;
    if (!request.ForceDownload && std::filesystem::exists(request.SavePath, ignored)) {
        co_return DownloadResult(request);
    }
    Platform::DownloadRequest transfer{
        .url = request.Url, .target = request.SavePath, .timeoutSeconds = DownloadTimeout};
    const auto outcome = co_await DownloadClient().Download(std::move(transfer));
    if (outcome.Failed()) {
        co_return DownloadResult(
            DownloadException(request, outcome.error, nullptr, outcome.status >= 300 ? outcome.status : -1));
    }
    co_return DownloadResult(request);
}

Task<NetworkManager::DownloadResult> NetworkManager::DownloadAsync(std::string url, std::string savePath) {
    return DownloadAsync(DownloadRequest{.Url = std::move(url), .SavePath = std::move(savePath)});
}

Task<NetworkManager::DownloadResult> NetworkManager::ForceDownloadAsync(std::string url, std::string savePath) {
    return DownloadAsync(
        DownloadRequest{.Url = std::move(url), .SavePath = std::move(savePath), .ForceDownload = true});
}

void NetworkManager::Download(DownloadRequest request, std::function<void(DownloadResult)> callback) {
    ApplicationLifetime().Start(
        [this, request = std::move(request), callback = std::move(callback)]() mutable -> Task<> {
            callback(co_await DownloadAsync(std::move(request)));
        });
}

}  // namespace Ulvane
