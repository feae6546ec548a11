/*
 * Runs another program as a child behind two pipes and talks with it one line at a time. The
 * constructor forks and executes it. Command writes a line and leaves the answer to ReadLine,
 * which gathers output in a buffer until a whole line is there. WaitForExit remembers that the
 * child was reaped, and the destructor depends on that to decide whether there is still a process
 * to kill.
 */
#include "desktop/DriverProcess.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <thread>

namespace Ulvane {

DriverProcess::DriverProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                             const std::filesystem::path& log, std::chrono::milliseconds grace)
    : _grace(grace) {
    std::vector<std::string> words{program.string()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    // These pointers lead into the strings of `words`, so that list must be complete before the
    // first is taken. The array is built before the fork because the child may not allocate.
    std::vector<char*> vector;
    for (auto& word : words) {
        vector.push_back(word.data());
    }
    vector.push_back(nullptr);
    const auto logName = log.string();
    int toChild[2];
    int fromChild[2];
    // Close-on-exec leaves the started program only the copies that dup2 makes. If it inherited
    // the write end of its own input, closing `_input` would never give it an end of file.
    if (::pipe2(toChild, O_CLOEXEC) != 0) {
        throw std::runtime_error(fmt::format("cannot start {}: {}", program.string(), std::strerror(errno)));
    }
    if (::pipe2(fromChild, O_CLOEXEC) != 0) {
        ::close(toChild[0]);
        ::close(toChild[1]);
        throw std::runtime_error(fmt::format("cannot start {}: {}", program.string(), std::strerror(errno)));
    }
    const int error = ::open(logName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::dup2(toChild[0], STDIN_FILENO);
        ::dup2(fromChild[1], STDOUT_FILENO);
        // A log that could not be opened does not stop the start; the child then keeps this
        // process's standard error.
        if (error >= 0) {
            ::dup2(error, STDERR_FILENO);
        }
        ::execv(vector[0], vector.data());
        ::_exit(127);
    }
    ::close(toChild[0]);
    ::close(fromChild[1]);
    if (error >= 0) {
        ::close(error);
    }
    if (pid < 0) {
        ::close(toChild[1]);
        ::close(fromChild[0]);
        throw std::runtime_error(fmt::format("cannot start {}: {}", program.string(), std::strerror(errno)));
    }
    _pid = pid;
    _input = toChild[1];
    _output = fromChild[0];
    // A child that ended must not end this process with SIGPIPE on the next command.
    std::signal(SIGPIPE, SIG_IGN);
}

DriverProcess::~DriverProcess() {
    if (_input >= 0) {
        ::close(_input);
    }
    WaitForExit(_grace);
    // An exited child was reaped already and its pid may belong to another process, so only a
    // running one is killed. The waitpid after it leaves no zombie.
    if (!_exited) {
        ::kill(_pid, SIGKILL);
        ::waitpid(_pid, nullptr, 0);
    }
    ::close(_output);
}

std::string DriverProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // One read can bring several lines: from "a\nb\n" this call returns "a", and the next
        // returns "b" without polling.
        if (const auto end = _buffer.find('\n'); end != std::string::npos) {
            auto line = _buffer.substr(0, end);
            _buffer.erase(0, end + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd wait{.fd = _output, .events = POLLIN, .revents = 0};
        if (left.count() <= 0 || ::poll(&wait, 1, static_cast<int>(left.count())) <= 0) {
            return "";
        }
        char chunk[4096];
        const auto got = ::read(_output, chunk, sizeof chunk);
        if (got <= 0) {
            return "";
        }
        _buffer.append(chunk, static_cast<std::size_t>(got));
    }
}

std::string DriverProcess::Command(const std::string& line, std::chrono::milliseconds timeout) {
    const auto text = line + "\n";
    if (::write(_input, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        return "";
    }
    return ReadLine(timeout);
}

int DriverProcess::WaitForExit(std::chrono::milliseconds timeout) {
    if (_exited) {
        return _exitCode;
    }
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The child is checked at least once, even with a timeout of zero.
    do {
        int status = 0;
        if (::waitpid(_pid, &status, WNOHANG) == _pid) {
            _exited = true;
            // An exit with status 3 gives 3; an end by signal gives -1, yet `_exited` is set in
            // both cases.
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            return _exitCode;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    } while (std::chrono::steady_clock::now() < deadline);
    return -1;
}

}  // namespace Ulvane
