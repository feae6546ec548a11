/*
 * Starts, probes and stops a sandbox program on the local machine. Start runs it as a child with
 * its standard output on a pipe and reads that pipe until the child reports that it is ready,
 * taking the port from the same text. The object it returns owns the pid and the pipe, and its
 * destructor ends the child. Exec runs the same command in place of this process, so there is
 * nothing to own.
 */
#include "desktop/SandboxProcess.h"

#include "platform/base/Log.h"

#include <fmt/format.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <stdexcept>

namespace Ulvane {
namespace {

// The result points into the caller's strings, which must stay alive and unchanged until execv.
// Start calls this before it forks, since the child may not allocate.
std::vector<char*> ArgumentVector(std::vector<std::string>& arguments) {
    std::vector<char*> vector;
    vector.reserve(arguments.size() + 1);
    for (auto& argument : arguments) {
        vector.push_back(argument.data());
    }
    vector.push_back(nullptr);
    return vector;
}

}  // namespace

std::vector<std::string> SandboxCommand::Arguments() const {
    return {program.string(), "--port", std::to_string(port), "--content", content.string(), "--data", data.string()};
}

bool SandboxProcess::Listening(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) {
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    const bool connected = ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return connected;
}

std::unique_ptr<SandboxProcess> SandboxProcess::Start(const SandboxCommand& command) {
    if (!std::filesystem::exists(command.program)) {
        throw std::runtime_error(
            fmt::format("there is no sandbox program at {}; build first", command.program.string()));
    }
    std::error_code ignored;
    std::filesystem::create_directories(command.data, ignored);
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0) {
        throw std::runtime_error(fmt::format("cannot start the sandbox: {}", std::strerror(errno)));
    }
    auto arguments = command.Arguments();
    auto vector = ArgumentVector(arguments);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec. The sandbox ends with this process, even
        // when it dies without stopping it.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(pipe[1], STDOUT_FILENO);
        ::execv(vector[0], vector.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    if (pid < 0) {
        ::close(pipe[0]);
        throw std::runtime_error(fmt::format("cannot start the sandbox: {}", std::strerror(errno)));
    }
    // The child has an owner before the wait begins, so a throw below also stops it, reaps it and
    // closes the pipe. The port stays 0 until the child has named it.
    auto process = std::unique_ptr<SandboxProcess>(new SandboxProcess(pid, pipe[0], 0));

    // "port P" then "ready".
    std::string lines;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A read can end in the middle of a line, such as "port 418" and then "73\nready\n", so the
    // search covers everything received so far.
    while (lines.find("ready\n") == std::string::npos) {
        // The 20 s are for the whole wait: each round polls only for what is left.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{.fd = pipe[0], .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            throw std::runtime_error("the sandbox did not get ready within 20 s");
        }
        char buffer[256];
        const auto got = ::read(pipe[0], buffer, sizeof buffer);
        // End of output before "ready" is treated as the child's end. It is reaped here for its
        // exit status, 127 if execv failed, and `_pid` is cleared so that the destructor does not
        // signal or await it again.
        if (got <= 0) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            process->_pid = 0;
            throw std::runtime_error(
                fmt::format("the sandbox ended before it was ready (exit {}); its message is above",
                            WIFEXITED(status) ? WEXITSTATUS(status) : -1));
        }
        lines.append(buffer, static_cast<std::size_t>(got));
    }
    int port = 0;
    if (const auto at = lines.find("port "); at != std::string::npos) {
        // Skips the five characters of "port "; atoi stops at the line's end, so "port
        // 41873\nready\n" gives 41873.
        port = std::atoi(lines.c_str() + at + 5);
    }
    process->_port = port;
    Platform::Log::Info("desktop: started the sandbox on port {} (pid {})", port, pid);
    return process;
}

SandboxProcess::~SandboxProcess() {
    // A pid of 0 means already reaped. It must not reach kill, where 0 stands for this process's
    // whole group.
    if (_pid > 0) {
        ::kill(_pid, SIGTERM);
        int status = 0;
        ::waitpid(_pid, &status, 0);
        Platform::Log::Info("desktop: stopped the sandbox it had started");
    }
    ::close(_output);
}

// No fork and no pipe here: on success the sandbox keeps this process's pid and standard output.
// The lines after execv therefore run only when it failed.
int SandboxProcess::Exec(const SandboxCommand& command) {
    std::error_code ignored;
    std::filesystem::create_directories(command.data, ignored);
    auto arguments = command.Arguments();
    auto vector = ArgumentVector(arguments);
    ::execv(vector[0], vector.data());
    Platform::Log::Error("desktop: cannot run the sandbox {}: {}", command.program.string(), std::strerror(errno));
    return 1;
}

}  // namespace Ulvane
