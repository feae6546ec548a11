#include "sandbox/broker/BrokerProcess.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <chrono>
#include <stdexcept>
#include <thread>

extern char** environ;

namespace Ulvane::Sandbox {
namespace {

constexpr const char* BrokerProgram = "/usr/sbin/mosquitto";

sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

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

bool Listens(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    const auto address = Loopback(port);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

}  // namespace

BrokerProcess::BrokerProcess(std::filesystem::path folder, BrokerSettings settings)
    : _folder(std::move(folder)), _settings(std::move(settings)), _portChosen(_settings.port != 0) {
    Start();
}

BrokerProcess::~BrokerProcess() {
    Stop();
}

std::string BrokerProcess::Url() const {
    return fmt::format("mqtt://127.0.0.1:{}", _settings.port);
}

void BrokerProcess::Start() {
    if (_pid > 0) {
        return;
    }
    // A port picked here may be taken by someone else before the broker binds it: pick again.
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!_portChosen) {
            _settings.port = FreePort();
        }
        if (Launch()) {
            _portChosen = true;
            return;
        }
        if (_portChosen) {
            break;
        }
    }
    throw std::runtime_error(
        fmt::format("the broker did not start; see {} and broker.out", (_folder / "broker.log").string()));
}

bool BrokerProcess::Launch() {
    const auto config = BrokerConfig::Write(_folder, _settings);
    const std::string program = BrokerProgram;
    const std::string option = "-c";
    const std::string path = config.string();
    char* arguments[] = {const_cast<char*>(program.c_str()), const_cast<char*>(option.c_str()),
                         const_cast<char*>(path.c_str()), nullptr};
    // What the broker says before it opens its log goes beside it.
    const auto console = (_folder / "broker.out").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, console.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The sandbox blocks its stop signals for `sigwait`; a broker that inherited that mask would
    // ignore the SIGTERM of `Stop` and outlive a sandbox that is not given the time to kill it.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGINT);
    sigaddset(&defaults, SIGTERM);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = -1;
    const int spawned = posix_spawn(&pid, BrokerProgram, &actions, &attributes, arguments, environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        throw std::runtime_error("cannot run the broker");
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) {
            return false;  // it ended, most often because the port was taken
        }
        if (Listens(_settings.port)) {
            _pid = pid;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return false;
}

void BrokerProcess::Stop() {
    if (_pid <= 0) {
        return;
    }
    ::kill(_pid, SIGTERM);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    int status = 0;
    while (::waitpid(_pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    _pid = -1;
}

void BrokerProcess::Restart() {
    Stop();
    Start();
}

void BrokerProcess::SetAccounts(std::vector<BrokerAccount> accounts) {
    _settings.accounts = std::move(accounts);
    BrokerConfig::WritePasswords(_folder, _settings);
    if (_pid > 0) {
        ::kill(_pid, SIGHUP);
    }
}

}  // namespace Ulvane::Sandbox
