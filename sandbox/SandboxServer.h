#pragma once
#include "sandbox/FaultTable.h"
#include "sandbox/FileFolder.h"
#include "sandbox/Pictures.h"
#include "sandbox/RequestLog.h"
#include "sandbox/RouteTable.h"

#include <nlohmann/json_fwd.hpp>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}  // namespace httplib

namespace Ulvane::Sandbox {

class Feature;
class Messenger;
class World;

struct SandboxOptions {
    int port = 0;                   // 0: a free port
    std::filesystem::path data;     // where uploads are kept; made when first needed
    std::filesystem::path content;  // the packed packages, served under "/unity/assets/"
    // Runs a broker of its own (in `data`/broker) and pushes the server commands. Needs the main
    // thread's scheduler to be run.
    bool messaging = true;
    std::string appId = "1400000002";  // names the messaging topics
    // Names the channel topics on the same broker: 32 lower-case hex digits, as the module's settings take.
    std::string channelAppId = "5a1d0b0c4e7f42a9b6c3d8e1f0a2b4c6";
    std::size_t keptRequests = 10000;  // the latest requests that "/sandbox/requests" lists
};

// The local back end: one HTTP server on 127.0.0.1 only, its state in memory, its tokens made
// afresh at each start. A development aid, not a product: it trusts whoever reaches the
// loopback port, so its sign-in hands out tokens for the asking.
//
// Under one origin it serves the three API bases (see `Base`), the packages
// ("/unity/assets/<path in the content folder>"), the sample pictures ("/pictures/"), the
// sample songs ("/files/songs/<name>", from the content folder's "songs/"), the uploads ("/files/<key>"), the features'
// form routes ("/upload") and its own aids under
// "/sandbox/": "requests" (GET, what was asked
// after `?since=`), "fault" (POST a `Fault`; {"action": "clear"} drops them all), "outage" (POST
// {"down": true}: every request but the aids is logged and answered 503 until {"down": false}), "hosts" (GET,
// the base addresses, and the broker's address with the messaging's and the channel's application ids), "push" (POST
// {room, as: "service" or an account id, command, recv_id, data}: a raw command into the room's group, or
// {room, as, text}: a member's chat line) and the
// features' aids such as "login". Answers go out on the server's threads; every route runs under one state lock.
//
// With messaging it starts its own broker, on which the accounts' passwords are their
// signatures and a channel user's the latest channel token of its id, and pushes the server commands (see `Messenger`).
// Make and destroy it on the main thread then, which must keep running `MainScheduler::RunPending`.
class SandboxServer {
public:
    // Binds 127.0.0.1:`port`, makes every registered feature and starts the messaging. Throws
    // `std::runtime_error` saying why when it cannot listen ("the port 8080 is in use") or the
    // broker does not start.
    explicit SandboxServer(SandboxOptions options);
    // Stops and waits for the server's threads, then stops the broker.
    ~SandboxServer();
    SandboxServer(const SandboxServer&) = delete;
    SandboxServer& operator=(const SandboxServer&) = delete;

    int Port() const { return _port; }
    // "mqtt://127.0.0.1:P" and the topics' application id; empty without messaging.
    std::string BrokerUrl() const;
    std::string AppId() const;
    const std::string& Origin() const { return _origin; }  // "http://127.0.0.1:P"

    // Answers requests until `Stop`; the socket already listens when the constructor returns.
    void Serve();
    // `Serve` on a thread of its own, for tests.
    void Start();
    // Any thread. Releases stalled answers at once.
    void Stop();

    // As POST /sandbox/fault; any thread.
    void AddFault(Fault fault) { _faults.Add(std::move(fault)); }
    // How many requests were logged so far (the aids are not).
    std::int64_t RequestCount() const { return _log.Count(); }

private:
    enum class Alteration { None, Garble, Cut, Hold };

    void Handle(const httplib::Request& request, httplib::Response& response);
    void HandleAid(const httplib::Request& request, httplib::Response& response, std::string_view path);
    void Push(const std::string& body);
    void OnGroupCommand(const std::string& group, int sender, const nlohmann::json& envelope);
    void OnSessionEnded(int userId);
    void HandleApi(const httplib::Request& request, httplib::Response& response, Base base, std::string_view path,
                   Alteration alteration);
    void HandleForm(const httplib::Request& request, httplib::Response& response, const FormRoute& route,
                    Alteration alteration);
    std::string Call(const Route& route, const httplib::Request& request, bool checkToken);
    int UserOf(const httplib::Request& request);
    // Waits `seconds`; false when the server stops meanwhile.
    bool Stall(double seconds);

    static void SetBody(httplib::Response& response, std::string body, const char* type, Alteration alteration);
    // `holdSeconds`: how long a held answer waits after its first half.
    void SetFile(httplib::Response& response, const std::filesystem::path& file, const char* type,
                 Alteration alteration, double holdSeconds = 0);

    SandboxOptions _options;
    std::unique_ptr<httplib::Server> _http;
    int _port = 0;
    std::string _origin;
    FileFolder _content;
    FileFolder _uploads;
    Pictures _pictures;
    RequestLog _log;
    FaultTable _faults;
    std::atomic<bool> _down{false};
    RouteTable _routes;

    std::mutex _state;  // guards the world and every feature
    std::unique_ptr<World> _world;
    std::vector<std::unique_ptr<Feature>> _features;
    std::unique_ptr<Messenger> _messenger;  // made after the world, gone before it

    std::mutex _stopMutex;
    std::condition_variable _stopped;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace Ulvane::Sandbox
