/*
 * Sends requests to the sandbox over one HTTP client and turns the JSON answers into records. A
 * blocking call sends, runs the main scheduler until the response is there, unwraps the envelope
 * and converts its data. Start separates sending from taking so that its four requests overlap.
 * Settle and SettleProduct are coroutines instead: they await the response and log a failure
 * rather than throw.
 */
#include "desktop/SandboxClient.h"

#include "foundation/Json.h"
#include "foundation/Model.h"
#include "foundation/ModelConvertExecption.h"

#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "platform/http/HttpClient.h"

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Ulvane {

// The records from here on have the shape and snake_case names of the JSON bodies. HostsOf and
// StorageOf translate two of them into the types that callers get, so a renamed member has to be
// followed there.
struct SandboxLogin {
    int user = 0;
};
ULVANE_RECORD(SandboxLogin, user)

struct SandboxJoin {
    int room_id = 0;
    int code = 0;
};
ULVANE_RECORD(SandboxJoin, room_id, code)

struct SandboxPay {
    std::int64_t order_id = 0;
};
ULVANE_RECORD(SandboxPay, order_id)

struct SandboxProductPay {
    int user_id = 0;
    std::string transaction_id;
};
ULVANE_RECORD(SandboxProductPay, user_id, transaction_id)

ULVANE_RECORD(SandboxRoom, id, option, scene, room_type, name, code)

struct SandboxRoomList {
    List<SandboxRoom> list;
};
ULVANE_RECORD(SandboxRoomList, list)

struct SandboxHostsAnswer {
    std::string api_host;
    std::string karaoke_host;
    std::string main_host;
    std::string cdn_url;
    std::string im_broker_url;
    std::string im_app_id;
    std::string rtc_broker_url;
    std::string rtc_app_id;
};
ULVANE_RECORD(SandboxHostsAnswer, api_host, karaoke_host, main_host, cdn_url, im_broker_url, im_app_id, rtc_broker_url,
              rtc_app_id)

struct SandboxStorageAnswer {
    std::string upload_url;
    std::string bucket;
    std::string access_key;
    std::string secret_key;
};
ULVANE_RECORD(SandboxStorageAnswer, upload_url, bucket, access_key, secret_key)

namespace {

// Waits for a call on the main thread, where its result is delivered.
Platform::HttpResponse Wait(const Platform::HttpCall<Platform::HttpResponse>& call) {
    // The result is delivered through the scheduler on this very thread, so blocking without
    // running it would wait forever. Other pending main-thread work runs in here too, and callers
    // must be ready for that. The short sleep keeps the loop from taking a whole core.
    while (!call.IsReady()) {
        Platform::MainScheduler::Instance().RunPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return call.Get();
}

// The envelope's data as text; a refusal's message is the error.
std::string DataOf(const std::string& path, const Platform::HttpResponse& response) {
    // Failure is looked for from the outside in: no response, then an HTTP status other than 200,
    // then the status inside the envelope. Each has its own message, so the error tells which
    // layer failed.
    if (response.Failed()) {
        throw std::runtime_error(fmt::format("the sandbox did not answer {}: {}", path, response.error));
    }
    if (response.status != 200) {
        throw std::runtime_error(fmt::format("the sandbox answered {} with HTTP {}", path, response.status));
    }
    const auto envelope = Json::Parse(response.body);
    int status = 0;
    std::string message;
    envelope.Root().Member("meta").Member("status").Read(status);
    envelope.Root().Member("meta").Member("msg").Read(message);
    // The envelope has a status of its own, apart from the HTTP one. With HTTP 200 and a meta of
    // status 403 and msg "wrong code", the call still fails, as "the sandbox refused" the path,
    // followed by "wrong code (403)".
    if (status < 200 || status > 299) {
        throw std::runtime_error(fmt::format("the sandbox refused {}: {} ({})", path, message, status));
    }
    // The data goes back to text because its type differs by request; the caller picks the record
    // when it converts.
    Json data;
    envelope.Root().Member("data").Read(data);
    return data.Dump();
}

}  // namespace

SandboxClient::SandboxClient(std::string origin)
    : _origin(std::move(origin)), _http(std::make_unique<Platform::HttpClient>()) {}

// Defined here, where HttpClient is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
SandboxClient::~SandboxClient() = default;

bool SandboxClient::Answers(double seconds) {
    const auto response =
        Wait(_http->Send({.method = "GET", .url = _origin + "/sandbox/hosts", .timeoutSeconds = seconds}));
    if (response.Failed() || response.status != 200) {
        return false;
    }
    // Some other server on the port may also answer with 200, so the body has to pass the envelope
    // check and the conversion before it counts as a sandbox.
    try {
        FromJsonString<SandboxHostsAnswer>(DataOf("hosts", response));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

namespace {

// Returns the pending call without waiting. `path` is appended to `origin` as it is, so it must
// start with a slash.
Platform::HttpCall<Platform::HttpResponse> Send(Platform::HttpClient& http, const std::string& origin,
                                                const std::string& method, const std::string& path,
                                                const std::string& body, const std::string& token = "") {
    Platform::HttpRequest request{.method = method, .url = origin + path, .body = body};
    if (!body.empty()) {
        request.contentType = "application/json";
    }
    // The token is the whole header value, with no scheme word before it.
    if (!token.empty()) {
        request.headers.push_back({.name = "Authorization", .value = token});
    }
    return http.Send(std::move(request));
}

// The data of `call`'s answer to `path`, once it has come.
std::string Take(const std::string& path, const Platform::HttpCall<Platform::HttpResponse>& call) {
    // A conversion error becomes the runtime_error that callers expect, with the path added so
    // that the message names the request.
    try {
        return DataOf(path, Wait(call));
    } catch (const ModelConvertExecption& error) {
        throw std::runtime_error(fmt::format("the sandbox's answer to {} does not read: {}", path, error.what()));
    }
}

SandboxHosts HostsOf(const SandboxHostsAnswer& answer) {
    return {.host = {.api_host = answer.api_host, .karaoke_host = answer.karaoke_host, .main_host = answer.main_host},
            .cdn_url = answer.cdn_url,
            .brokers = {.imBrokerUrl = answer.im_broker_url,
                        .imAppId = answer.im_app_id,
                        .rtcBrokerUrl = answer.rtc_broker_url,
                        .rtcAppId = answer.rtc_app_id}};
}

WorksSettings StorageOf(const SandboxStorageAnswer& answer) {
    return {.uploadUrl = answer.upload_url,
            .bucket = answer.bucket,
            .accessKey = answer.access_key,
            .secretKey = answer.secret_key};
}

}  // namespace

std::string SandboxClient::Call(const std::string& method, const std::string& path, const std::string& body,
                                const std::string& token) {
    return Take(path, Send(*_http, _origin, method, path, body, token));
}

SandboxHosts SandboxClient::Hosts() {
    return HostsOf(FromJsonString<SandboxHostsAnswer>(Call("GET", "/sandbox/hosts", "")));
}

// The text that Call returns here contains the storage keys, so it goes straight into the record.
WorksSettings SandboxClient::Storage() {
    return StorageOf(FromJsonString<SandboxStorageAnswer>(Call("GET", "/sandbox/storage", "")));
}

// The account returned carries the token that Join later sends as its authorization.
GetAccountResult SandboxClient::Login(int user) {
    return FromJsonString<GetAccountResult>(Call("POST", "/sandbox/login", ToJsonString(SandboxLogin{.user = user})));
}

std::vector<SandboxRoom> SandboxClient::Rooms() {
    const auto answer = FromJsonString<SandboxRoomList>(Call("GET", "/sandbox/rooms", ""));
    return {answer.list.begin(), answer.list.end()};
}

// All four requests are sent before the first Take. While one is waited for, the scheduler
// delivers the others as well, so answers needing 30, 80, 20 and 50 ms take about 80 ms together,
// not 180.
SandboxClient::StartAnswers SandboxClient::Start(int user) {
    const auto hosts = Send(*_http, _origin, "GET", "/sandbox/hosts", "");
    const auto login = Send(*_http, _origin, "POST", "/sandbox/login", ToJsonString(SandboxLogin{.user = user}));
    const auto storage = Send(*_http, _origin, "GET", "/sandbox/storage", "");
    const auto rooms = Send(*_http, _origin, "GET", "/sandbox/rooms", "");
    // Taken into a named value because its begin and end must come from the same list. It is also
    // the first answer checked, so when several requests fail, the error about the rooms is the
    // one reported.
    const auto list = FromJsonString<SandboxRoomList>(Take("/sandbox/rooms", rooms));
    return {.hosts = HostsOf(FromJsonString<SandboxHostsAnswer>(Take("/sandbox/hosts", hosts))),
            .account = FromJsonString<GetAccountResult>(Take("/sandbox/login", login)),
            .storage = StorageOf(FromJsonString<SandboxStorageAnswer>(Take("/sandbox/storage", storage))),
            .rooms = {list.list.begin(), list.list.end()}};
}

// Passing `known` saves a request, as after Start, which has fetched the hosts already.
JoinRoomResponse SandboxClient::Join(const GetAccountResult& account, int roomId, int code, const SandboxHosts* known) {
    const auto hosts = known != nullptr ? *known : Hosts();
    // Send puts the origin in front again, so it is cut off here by length; karaoke_host therefore
    // has to begin with it. If the host is the origin followed by "/k/", the path becomes
    // "/k/karaoke/room/join/v2".
    const auto path = hosts.host.karaoke_host.substr(_origin.size()) + "karaoke/room/join/v2";
    return FromJsonString<JoinRoomResponse>(
        Call("POST", path, ToJsonString(SandboxJoin{.room_id = roomId, .code = code}), account.token));
}

// The transaction id is taken by value because a coroutine can still run after the caller's
// expression has ended, when a reference to a temporary would dangle.
Platform::Task<> SandboxClient::SettleProduct(int userId, std::string transactionId) {
    const auto response = co_await _http->Send(
        {.method = "POST",
         .url = _origin + "/sandbox/pay",
         .body = ToJsonString(SandboxProductPay{.user_id = userId, .transaction_id = std::move(transactionId)}),
         .contentType = "application/json"});
    if (response.Failed() || response.status != 200) {
        Platform::Log::Warning("desktop: the sandbox did not take the mini-program payment ({})",
                               response.Failed() ? response.error : fmt::format("HTTP {}", response.status));
    }
}

// Uses the same address as SettleProduct; the body alone tells the two apart, with an order id
// here and a user and transaction id there.
Platform::Task<> SandboxClient::Settle(std::int64_t orderId) {
    const auto response = co_await _http->Send({.method = "POST",
                                                .url = _origin + "/sandbox/pay",
                                                .body = ToJsonString(SandboxPay{.order_id = orderId}),
                                                .contentType = "application/json"});
    if (response.Failed() || response.status != 200) {
        Platform::Log::Warning("desktop: the sandbox did not mark order {} paid ({})", orderId,
                               response.Failed() ? response.error : fmt::format("HTTP {}", response.status));
    }
}

}  // namespace Ulvane
