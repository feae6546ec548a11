#pragma once
#include "host/JoinRoomResponse.h"

#include "foundation/HostRecords.h"
#include "room/music/works/WorksSettings.h"

#include "platform/base/Task.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

namespace Platform {
class HttpClient;
}

// A sample room as the sandbox lists it, with the --scene that opens it by default ("" for none).
struct SandboxRoom {
    int id = 0;
    std::string option;
    std::string scene;
    int room_type = 0;
    std::string name;
    int code = 0;
};

// Where the sandbox's messaging and channel run.
struct SandboxBrokers {
    std::string imBrokerUrl;
    std::string imAppId;
    std::string rtcBrokerUrl;
    std::string rtcAppId;
};

// The sandbox's base addresses; `cdn_url` ends with "/".
struct SandboxHosts {
    UlvaneHost host;
    std::string cdn_url;
    SandboxBrokers brokers;
};

// The desktop host's calls to the sandbox's aids and the join that the phone app makes before
// the module starts. The blocking calls run the main scheduler while they wait, so they are for
// start-up, before the engine runs frames; each throws std::runtime_error saying what failed.
class SandboxClient {
public:
    // `origin` is "http://127.0.0.1:P".
    explicit SandboxClient(std::string origin);
    ~SandboxClient();
    SandboxClient(const SandboxClient&) = delete;
    SandboxClient& operator=(const SandboxClient&) = delete;

    const std::string& Origin() const { return _origin; }

    // Whether a sandbox answers at the origin within `seconds`; never throws.
    bool Answers(double seconds = 1);
    SandboxHosts Hosts();
    // The object storage of this start, keys included (secrets: never log them).
    WorksSettings Storage();
    GetAccountResult Login(int user);
    std::vector<SandboxRoom> Rooms();
    // What a start needs before it joins, asked all at once, so that a start waits for one
    // answer rather than four in turn.
    struct StartAnswers {
        SandboxHosts hosts;
        GetAccountResult account;
        WorksSettings storage;
        std::vector<SandboxRoom> rooms;
    };
    StartAnswers Start(int user);
    // "karaoke/room/join/v2" as `account` at `hosts` (asked again when none are given); the
    // sandbox's refusal text is the error.
    JoinRoomResponse Join(const GetAccountResult& account, int roomId, int code, const SandboxHosts* hosts = nullptr);

    // Marks an order paid, standing in for the payment provider; a failure is only logged.
    // Await it on the main thread.
    Platform::Task<> Settle(std::int64_t orderId);
    // The same for a mini-program payment of a product, which has no order of its own.
    Platform::Task<> SettleProduct(int userId, std::string transactionId);

private:
    std::string Call(const std::string& method, const std::string& path, const std::string& body,
                     const std::string& token = "");

    std::string _origin;
    std::unique_ptr<Platform::HttpClient> _http;
};

}  // namespace Ulvane
