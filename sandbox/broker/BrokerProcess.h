#pragma once
#include "sandbox/broker/BrokerConfig.h"

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace Ulvane::Sandbox {

// A Mosquitto broker of our own on 127.0.0.1, configured by `BrokerConfig`. Starting waits until
// it listens; destroying the object stops it. A broker that dies is started again at once on the
// same port with the same state, and it never outlives the object: it is killed when the thread
// that watches it ends, even when the whole process is killed. Only the process it started is
// ever signalled.
//
// Logins and rights change through the dynamic-security plugin's control topic, as a back end
// would administer a deployed broker; each change returns once the broker confirmed it. The
// broker disconnects a session whose rights change, and the session's client reconnects.
class BrokerProcess {
public:
    // Keeps its files in `folder`. A port of 0 picks a free one, kept across restarts.
    BrokerProcess(std::filesystem::path folder, BrokerSettings settings);
    BrokerProcess(const BrokerProcess&) = delete;
    BrokerProcess& operator=(const BrokerProcess&) = delete;
    ~BrokerProcess();

    // Throws when the broker does not listen within five seconds.
    void Start();
    // Ends the broker and waits for it.
    void Stop();
    void Restart();
    bool IsRunning() const;
    // The running broker's process, or -1.
    pid_t Pid() const;
    // How often a broker that died was started again.
    int Revivals() const { return _revivals; }

    int Port() const { return _settings.port; }
    std::string Url() const;  // "mqtt://127.0.0.1:<port>"
    const BrokerSettings& Settings() const { return _settings; }

    // Adds the login `user` or replaces its password. Throws `std::runtime_error` when the broker
    // does not confirm it within five seconds.
    void SetPassword(const std::string& user, const std::string& password);
    // Lets `user` read `group` and the channel of that name and write there under its own name,
    // until `Revoke`. Granting twice changes nothing. Throws like `SetPassword`.
    void Grant(const std::string& user, const std::string& group);
    void Revoke(const std::string& user, const std::string& group);
    bool IsGranted(const std::string& user, const std::string& group) const;
    // Whether the broker reports a session of `user` open.
    bool HasSession(const std::string& user) const;

    class Admin;  // the administrator's session; internal

private:
    void Keep(std::shared_ptr<std::promise<void>> started);
    pid_t Launch();
    // Follows the broker's log on `fd` until it closes, keeping account of the sessions.
    void Follow(int fd);
    void Heard(std::string_view line);
    void Command(nlohmann::json commands);

    std::filesystem::path _folder;
    BrokerSettings _settings;
    BrokerAccount _admin;
    bool _portChosen = false;
    bool _stateWritten = false;

    mutable std::mutex _process;  // guards `_pid`
    pid_t _pid = -1;
    std::atomic<bool> _stopping = false;
    std::atomic<bool> _kept = false;  // the watching thread has ended
    std::atomic<int> _revivals = 0;
    std::thread _keeper;
    int _logFd = -1;  // the running broker's log, read by the keeper's follower

    mutable std::mutex _sessionMutex;              // guards what follows
    std::map<std::string, std::string> _sessions;  // client id → user

    mutable std::mutex _rights;  // guards what follows
    std::set<std::string> _logins;
    std::set<std::pair<std::string, std::string>> _grants;
    std::unique_ptr<Admin> _session;
};

}  // namespace Ulvane::Sandbox
