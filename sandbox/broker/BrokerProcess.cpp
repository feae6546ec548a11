/*
 * Runs a Mosquitto broker as a child process, revives it when it dies and changes its logins and
 * rights while it runs. A keeper thread launches the broker, reads its log until the pipe closes,
 * reaps it and goes round again; the log lines also tell which logins have open sessions. Changes
 * of rights go as JSON commands through one administrator's MQTT session, and a change is recorded
 * locally only after the broker accepted it. `_rights` guards that session, the logins and the
 * grants, `_process` the process id, and `_sessionMutex` the open sessions.
 */
#include "sandbox/broker/BrokerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>
#include <netinet/in.h>
#include <openssl/rand.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <fstream>
#include <map>
#include <stdexcept>
#include <utility>

namespace Ulvane::Sandbox {
namespace {

constexpr const char* BrokerProgram = "/usr/sbin/mosquitto";
// Bounds both the administrator's login and the wait for the answers to one batch of commands.
constexpr auto AnswerTime = std::chrono::seconds(5);

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Binding to port 0 makes the kernel pick a free port, which `getsockname` then reads back. The
// socket is closed again so that the broker itself can bind the number.
int FreePort() {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    auto address = Loopback(0);
    socklen_t size = sizeof address;
    if (socket < 0 || ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        if (socket >= 0) {
            ::close(socket);
        }
        throw std::runtime_error("no free loopback port");
    }
    ::close(socket);
    return ntohs(address.sin_port);
}

// A connection that succeeds shows that something accepts on the port; it is dropped at once,
// without any MQTT exchange.
bool Listens(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto address = Loopback(port);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

// 24 random bytes give 48 hexadecimal digits. They serve as the administrator's password, as a
// passing password for logins made by `Grant` and, cut to eight digits, as a client id suffix.
std::string Secret() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random bytes");
    }
    std::string text;
    for (const auto byte : bytes) {
        text += fmt::format("{:02x}", byte);
    }
    return text;
}

// A status from `waitpid` holds either a signal or an exit code, so the signal case has to be told
// apart before the code is read.
std::string Ending(int status) {
    if (WIFSIGNALED(status)) {
        return fmt::format("killed by signal {}", WTERMSIG(status));
    }
    return fmt::format("exit status {}", WEXITSTATUS(status));
}

}  // namespace

// The administrator's own session on the control topic. libmosquitto's thread reconnects it
// after a restart and holds commands sent meanwhile until the link is back.
class BrokerProcess::Admin {
public:
    // Returns only once the response topic is subscribed, because an answer to a command sent
    // earlier would be lost. The callbacks are set before connecting, as they run on
    // libmosquitto's thread as soon as its loop starts.
    Admin(int port, const BrokerAccount& account) {
        static std::once_flag once;
        // The library's setup is for the whole process, while a new `Admin` is made at each start
        // of the broker.
        std::call_once(once, [] { mosquitto_lib_init(); });
        // The "sandbox-" prefix makes `Heard` leave this connection out of the sessions. The
        // random suffix keeps two administrators from taking over each other's connection.
        _mosq = mosquitto_new(fmt::format("sandbox-admin-{}", Secret().substr(0, 8)).c_str(), true, this);
        if (_mosq == nullptr) {
            throw std::runtime_error("out of memory");
        }
        mosquitto_int_option(_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(_mosq, account.user.c_str(), account.password.c_str());
        mosquitto_reconnect_delay_set(_mosq, 1, 1, false);
        mosquitto_connect_v5_callback_set(
            _mosq, [](mosquitto* mosq, void* self, int reason, int, const mosquitto_property*) {
                // Subscribing happens here, not once after the constructor's connect, because a
                // clean session loses its subscriptions and every reconnection must make them
                // again.
                if (reason == 0) {
                    const auto topic = fmt::format("{}/response", BrokerConfig::controlTopic);
                    mosquitto_subscribe_v5(mosq, nullptr, topic.c_str(), 1, 0, nullptr);
                }
                static_cast<Admin*>(self)->Connected(reason);
            });
        mosquitto_subscribe_v5_callback_set(
            _mosq, [](mosquitto*, void* self, int, int, const int*, const mosquitto_property*) {
                static_cast<Admin*>(self)->Subscribed();
            });
        mosquitto_message_v5_callback_set(
            _mosq, [](mosquitto*, void* self, const mosquitto_message* message, const mosquitto_property*) {
                static_cast<Admin*>(self)->Answered(std::string(static_cast<const char*>(message->payload),
                                                                static_cast<std::size_t>(message->payloadlen)));
            });
        if (mosquitto_connect_async(_mosq, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS ||
            mosquitto_loop_start(_mosq) != MOSQ_ERR_SUCCESS) {
            mosquitto_destroy(_mosq);
            throw std::runtime_error("the broker's administrator cannot connect");
        }
        std::unique_lock lock(_mutex);
        // A refusal ends the wait early instead of using up the five seconds. `_ready` is tested
        // again because the wait also succeeds on a refusal.
        if (!_changed.wait_for(lock, AnswerTime, [&] { return _ready || _refused != 0; }) || !_ready) {
            // The callbacks take this mutex and `Close` waits for their thread, so holding it here
            // could block both. `Close` is called by hand since a constructor that throws runs no
            // destructor.
            lock.unlock();
            Close();
            throw std::runtime_error("the broker did not take its administrator");
        }
    }
    Admin(const Admin&) = delete;
    Admin& operator=(const Admin&) = delete;
    ~Admin() { Close(); }

    // Runs the commands and returns the broker's answers in their order; throws when one is
    // refused or the broker does not answer in time.
    void Run(nlohmann::json commands) {
        std::vector<std::string> ids;
        for (auto& command : commands) {
            // The numbers go on across batches, so an answer that comes after its batch timed out
            // cannot be taken for one to a newer command.
            ids.push_back(std::to_string(++_nextId));
            command["correlationData"] = ids.back();
        }
        const auto payload = nlohmann::json{{"commands", commands}}.dump();
        // Quality of service 1 makes the library repeat the packet until the broker acknowledges
        // it. That shows only delivery; whether the commands were carried out comes on the
        // response topic.
        const int sent = mosquitto_publish_v5(_mosq, nullptr, BrokerConfig::controlTopic,
                                              static_cast<int>(payload.size()), payload.data(), 1, false, nullptr);
        if (sent != MOSQ_ERR_SUCCESS) {
            throw std::runtime_error(fmt::format("cannot administer the broker: {}", mosquitto_strerror(sent)));
        }
        std::unique_lock lock(_mutex);
        const bool answered = _changed.wait_for(lock, AnswerTime, [&] {
            return std::ranges::all_of(ids, [&](const std::string& id) { return _answers.contains(id); });
        });
        // Answers of this batch are removed before anything is thrown, also when some are missing.
        // The first refusal in command order is the one reported.
        std::string refusal;
        for (const auto& id : ids) {
            if (const auto found = _answers.find(id); found != _answers.end()) {
                if (refusal.empty() && !found->second.empty()) {
                    refusal = found->second;
                }
                _answers.erase(found);
            }
        }
        if (!answered) {
            throw std::runtime_error("the broker did not answer its administrator in time");
        }
        if (!refusal.empty()) {
            throw std::runtime_error("the broker refused a change of rights: " + refusal);
        }
    }

private:
    void Close() {
        // Disconnecting first lets the loop thread end, stopping waits for it, and only then is
        // the handle that it uses freed.
        mosquitto_disconnect(_mosq);
        mosquitto_loop_stop(_mosq, true);
        mosquitto_destroy(_mosq);
    }

    void Connected(int reason) {
        const std::lock_guard lock(_mutex);
        // A reconnection with reason 0 also clears an earlier refusal.
        _refused = reason;
        _changed.notify_all();
    }
    void Subscribed() {
        const std::lock_guard lock(_mutex);
        _ready = true;
        _changed.notify_all();
    }
    void Answered(const std::string& payload) {
        // Parsing without exceptions, since this runs inside a callback of a C library. Malformed
        // text gives a discarded value, which fails the object test below.
        const auto answer = nlohmann::json::parse(payload, nullptr, false);
        if (!answer.is_object() || !answer.contains("responses") || !answer["responses"].is_array()) {
            return;
        }
        const std::lock_guard lock(_mutex);
        for (const auto& response : answer["responses"]) {
            if (response.contains("correlationData") && response["correlationData"].is_string()) {
                // An error is stored as dumped JSON, quotes included, so even an empty error text
                // is not empty here; the empty string is left to mean success.
                _answers[response["correlationData"].get<std::string>()] =
                    response.contains("error") ? response["error"].dump() : "";
            }
        }
        _changed.notify_all();
    }

    mosquitto* _mosq = nullptr;
    std::atomic<int> _nextId = 0;
    std::mutex _mutex;
    std::condition_variable _changed;
    // Stays true when the link drops later; it marks the first subscription, for which the
    // constructor waits.
    bool _ready = false;
    int _refused = 0;
    std::map<std::string, std::string> _answers;  // correlation → error, empty when done
};

BrokerProcess::BrokerProcess(std::filesystem::path folder, BrokerSettings settings)
    : _folder(std::move(folder)),
      _settings(std::move(settings)),
      _admin{"sandbox-admin", Secret()},
      _portChosen(_settings.port != 0) {
    for (const auto& account : _settings.accounts) {
        // These logins are in the state file from the start, so `SetPassword` must change them and
        // not try to create them.
        _logins.insert(account.user);
    }
    Start();
}

BrokerProcess::~BrokerProcess() {
    Stop();
}

std::string BrokerProcess::Url() const {
    return fmt::format("mqtt://127.0.0.1:{}", _settings.port);
}

bool BrokerProcess::IsRunning() const {
    return Pid() > 0;
}

pid_t BrokerProcess::Pid() const {
    const std::lock_guard lock(_process);
    return _pid;
}

// Does nothing while a keeper thread exists. Otherwise it returns when the broker listens and the
// administrator is logged in, or throws.
void BrokerProcess::Start() {
    if (_keeper.joinable()) {
        return;
    }
    // Written for the first start only. A later start must find the file as the plugin left it, or
    // `_logins` and `_grants` would name entries that the broker no longer has.
    if (!_stateWritten) {
        BrokerConfig::WriteSecurity(_folder, _settings, _admin);
        _stateWritten = true;
    }
    // Both flags are reset before the thread exists, because `Keep` tests `_stopping` first and
    // `Stop` waits on `_kept`.
    _stopping = false;
    _kept = false;
    auto started = std::make_shared<std::promise<void>>();
    auto launched = started->get_future();
    // The broker is this thread's child: the kernel kills it when the thread ends.
    _keeper = std::thread([this, started] { Keep(started); });
    // When the first launch fails, `Keep` sets the exception and leaves its loop, so the join
    // ends. It also leaves the thread unjoinable, which is what lets `Start` be called again.
    try {
        launched.get();
    } catch (...) {
        _keeper.join();
        throw;
    }
    const std::lock_guard lock(_rights);
    _session = std::make_unique<Admin>(_settings.port, _admin);
}

// The keeper thread's whole life. `started` is settled once, by the first launch; after that,
// failures stay inside the loop.
void BrokerProcess::Keep(std::shared_ptr<std::promise<void>> started) {
    bool first = true;
    while (!_stopping) {
        pid_t pid = -1;
        try {
            pid = Launch();
        } catch (...) {
            // Only the first failure reaches `Start`. Later ones leave `pid` at -1 and are tried
            // again after the pause below.
            if (first) {
                started->set_exception(std::current_exception());
                break;
            }
        }
        if (first) {
            first = false;
            if (pid < 0) {
                started->set_exception(std::make_exception_ptr(std::runtime_error(fmt::format(
                    "the broker did not start; see {} and broker.out", (_folder / "broker.log").string()))));
                break;
            }
            started->set_value();
        }
        if (pid < 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            continue;
        }
        // The log closes when the broker ends; then every session it had is over.
        Follow(std::exchange(_logFd, -1));
        int status = 0;
        // Reaps the child and collects its status for the message below; a wait cut short by a
        // signal is resumed.
        while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        {
            const std::lock_guard lock(_process);
            // From here `Stop` finds no process to signal, as the system may give the reaped
            // number to another one.
            _pid = -1;
        }
        if (_stopping) {
            break;
        }
        ++_revivals;
        std::fprintf(stderr, "sandbox: the broker on port %d ended (%s); starting it again\n", _settings.port,
                     Ending(status).c_str());
    }
    // The last act of the thread: `Stop` polls this flag before it joins.
    _kept = true;
}

// Returns the process id once the broker accepts connections, or -1. With an open port it tries up
// to five different ones; with a settled port it tries once and leaves repeating to `Keep`.
pid_t BrokerProcess::Launch() {
    // A port picked here may be taken by someone else before the broker binds it: pick again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!_portChosen) {
            _settings.port = FreePort();
        }
        // Both texts are made before the fork because the child must not allocate memory.
        const auto config = BrokerConfig::WriteConfig(_folder, _settings).string();
        // What the broker says before it opens its log goes beside it.
        const auto console = (_folder / "broker.out").string();
        int log[2];
        // Close-on-exec keeps the pipe out of other programs that the process starts; a stray copy
        // of the write end would hide the end of the log. The child's `dup2` onto descriptor 1
        // gives a copy without that flag.
        if (::pipe2(log, O_CLOEXEC) != 0) {
            throw std::runtime_error("cannot run the broker");
        }
        const pid_t parent = ::getpid();
        const pid_t pid = ::fork();
        if (pid < 0) {
            ::close(log[0]);
            ::close(log[1]);
            throw std::runtime_error("cannot run the broker");
        }
        if (pid == 0) {
            // Only async-signal-safe calls between fork and exec.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            // The parent may have ended before `prctl` took effect, and then the death signal
            // would never come. A changed parent id shows this.
            if (::getppid() != parent) {
                ::_exit(1);
            }
            // The sandbox blocks its stop signals for `sigwait`; a broker that inherited that mask
            // would ignore the SIGTERM of `Stop`.
            sigset_t none;
            sigemptyset(&none);
            ::sigprocmask(SIG_SETMASK, &none, nullptr);
            ::signal(SIGINT, SIG_DFL);
            ::signal(SIGTERM, SIG_DFL);
            ::dup2(log[1], 1);
            // Descriptor 2 takes what the broker prints outside its log, such as a complaint about
            // its configuration. Appending keeps the text of earlier attempts.
            const int out = ::open(console.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
            if (out >= 0) {
                ::dup2(out, 2);
            }
            ::execl(BrokerProgram, BrokerProgram, "-c", config.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(log[1]);
        {
            const std::lock_guard lock(_process);
            _pid = pid;
        }
        // The parent has closed its own write end by now, so reading here meets the end of file
        // once the broker's side is closed.
        _logFd = log[0];
        // `Stop` sets `_stopping` and then reads the process id; here the id is stored first and
        // the flag read after. Whatever the timing, one of the two sees the other, so a broker
        // launched during a stop is ended by one side.
        if (_stopping) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            const std::lock_guard lock(_process);
            _pid = -1;
            ::close(_logFd);
            _logFd = -1;
            return -1;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool ended = false;
        while (std::chrono::steady_clock::now() < deadline && !_stopping) {
            int status = 0;
            // A match means that the child has ended and is already reaped, so the kill and wait
            // after the loop must be skipped.
            if (::waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;  // most often because the port was taken
                break;
            }
            if (Listens(_settings.port)) {
                // From now on the port is fixed. Later launches reuse it, and `Url` and the
                // clients that reconnect stay right across a revival.
                _portChosen = true;
                return pid;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // The time ran out or a stop was asked for while the child still runs, so it is killed and
        // reaped before another attempt.
        if (!ended) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        ::close(_logFd);
        _logFd = -1;
        {
            const std::lock_guard lock(_process);
            _pid = -1;
        }
        // Another try makes sense only while a different port can be picked and nobody is
        // stopping.
        if (_portChosen || _stopping) {
            break;
        }
    }
    return -1;
}

void BrokerProcess::Stop() {
    if (!_keeper.joinable()) {
        return;
    }
    {
        // The administrator goes first, or its thread would keep trying to reconnect to a broker
        // that is being shut down. Taking `_rights` also waits for a change of rights that is
        // under way.
        const std::lock_guard lock(_rights);
        _session.reset();
    }
    // Set before the signal, so that `Keep` takes the broker's end for a stop and does not start
    // it again.
    _stopping = true;
    if (const auto pid = Pid(); pid > 0) {
        ::kill(pid, SIGTERM);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Polls every 2 ms until `Keep` is through. After five seconds a broker that ignored the
    // SIGTERM is killed, which closes its log and lets `Follow` return.
    while (!_kept) {
        if (std::chrono::steady_clock::now() > deadline) {
            if (const auto pid = Pid(); pid > 0) {
                ::kill(pid, SIGKILL);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    _keeper.join();
}

// Port, logins and grants carry over: the port is settled by the first launch, and the plugin's
// file is not written anew.
void BrokerProcess::Restart() {
    Stop();
    Start();
}

// The caller must hold `_rights`, as the three callers here do; it guards `_session` and lets one
// batch run at a time.
void BrokerProcess::Command(nlohmann::json commands) {
    if (!_session) {
        throw std::runtime_error("the broker is not running");
    }
    _session->Run(std::move(commands));
}

// Creates the login when it is new and otherwise changes only its password, leaving its roles as
// they are.
void BrokerProcess::SetPassword(const std::string& user, const std::string& password) {
    const std::lock_guard lock(_rights);
    if (_logins.contains(user)) {
        Command({{{"command", "setClientPassword"}, {"username", user}, {"password", password}}});
        return;
    }
    auto role = BrokerConfig::OwnRole(user, _settings);
    role["command"] = "createRole";
    // The role comes before the client in the batch because the client names it.
    Command({role,
             {{"command", "createClient"},
              {"username", user},
              {"password", password},
              {"roles", nlohmann::json::array({{{"rolename", BrokerConfig::OwnRoleName(user)}}})}}});
    // Reached only when the broker accepted both commands, as `Command` throws otherwise.
    _logins.insert(user);
}

void BrokerProcess::Grant(const std::string& user, const std::string& group) {
    const std::lock_guard lock(_rights);
    // Granting twice is a plain return; a second "createRole" for the same name would be refused.
    if (_grants.contains({user, group})) {
        return;
    }
    if (!_logins.contains(user)) {
        // A login that does not exist yet (a channel user before its first token) gets the right
        // now and its password later.
        auto own = BrokerConfig::OwnRole(user, _settings);
        own["command"] = "createRole";
        Command({own,
                 {{"command", "createClient"},
                  {"username", user},
                  {"password", Secret()},
                  {"roles", nlohmann::json::array({{{"rolename", BrokerConfig::OwnRoleName(user)}}})}}});
        _logins.insert(user);
    }
    auto role = BrokerConfig::RoomRole(user, group);
    role["command"] = "createRole";
    // The role is unique to this user and group, so `Revoke` can delete it without touching
    // anybody else's rights.
    Command(
        {role,
         {{"command", "addClientRole"}, {"username", user}, {"rolename", BrokerConfig::RoomRoleName(user, group)}}});
    _grants.insert({user, group});
}

void BrokerProcess::Revoke(const std::string& user, const std::string& group) {
    const std::lock_guard lock(_rights);
    // Revoking what was never granted, or was revoked already, sends nothing.
    if (!_grants.contains({user, group})) {
        return;
    }
    // Deleting the role takes it from the client and closes the client's sessions, so that no
    // subscription made under the right goes on.
    Command({{{"command", "deleteRole"}, {"rolename", BrokerConfig::RoomRoleName(user, group)}}});
    _grants.erase({user, group});
}

// Takes over `fd` and closes it. Runs on the keeper thread until the broker's end closes the pipe,
// copying each whole line to the log file and passing it to `Heard`.
void BrokerProcess::Follow(int fd) {
    std::ofstream copy(_folder / "broker.log", std::ios::app);
    std::string pending;
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        // A read may end inside a line, so the rest waits in `pending`: after "ab\ncd" the line
        // "ab" is handled and "cd" stays for the next read. `line` points into `pending` and is
        // valid only until the erase in the loop's step.
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const auto line = std::string_view(pending).substr(0, end);
            copy << line << '\n' << std::flush;
            Heard(line);
        }
    }
    ::close(fd);
    std::map<std::string, std::string> open;
    {
        const std::lock_guard lock(_sessionMutex);
        // Emptied in one step under the lock, and the handler is called after it is released, so
        // that it may ask `HasSession` without blocking itself.
        open.swap(_sessions);
    }
    // A set, so that a user with several open sessions is reported once.
    std::set<std::string> users;
    for (const auto& [client, user] : open) {
        users.insert(user);
    }
    if (_settings.onSessionEnded) {
        for (const auto& user : users) {
            _settings.onSessionEnded(user);
        }
    }
}

// The broker's notices: "New client connected from <address> as <client> (p5, c1, k15, u'<user>')."
// and "Client <client> <how it ended>", which names a disconnection or a closed connection.
void BrokerProcess::Heard(std::string_view line) {
    // Drops the time stamp before the first ": ", so that "1234: Client web-1 disconnected." is
    // read from "Client" on.
    if (const auto stamp = line.find(": "); stamp != std::string_view::npos) {
        line.remove_prefix(stamp + 2);
    }
    constexpr std::string_view connected = "New client connected from ";
    constexpr std::string_view client = "Client ";
    if (line.starts_with(connected)) {
        const auto as = line.find(" as ");
        const auto user = line.rfind(", u'");
        if (as == std::string_view::npos || user == std::string_view::npos) {
            return;
        }
        // The id runs from behind " as " to the next space, and the name stands between the quotes
        // after the last ", u'". With "as web-1 (p5, c1, k15, u'7')" the pair is "web-1" and "7".
        const auto id = line.substr(as + 4, line.find(' ', as + 4) - (as + 4));
        // The sandbox's own one-off connections speak for a user without being their session.
        if (id.starts_with("sandbox-")) {
            return;
        }
        const auto name = line.substr(user + 4, line.find('\'', user + 4) - (user + 4));
        const std::lock_guard lock(_sessionMutex);
        // Keyed by client id, so a client that connects again overwrites its entry and is not
        // counted twice.
        _sessions[std::string(id)] = std::string(name);
        return;
    }
    if (!line.starts_with(client)) {
        return;
    }
    const auto rest = line.substr(client.size());
    const auto space = rest.find(' ');
    if (space == std::string_view::npos) {
        return;
    }
    // For "Client web-1 disconnected." the id is "web-1" and `how` is "disconnected.".
    const auto how = rest.substr(space + 1);
    // A client id that logs in again replaces its old connection; the session goes on.
    if (how.starts_with("already connected") || (how.find("disconnect") == std::string_view::npos &&
                                                 how.find("closed its connection") == std::string_view::npos)) {
        return;
    }
    std::string user;
    {
        const std::lock_guard lock(_sessionMutex);
        const auto found = _sessions.find(std::string(rest.substr(0, space)));
        // Unknown ids are passed over. These include the sandbox's own connections, which were not
        // recorded, and a client whose end was already handled.
        if (found == _sessions.end()) {
            return;
        }
        user = found->second;
        _sessions.erase(found);
        // The ended session is erased before this search, so a match is a different one and the
        // user still counts as connected.
        for (const auto& [id, name] : _sessions) {
            if (name == user) {
                return;  // another session of the same login goes on
            }
        }
    }
    // Called after the lock is released, as in `Follow`, and on the keeper thread: while the
    // handler runs, no further log lines are read.
    if (_settings.onSessionEnded) {
        _settings.onSessionEnded(user);
    }
}

// Answers from the log lines read so far, so it can trail the broker by a moment.
bool BrokerProcess::HasSession(const std::string& user) const {
    const std::lock_guard lock(_sessionMutex);
    return std::ranges::any_of(_sessions, [&](const auto& session) { return session.second == user; });
}

bool BrokerProcess::IsGranted(const std::string& user, const std::string& group) const {
    // `_rights` is held through a whole change, so this may wait for the broker's answer and then
    // sees the change complete or not at all.
    const std::lock_guard lock(_rights);
    return _grants.contains({user, group});
}

}  // namespace Ulvane::Sandbox
