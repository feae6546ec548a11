#pragma once
#include "sandbox/broker/BrokerConfig.h"

#include <sys/types.h>

#include <filesystem>
#include <string>

namespace Ulvane::Sandbox {

// A Mosquitto broker of our own on 127.0.0.1, configured by `BrokerConfig`. Starting waits until
// it listens; destroying the object stops it. Only the process it started is ever signalled.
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
    bool IsRunning() const { return _pid > 0; }

    int Port() const { return _settings.port; }
    std::string Url() const;  // "mqtt://127.0.0.1:<port>"
    const BrokerSettings& Settings() const { return _settings; }

    // Rewrites the password file and has the running broker read it again.
    void SetAccounts(std::vector<BrokerAccount> accounts);

private:
    bool Launch();

    std::filesystem::path _folder;
    BrokerSettings _settings;
    bool _portChosen = false;
    pid_t _pid = -1;
};

}  // namespace Ulvane::Sandbox
