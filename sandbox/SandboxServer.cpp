/*
 * Binds a loopback port and answers API calls, forms, files, pictures and development aids on it.
 * The constructor builds everything in order of dependency; `Serve` or `Start` then begins to take
 * requests on worker threads. `Handle` is the one entry: aids branch off first, while other
 * requests are logged, pass the outage switch and the fault table and go on to `HandleApi`,
 * `HandleForm` or a file lookup. `SetBody` and `SetFile` apply what a fault alters. Requests and
 * messenger callbacks share the world under `_state`, and waits happen outside that lock.
 */
#include "sandbox/SandboxServer.h"

#include "platform/base/Log.h"
#include "sandbox/ApiCall.h"
#include "sandbox/Envelope.h"
#include "sandbox/Feature.h"
#include "sandbox/GroupCommand.h"
#include "sandbox/Messenger.h"
#include "sandbox/Refusal.h"
#include "sandbox/SafePath.h"
#include "sandbox/World.h"
#include "sandbox/features/RoomUsers.h"

#include <httplib.h>
#include <sys/socket.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace Ulvane::Sandbox {
namespace {

using Platform::Log;

constexpr const char* jsonType = "application/json; charset=utf-8";
// Packages go out as plain bytes, so that the server never compresses them and Range stays exact.
constexpr const char* bytesType = "application/octet-stream";
constexpr int threads = 32;  // stalled answers hold a thread each
// 64 MiB. httplib turns a larger body away itself, so such a request reaches neither `Handle` nor
// the log.
constexpr std::size_t largestBody = 64 * 1024 * 1024;

// Cuts by length alone, so the caller must have checked that `text` starts with `prefix`. The
// result is a view into `text` and lives no longer than it does.
std::string_view After(std::string_view text, std::string_view prefix) {
    return text.substr(prefix.size());
}

// Portraits and covers in the colours of the stage.
constexpr std::uint32_t palette[] = {0xFF5543, 0xF5A623, 0x7B61FF, 0x2EC4B6, 0xE4578E, 0x4A90E2,
                                     0xFF8A5B, 0x9B59B6, 0x3DBE8B, 0xF06292, 0x5C6BC0, 0xFFB74D};

}  // namespace

// Binds at once but does not listen yet. The port must be known first, because port 0 lets the
// system choose one and the world needs the finished origin for its addresses. Throws
// `std::runtime_error` when the port cannot be had.
SandboxServer::SandboxServer(SandboxOptions options)
    : _options(std::move(options)),
      _http(std::make_unique<httplib::Server>()),
      _content(_options.content),
      _uploads(_options.data / "uploads"),
      _log(_options.keptRequests) {
    // SO_REUSEADDR alone: the default also sets SO_REUSEPORT, which lets a second server share a
    // port in use instead of saying so.
    _http->set_socket_options([](int socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    _http->new_task_queue = [] { return new httplib::ThreadPool(threads); };
    _http->set_payload_max_length(largestBody);
    // Cleared so that a value left by an earlier call is not reported as the reason for a failed
    // bind.
    errno = 0;
    if (_options.port == 0) {
        _port = _http->bind_to_any_port("127.0.0.1");
    } else {
        // Maps the yes or no of a fixed port onto the same number that the check below expects:
        // the port itself, or -1 on failure.
        _port = _http->bind_to_port("127.0.0.1", _options.port) ? _options.port : -1;
    }
    if (_port <= 0) {
        const int error = errno;
        if (error == EADDRINUSE) {
            throw std::runtime_error(fmt::format("the port {} is in use", _options.port));
        }
        throw std::runtime_error(fmt::format("cannot listen on 127.0.0.1:{}: {}", _options.port,
                                             error != 0 ? std::strerror(error) : "unknown failure"));
    }
    _origin = fmt::format("http://127.0.0.1:{}", _port);

    _world = std::make_unique<World>(_origin, _content, _uploads, _pictures);
    // Colours repeat after twelve: accounts 1 and 13 both take entry 0, and room 101 takes entry
    // 5, as 101 = 8 * 12 + 5.
    for (const auto& account : _world->accounts.All()) {
        _pictures.AddPortrait(fmt::format("user_{}.png", account.number), palette[(account.number - 1) % 12]);
    }
    for (const auto& room : _world->rooms.All()) {
        _pictures.AddCover(fmt::format("room_{}.png", room.id), palette[room.id % 12]);
    }
    // The picture that the content host keeps for users without one (the gift sheet's "all guests").
    _pictures.AddPortrait("user_default.png", 0xB8AFA8);
    // `_features` owns the features and the world gets plain pointers to them. All of them exist
    // before the first one adds routes, and a path claimed twice throws out of the constructor.
    for (const auto& entry : FeatureTable::Entries()) {
        _features.push_back(entry.make(*_world));
        _world->features.push_back(_features.back().get());
    }
    for (const auto& feature : _features) {
        feature->AddRoutes(_routes);
    }
    // Without messaging `_messenger` stays null: `BrokerUrl` and `AppId` answer "" and `Push`
    // refuses.
    if (_options.messaging) {
        std::vector<std::string> groups;
        for (const auto& room : _world->rooms.All()) {
            groups.push_back(room.channel);
        }
        _messenger = std::make_unique<Messenger>(
            _options.data / "broker", _options.appId, _world->accounts.All(), groups,
            [this](const std::string& group, int sender, const nlohmann::json& envelope) {
                OnGroupCommand(group, sender, envelope);
            },
            [this](int userId) { OnSessionEnded(userId); });
        _world->pushes = _messenger.get();
        // The sample members sit in their rooms from the start.
        for (const auto& room : _world->rooms.All()) {
            for (const auto id : room.present) {
                _messenger->Admit(room.channel, id);
            }
        }
    }

    const auto handler = [this](const httplib::Request& request, httplib::Response& response) {
        Handle(request, response);
    };
    // One pattern takes every path, so the choice of what to answer lies in `Handle` alone.
    // httplib sends HEAD to the GET handler too; methods such as PUT have no handler here and are
    // not logged.
    _http->Get(".*", handler);
    _http->Post(".*", handler);
}

// The order matters. `Stop` wakes stalled answers so that the thread can be joined, and the world
// is pointed back at `quiet` before the messenger goes, so that `pushes` never points at a
// destroyed object.
SandboxServer::~SandboxServer() {
    Stop();
    if (_thread.joinable()) {
        _thread.join();
    }
    _world->pushes = &_world->quiet;
    _messenger.reset();
}

std::string SandboxServer::BrokerUrl() const {
    return _messenger ? _messenger->BrokerUrl() : "";
}

std::string SandboxServer::AppId() const {
    return _messenger ? _messenger->AppId() : "";
}

// A member whose messaging session ended for good is no longer in any room, as after leaving.
void SandboxServer::OnSessionEnded(int userId) {
    std::lock_guard lock(_state);
    for (auto& room : _world->rooms.All()) {
        // A user may be present in several rooms, so the loop goes on after a match and counts
        // them out of each.
        if (room.present.contains(userId)) {
            CountOut(*_world, room, userId, 0);
        }
    }
}

// Hands a member's command to the features under the state lock. The envelope must hold a string
// `command`; a missing or mistyped `recv_id` becomes 0, and `data` that is not an object becomes
// {}. A group that is no room's channel is ignored.
void SandboxServer::OnGroupCommand(const std::string& group, int sender, const nlohmann::json& envelope) {
    std::lock_guard lock(_state);
    auto& rooms = _world->rooms.All();
    const auto room = std::ranges::find_if(rooms, [&](const Room& candidate) { return candidate.channel == group; });
    if (room == rooms.end()) {
        return;
    }
    const auto data =
        envelope.contains("data") && envelope["data"].is_object() ? envelope["data"] : nlohmann::json::object();
    const auto recvId =
        envelope.contains("recv_id") && envelope["recv_id"].is_number_integer() ? envelope["recv_id"].get<int>() : 0;
    const GroupCommand command{.room = *room,
                               .sender = sender,
                               .command = envelope["command"].get<std::string>(),
                               .recv_id = recvId,
                               .data = data};
    // Caught inside the loop, so one feature's exception does not keep the command from those
    // after it.
    for (const auto& feature : _features) {
        try {
            feature->OnGroupCommand(command);
        } catch (const std::exception& error) {
            Log::Warning("sandbox: a member's '{}' was not applied: {}", command.command, error.what());
        }
    }
}

// {room, as: "service" or an account id, command, recv_id (0 when absent), data (any JSON)}; or,
// as a member, {room, as, text} for a chat line. Either may carry `name`, the member's name as
// the others see it.
void SandboxServer::Push(const std::string& body) {
    if (!_messenger) {
        throw Refusal(409, "沙盒没有启动消息服务");
    }
    // Malformed JSON throws here, and `HandleAid` turns that into a 400 envelope.
    const auto request = nlohmann::json::parse(body);
    // The mere presence of `text` makes it a chat line; a `command` sent along with it is then
    // ignored.
    const bool text = request.is_object() && request.contains("text");
    // A chat line needs a member: {"room": 101, "as": "service", "text": "hi"} gets 400. Any other
    // `as` passes this check, and one that is no known account id gets 404 below.
    if (!request.is_object() || !request.contains("room") || !request["room"].is_number_integer() ||
        !request.contains("as") ||
        (text ? !request["text"].is_string() || request["as"] == "service"
              : !request.contains("command") || !request["command"].is_string()) ||
        (request.contains("name") && !request["name"].is_string())) {
        throw Refusal(400, "参数错误：room, as, command 或 text");
    }
    const auto recvId = request.value("recv_id", 0);
    const auto data = request.contains("data") ? request["data"] : nlohmann::json();
    std::string group;
    // A copy of the account, not a pointer, because it is still used after the lock is released.
    std::optional<Account> member;
    {
        std::lock_guard lock(_state);
        const auto* room = _world->rooms.Find(request["room"].get<int>());
        if (room == nullptr) {
            throw Refusal(404, "房间不存在");
        }
        group = room->channel;
        if (request["as"] != "service") {
            const auto* account =
                request["as"].is_number_integer() ? _world->accounts.ById(request["as"].get<int>()) : nullptr;
            if (account == nullptr) {
                throw Refusal(404, "用户不存在");
            }
            member = *account;
        }
    }
    // The aid speaks for a member outside the room too: it lets them into the group first.
    if (member) {
        _messenger->Admit(group, member->id);
    }
    MemberMessage how{.text = text};
    if (request.contains("name")) {
        how.name = request["name"].get<std::string>();
    }
    std::string payload;
    if (text) {
        payload = request["text"].get<std::string>();
    } else {
        // Ordered, so that the keys go out as inserted: command, send_id, recv_id, data. The plain
        // type would sort them. A service command carries no `send_id`, and absent `data` goes out
        // as null.
        nlohmann::ordered_json envelope{{"command", request["command"]}};
        if (member) {
            envelope["send_id"] = member->id;
        }
        envelope["recv_id"] = recvId;
        envelope["data"] = data;
        payload = envelope.dump();
    }
    // Outside the lock: the broker's answer takes a round trip.
    try {
        // A null sender stands for the service. A failed publish reaches the caller of the aid as
        // 502 with the reason.
        _messenger->Publish(group, member ? &*member : nullptr, payload, how);
    } catch (const std::runtime_error& error) {
        throw Refusal(502, fmt::format("消息发送失败：{}", error.what()));
    }
}

// Blocks the calling thread until `Stop`. The port was bound in the constructor, so clients that
// connect between the two are not answered before this runs.
void SandboxServer::Serve() {
    _http->listen_after_bind();
}

// Call it at most once: assigning to a thread that is still joinable ends the process. The
// destructor joins the thread.
void SandboxServer::Start() {
    _thread = std::thread([this] { Serve(); });
}

// May be called again, as the destructor does after an earlier stop; the flag is never reset.
void SandboxServer::Stop() {
    {
        // Set under the mutex, so that a `Stall` between its check and its sleep cannot miss the
        // wake-up.
        std::lock_guard lock(_stopMutex);
        _stopping = true;
    }
    _stopped.notify_all();
    // Comes after the wake-up, since listening does not end until the workers are done, and a
    // stalled one would hold it up for its full time.
    _http->stop();
}

// True when the time ran out, false when the server is stopping. `wait_for` returns the predicate,
// hence the negation. Once `Stop` has run, each later call returns false at once.
bool SandboxServer::Stall(double seconds) {
    std::unique_lock lock(_stopMutex);
    return !_stopped.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return _stopping; });
}

// Takes `_state` itself, so the caller must not hold it. A missing token and an unknown one both
// give 0; this serves just the log, and the refusal of a bad token happens in `Call`.
int SandboxServer::UserOf(const httplib::Request& request) {
    if (!request.has_header("Authorization")) {
        return 0;
    }
    std::lock_guard lock(_state);
    const auto* account = _world->accounts.ByToken(request.get_header_value("Authorization"));
    return account != nullptr ? account->id : 0;
}

// The steps run in a fixed order: path check, aids, log, outage, faults, then the answer. The bare
// "/" is refused along with malformed paths, since nothing is left after its slash.
void SandboxServer::Handle(const httplib::Request& request, httplib::Response& response) {
    const std::string_view path = request.path;
    // Checked before any lookup, so that a hostile path is refused, not merely missed.
    if (path.size() < 2 || path.front() != '/' || !IsSafeRelativePath(path.substr(1))) {
        Log::Warning("sandbox: refused a request outside its folders ({} bytes of path)", path.size());
        response.status = 400;
        response.set_content(Refused(400, "非法路径"), jsonType);
        return;
    }
    // Branches off ahead of the log, the outage switch and the faults, so the aids still work
    // while the sandbox plays dead and an outage can be ended through them.
    if (path.starts_with(PrefixOf(Base::Sandbox))) {
        HandleAid(request, response, After(path, PrefixOf(Base::Sandbox)));
        return;
    }

    // Stays empty for files and forms. "/karaoke/song/list" gives `Karaoke` and the rest
    // "song/list"; "/karaoke" without a closing slash matches no base.
    std::optional<Base> base;
    for (const auto candidate : {Base::Api, Base::Karaoke, Base::Main}) {
        if (path.starts_with(PrefixOf(candidate))) {
            base = candidate;
        }
    }
    // `target` holds the request line's text with its escapes, so "?q=a%20b" is logged as
    // "q=a%20b", while `params` holds decoded values.
    const auto query = request.target.find('?');
    // Logged before the outage and the faults, so a test also sees the requests that were made to
    // fail.
    _log.Add({.user = UserOf(request),
              .method = request.method,
              .base = base ? std::string(NameOf(*base)) : "",
              .path = std::string(base ? After(path, PrefixOf(*base)) : path),
              .query = query == std::string::npos ? "" : request.target.substr(query + 1),
              .body = request.body,
              .type = request.get_header_value("Content-Type")});

    // Ahead of the fault table, which is not consulted during an outage.
    if (_down) {
        response.status = 503;
        return;
    }
    auto alteration = Alteration::None;
    double holdSeconds = 0;
    // `Fail` sets a bare HTTP status, while `Refuse` leaves HTTP at 200 and puts the status in the
    // envelope. These two and `Answer` end the request here without running a handler; the other
    // actions let the real answer be made and delay or alter it.
    if (const auto fault = _faults.Take(request.method, path)) {
        switch (fault->action) {
            case FaultAction::Fail:
                response.status = fault->status;
                return;
            case FaultAction::Refuse:
                response.set_content(Refused(fault->status, fault->msg), jsonType);
                return;
            case FaultAction::Answer:
                response.set_content(Answer(nlohmann::json::parse(fault->data)), jsonType);
                return;
            case FaultAction::Stall:
                // After the full wait the request goes on as if nothing had happened; a stopping
                // server answers 503 instead.
                if (!Stall(fault->seconds)) {
                    response.status = 503;
                    return;
                }
                break;
            case FaultAction::Garble:
                alteration = Alteration::Garble;
                break;
            case FaultAction::Cut:
                alteration = Alteration::Cut;
                break;
            case FaultAction::Hold:
                alteration = Alteration::Hold;
                holdSeconds = fault->seconds;
                break;
        }
    }
    // Only a file is held halfway; an API answer is held whole.
    const bool isFile = !base && _routes.FindForm(path) == nullptr;
    // The wait happens here, before the handler runs. The alteration is then cleared, because
    // `SetBody` has no wait of its own and would treat `Hold` like `Cut`.
    if (alteration == Alteration::Hold && !isFile) {
        if (!Stall(holdSeconds)) {
            response.status = 503;
            return;
        }
        alteration = Alteration::None;
    }

    if (base) {
        HandleApi(request, response, *base, After(path, PrefixOf(*base)), alteration);
        return;
    }
    if (const auto* form = _routes.FindForm(path)) {
        HandleForm(request, response, *form, alteration);
        return;
    }
    if (path.starts_with("/unity/assets/")) {
        if (const auto file = _content.Find(After(path, "/unity/assets/"))) {
            SetFile(response, *file, bytesType, alteration, holdSeconds);
            return;
        }
    } else if (path == "/scene/userImages/user_default.png") {
        if (const auto picture = _pictures.Find("user_default.png")) {
            SetBody(response, std::move(*picture), "image/png", alteration);
            return;
        }
    } else if (path.starts_with("/pictures/")) {
        if (const auto picture = _pictures.Find(After(path, "/pictures/"))) {
            SetBody(response, std::move(*picture), "image/png", alteration);
            return;
        }
    } else if (path.starts_with("/files/songs/")) {
        // The sample songs, packed beside the packages.
        if (const auto file = _content.Find("songs/" + std::string(After(path, "/files/songs/")))) {
            SetFile(response, *file, bytesType, alteration, holdSeconds);
            return;
        }
    } else if (path.starts_with("/files/")) {
        // "/files/" is also a prefix of "/files/songs/", so the songs must be tested first or they
        // would be looked up among the uploads.
        if (const auto file = _uploads.Find(After(path, "/files/"))) {
            SetFile(response, *file, bytesType, alteration, holdSeconds);
            return;
        }
    }
    // Reached by unknown paths and by known folders whose lookup found nothing; the body stays
    // empty.
    response.status = 404;
}

// Answers the built-in aids itself, without holding `_state`, as `Push` locks it on its own. A
// name it does not know, or a known one with another method, falls through to the routes that
// features added under the sandbox base.
void SandboxServer::HandleAid(const httplib::Request& request, httplib::Response& response, std::string_view path) {
    try {
        if (path == "requests" && request.method == "GET") {
            // Numbering starts at 1, so the default 0 lists everything still kept. Text that is no
            // number makes `stoll` throw and ends as 400.
            const auto since = request.has_param("since") ? std::stoll(request.get_param_value("since")) : 0;
            response.set_content(Answer({{"list", _log.Since(since)}}), jsonType);
            return;
        }
        if (path == "fault" && request.method == "POST") {
            const auto body = nlohmann::json::parse(request.body);
            // {"action": "clear"} empties the table; any other body must parse as a fault to add.
            if (body.is_object() && body.value("action", "") == "clear") {
                _faults.Clear();
            } else {
                _faults.Add(FaultTable::Parse(body));
            }
            response.set_content(Answer(nlohmann::json::object()), jsonType);
            return;
        }
        if (path == "outage" && request.method == "POST") {
            const auto body = nlohmann::json::parse(request.body);
            if (!body.is_object() || !body.contains("down") || !body["down"].is_boolean()) {
                throw Refusal(400, "参数错误：down");
            }
            _down = body["down"].get<bool>();
            response.set_content(Answer(nlohmann::json::object()), jsonType);
            return;
        }
        if (path == "hosts" && request.method == "GET") {
            // Without messaging the broker addresses and both app ids come out empty together.
            response.set_content(Answer({{"api_host", _origin + "/api/"},
                                         {"karaoke_host", _origin + "/karaoke/"},
                                         {"main_host", _origin + "/main/"},
                                         {"cdn_url", _origin + "/"},
                                         {"im_broker_url", BrokerUrl()},
                                         {"im_app_id", AppId()},
                                         {"rtc_broker_url", BrokerUrl()},
                                         {"rtc_app_id", _messenger ? _options.channelAppId : ""}}),
                                 jsonType);
            return;
        }
        if (path == "push" && request.method == "POST") {
            Push(request.body);
            response.set_content(Answer(nlohmann::json::object()), jsonType);
            return;
        }
    } catch (const Refusal& refusal) {
        // `Refusal` is itself a `std::exception`, so its handler must come first or its status and
        // text would be lost to the general 400.
        response.set_content(Refused(refusal.Status(), refusal.what()), jsonType);
        return;
    } catch (const std::exception&) {
        response.set_content(Refused(400, "请求格式错误"), jsonType);
        return;
    }
    HandleApi(request, response, Base::Sandbox, path, Alteration::None);
}

// An unknown path or a wrong method shows in the HTTP status as well as the envelope. A refusal
// from `Call` shows in the envelope alone, with HTTP at 200.
void SandboxServer::HandleApi(const httplib::Request& request, httplib::Response& response, Base base,
                              std::string_view path, Alteration alteration) {
    const auto* route = _routes.Find(base, path);
    if (route == nullptr) {
        response.status = 404;
        response.set_content(Refused(404, "接口不存在"), jsonType);
        return;
    }
    if (request.method != (route->method == Method::Get ? "GET" : "POST")) {
        response.status = 405;
        response.set_content(Refused(405, "请求方式错误"), jsonType);
        return;
    }
    SetBody(response, Call(*route, request, base != Base::Sandbox), jsonType, alteration);
}

// Forms stand apart from the API: no token check, no envelope, and the handler picks the HTTP
// status.
void SandboxServer::HandleForm(const httplib::Request& request, httplib::Response& response, const FormRoute& route,
                               Alteration alteration) {
    if (request.method != "POST") {
        response.status = 405;
        response.set_content(nlohmann::json{{"error", "a form is posted"}}.dump(), jsonType);
        return;
    }
    FormFields fields;
    // `try_emplace` leaves an existing entry alone, so of two parts with the same name the first
    // one stays.
    for (const auto& [name, part] : request.files) {
        fields.try_emplace(name, FormField{part.content, part.filename, part.content_type});
    }
    FormAnswer answer;
    try {
        // The lock covers the handler alone and is released before the answer is set. Any
        // exception, a `Refusal` included, becomes a plain 500.
        std::lock_guard lock(_state);
        answer = route.handler(*_world, fields);
    } catch (const std::exception& error) {
        Log::Error("sandbox: {} failed: {}", route.path, error.what());
        answer = {500, nlohmann::json{{"error", "internal error"}}.dump()};
    }
    response.status = answer.status;
    SetBody(response, std::move(answer.body), jsonType, alteration);
}

// Runs an API handler and always returns envelope text: refusals and exceptions of the handler are
// turned into one here.
std::string SandboxServer::Call(const Route& route, const httplib::Request& request, bool checkToken) {
    nlohmann::json body = nlohmann::json::object();
    if (!request.body.empty()) {
        // Parsing without exceptions yields a discarded value for bad JSON, which is no object, so
        // "{" and "[1]" both end in the same 400. An empty body counts as {}.
        body = nlohmann::json::parse(request.body, nullptr, false);
        if (!body.is_object()) {
            return Refused(400, "请求格式错误");
        }
    }
    std::map<std::string, std::string> query;
    for (const auto& [name, value] : request.params) {
        // `emplace` keeps the first value of a repeated name: "a=1&a=2" gives 1.
        query.emplace(name, value);
    }

    // Held until the handler returns, so handlers change the world one at a time and `user` stays
    // usable throughout.
    std::lock_guard lock(_state);
    Account* user = nullptr;
    // A token that is sent must be known, even on an `Open` route. Without one, just `Account`
    // routes refuse. Sandbox routes skip both checks and run with a null user.
    if (checkToken && request.has_header("Authorization")) {
        user = _world->accounts.ByToken(request.get_header_value("Authorization"));
        if (user == nullptr) {
            return Refused(401, "登录已失效，请重新登录");
        }
    } else if (checkToken && route.access == Access::Account) {
        return Refused(401, "请先登录");
    }
    try {
        ApiCall call(*_world, user, std::move(body), std::move(query));
        return Answer(route.handler(call));
    } catch (const Refusal& refusal) {
        return Refused(refusal.Status(), refusal.what());
    } catch (const std::exception& error) {
        // The details go to the log; the client gets a general text.
        Log::Error("sandbox: {} failed: {}", route.path, error.what());
        return Refused(500, "服务器内部错误");
    }
}

void SandboxServer::SetBody(httplib::Response& response, std::string body, const char* type, Alteration alteration) {
    switch (alteration) {
        case Alteration::None:
            response.set_content(std::move(body), type);
            return;
        case Alteration::Garble:
            // A complete HTTP answer with broken content: of 10 bytes the first 5 go out, and the
            // length announced is 5.
            response.set_content(body.substr(0, body.size() / 2), type);
            return;
        case Alteration::Cut:
        case Alteration::Hold:  // pictures are not held
            break;
    }
    // Read before `body` is moved into the lambda, as the order in which arguments are evaluated
    // is not fixed.
    const auto size = body.size();
    // Announces the full length but sends half, so the client sees the transfer break off: 10
    // bytes promised, 5 received.
    response.set_content_provider(size, type,
                                  [body = std::move(body)](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                      if (offset < body.size() / 2) {
                                          sink.write(body.data() + offset, body.size() / 2 - offset);
                                      }
                                      return false;  // ends the connection short of the length
                                  });
}

// Streams a file in chunks through a provider that httplib calls repeatedly with the next offset
// and the bytes still due, so a range request works without extra code.
void SandboxServer::SetFile(httplib::Response& response, const std::filesystem::path& file, const char* type,
                            Alteration alteration, double holdSeconds) {
    // Shared, because the provider outlives this function and must be copyable, which a stream is
    // not.
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    if (!*stream || error) {
        response.status = 404;
        return;
    }
    if (size == 0) {
        // A provider of no bytes never completes its answer; an empty file is a plain empty body.
        response.set_content(std::string(), type);
        return;
    }
    // Cut or held after half of what was asked, a range included.
    auto cutAt = std::make_shared<std::optional<std::size_t>>();
    // These marks are shared by all calls of the provider. They are fixed on the first call,
    // because `length` shrinks with each one and a later call would place the middle elsewhere.
    auto holdAt = std::make_shared<std::optional<std::size_t>>();
    auto held = std::make_shared<bool>(false);
    response.set_content_provider(size, type,
                                  [this, stream, alteration, cutAt, holdAt, held, holdSeconds](
                                      std::size_t offset, std::size_t length, httplib::DataSink& sink) {
                                      // For the range 20000 to 29999 the first call has offset
                                      // 20000 and length 10000, so the cut falls at 25000.
                                      if (alteration == Alteration::Cut && !*cutAt) {
                                          *cutAt = offset + length / 2;
                                      }
                                      if (alteration == Alteration::Hold) {
                                          if (!*holdAt) {
                                              *holdAt = offset + length / 2;
                                          }
                                          // Waits once, on the first call at or past the mark;
                                          // `held` lets the rest through without another wait.
                                          if (offset >= **holdAt && !*held) {
                                              *held = true;
                                              if (!Stall(holdSeconds)) {
                                                  return false;
                                              }
                                          }
                                          if (offset < **holdAt) {
                                              // Ends a chunk exactly on the mark. A file of 200000
                                              // bytes goes out as 65536 and 34464, waits at
                                              // 100000, then sends the rest. Without this the
                                              // second chunk would run past the mark.
                                              length = std::min(length, **holdAt - offset);
                                          }
                                      }
                                      auto chunk = std::min<std::size_t>(length, 64 * 1024);
                                      if (*cutAt) {
                                          // Nothing at or past the cut is read; a one-byte file
                                          // has its cut at 0 and sends no byte.
                                          chunk = offset < **cutAt ? std::min(chunk, **cutAt - offset) : 0;
                                      }
                                      std::string buffer(chunk, '\0');
                                      stream->seekg(static_cast<std::streamoff>(offset));
                                      stream->read(buffer.data(), static_cast<std::streamsize>(chunk));
                                      // A short read, as when the file shrank after its size was
                                      // taken, ends the transfer instead of padding it with zeros.
                                      if (stream->gcount() != static_cast<std::streamsize>(chunk)) {
                                          return false;
                                      }
                                      // Inverts every bit and keeps the length, so the download
                                      // completes with the right size and wrong content.
                                      if (alteration == Alteration::Garble) {
                                          for (auto& byte : buffer) {
                                              byte = static_cast<char>(~byte);
                                          }
                                      }
                                      sink.write(buffer.data(), buffer.size());
                                      // False once the cut is reached, which ends the connection
                                      // short of the announced length. Without a cut it is true,
                                      // and httplib stops when all bytes are sent.
                                      return !*cutAt || offset + chunk < **cutAt;
                                  });
}

}  // namespace Ulvane::Sandbox
