#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane {

// How to run the sandbox program.
struct SandboxCommand {
    std::filesystem::path program;  // ulvane-sandbox
    std::filesystem::path content;  // the packed packages it serves
    std::filesystem::path data;     // where it keeps uploads
    int port = 0;                   // 0: a free one

    std::vector<std::string> Arguments() const;
};

// A sandbox that this process started, and stops when destroyed (SIGTERM, then it is waited
// for). Main thread.
class SandboxProcess {
public:
    // Starts the program and waits for its "ready" line (at most 20 s). Throws
    // std::runtime_error saying why it did not start; the sandbox's own words ("the port P is
    // in use") reach standard error, which it shares.
    static std::unique_ptr<SandboxProcess> Start(const SandboxCommand& command);
    ~SandboxProcess();
    SandboxProcess(const SandboxProcess&) = delete;
    SandboxProcess& operator=(const SandboxProcess&) = delete;

    int Port() const { return _port; }

    // Whether something accepts connections on 127.0.0.1:`port`.
    static bool Listening(int port);
    // Replaces this process with the sandbox in the foreground; returns only when that fails.
    static int Exec(const SandboxCommand& command);

private:
    SandboxProcess(int pid, int output, int port) : _pid(pid), _output(output), _port(port) {}

    int _pid;
    int _output;  // the read end of its standard output, kept so that a late line does not kill it
    int _port;
};

}  // namespace Ulvane
