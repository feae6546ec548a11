#pragma once
#include "foundation/Async.h"
#include "foundation/BaseComponent.h"
#include "foundation/DownloadException.h"
#include "foundation/DownloadRequest.h"
#include "foundation/HttpRequest.h"
#include "foundation/HttpResponse.h"
#include "foundation/Model.h"
#include "foundation/NetworkException.h"
#include "foundation/Result.h"

#include <concepts>
#include <functional>
#include <memory>

namespace Ulvane {

namespace Platform {
class HttpClient;
}

// Sends the back end's requests and downloads files. Sends are started and awaited on the main
// thread; the answer's envelope is unwrapped there into the caller's record or a typed failure.
// A send never throws: its result holds the `NetworkException`.
class NetworkManager : public BaseComponent {
public:
    static constexpr double DownloadTimeout = 30;

    static NetworkManager& Instance();
    ~NetworkManager() override;

    template <Record T>
    using SendResult = Result<HttpResponse<T>, NetworkException>;
    using DownloadResult = Result<DownloadRequest, DownloadException>;

    template <Record T, std::derived_from<HttpRequest> R>
    Task<SendResult<T>> SendAsync(R request) {
        return SendAsync<T>(std::shared_ptr<const HttpRequest>(std::make_shared<R>(std::move(request))));
    }
    template <Record T>
    Task<SendResult<T>> SendAsync(std::shared_ptr<const HttpRequest> request) {
        auto text = co_await SendForText(request);
        if (!text.IsSuccess()) {
            co_return SendResult<T>::FromException(text.Exception());
        }
        co_return ProcessData<T>(text.Value(), request);
    }

    // The callback form: `callback` runs once, on the main thread, also when sending fails.
    // The send belongs to the application, so it finishes whoever started it.
    template <Record T, std::derived_from<HttpRequest> R>
    void Send(R request, std::function<void(SendResult<T>)> callback) {
        ApplicationLifetime().Start(
            [this, request = std::move(request), callback = std::move(callback)]() mutable -> Task<> {
                callback(co_await SendAsync<T>(std::move(request)));
            });
    }

    // Reads an envelope text into the caller's record.
    template <Record T>
    static SendResult<T> ProcessData(const std::string& text, const std::shared_ptr<const HttpRequest>& request) {
        bool noData = false;
        auto data = ProcessEnvelope(text, request, noData);
        if (!data.IsSuccess()) {
            return SendResult<T>::FromException(data.Exception());
        }
        try {
            return HttpResponse<T>{FromJsonObject<T>(data.Value()), request, noData};
        } catch (const std::exception& error) {
            return NetworkException(request, error.what(), std::current_exception());
        }
    }

    // A file at `SavePath` that is not to be forced succeeds at once, without a transfer.
    Task<DownloadResult> DownloadAsync(DownloadRequest request);
    Task<DownloadResult> DownloadAsync(std::string url, std::string savePath);
    Task<DownloadResult> ForceDownloadAsync(std::string url, std::string savePath);
    // The callback form, on the main thread; the download finishes whoever started it.
    void Download(DownloadRequest request, std::function<void(DownloadResult)> callback);

protected:
    std::vector<BaseComponent*> Dependencies() override;
    void DoSetup() override;
    void DoUnload() override {}

private:
    NetworkManager();
    Task<Result<std::string, NetworkException>> SendForText(std::shared_ptr<const HttpRequest> request);
    // The envelope's `data`, or {} when it has none; a refusal becomes NetworkBusinessException.
    static Result<Json, NetworkException> ProcessEnvelope(const std::string& text,
                                                          const std::shared_ptr<const HttpRequest>& request,
                                                          bool& noData);
    Platform::HttpClient& Client();
    Platform::HttpClient& DownloadClient();

    std::unique_ptr<Platform::HttpClient> _client;
    std::unique_ptr<Platform::HttpClient> _downloadClient;
};

}  // namespace Ulvane
