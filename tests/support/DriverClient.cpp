/*
 * Runs a child program over three pipes and turns its output into lines and JSON answers. Two
 * reader threads drain standard output and standard error into buffers under one mutex, so the
 * child does not block on a full pipe while the test is busy. The test's thread writes commands,
 * waits on the condition variable for lines, and polls for the exit.
 */
#include "support/DriverClient.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>

namespace Ulvane::Testing {

DriverClient::DriverClient(const std::filesystem::path& program, const std::vector<std::string>& arguments) {
    int input[2];
    int output[2];
    int error[2];
    // Close-on-exec leaves the child only the ends that dup2 copies to 0, 1 and 2. If it kept the
    // write end of its own input, it would not see that input end.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(error, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipes";
        return;
    }
    std::vector<std::string> all{program.string()};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // These pointers refer into the strings of `all`, which must stay unchanged until execv.
    std::vector<char*> argv;
    for (auto& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    _pid = fork();
    if (_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        dup2(input[0], STDIN_FILENO);
        dup2(output[1], STDOUT_FILENO);
        dup2(error[1], STDERR_FILENO);
        execv(argv[0], argv.data());
        ::_exit(127);
    }
    // The parent drops the child's ends; with a write end still open here, the readers would not
    // reach the end of the output.
    close(input[0]);
    close(output[1]);
    close(error[1]);
    _input = input[1];
    _outputReader = std::thread([this, fd = output[0]] { Collect(fd, true); });
    _errorReader = std::thread([this, fd = error[0]] { Collect(fd, false); });
}

DriverClient::~DriverClient() {
    CloseInput();
    // The readers stop only when their pipes end, so the child has to be gone before the joins.
    if (_pid > 0 && !WaitForExit(10)) {
        kill(_pid, SIGKILL);
        WaitForExit(10);
    }
    if (_outputReader.joinable()) {
        _outputReader.join();
    }
    if (_errorReader.joinable()) {
        _errorReader.join();
    }
}

void DriverClient::Collect(int fd, bool output) {
    char buffer[4096];
    for (;;) {
        const auto got = read(fd, buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        std::lock_guard lock(_mutex);
        if (!output) {
            _error.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        // A read may stop in mid-line: "rea" stays in _partial until "dy\n" completes "ready".
        _partial.append(buffer, static_cast<std::size_t>(got));
        for (auto end = _partial.find('\n'); end != std::string::npos; end = _partial.find('\n')) {
            _lines.push_back(_partial.substr(0, end));
            _partial.erase(0, end + 1);
        }
        _arrived.notify_all();
    }
    close(fd);
    if (output) {
        std::lock_guard lock(_mutex);
        _ended = true;
        _arrived.notify_all();
    }
}

std::optional<std::string> DriverClient::ReadLine(double seconds) {
    std::unique_lock lock(_mutex);
    _arrived.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return !_lines.empty() || _ended; });
    // Lines that came before the end are still handed out after it.
    if (_lines.empty()) {
        return std::nullopt;
    }
    auto line = std::move(_lines.front());
    _lines.pop_front();
    return line;
}

nlohmann::json DriverClient::Command(const std::string& line, double seconds) {
    const auto text = line + "\n";
    if (_input < 0 || write(_input, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
        ADD_FAILURE() << "cannot send '" << line << "'";
        return nullptr;
    }
    const auto answer = ReadLine(seconds);
    if (!answer) {
        ADD_FAILURE() << "no answer to '" << line << "'; standard error:\n" << StandardError();
        return nullptr;
    }
    // With exceptions off, bad text gives a discarded value instead of a throw.
    auto json = nlohmann::json::parse(*answer, nullptr, false);
    if (json.is_discarded()) {
        ADD_FAILURE() << "the answer to '" << line << "' is not JSON: " << *answer;
        return nullptr;
    }
    return json;
}

void DriverClient::CloseInput() {
    if (_input >= 0) {
        close(_input);
        _input = -1;
    }
}

std::optional<int> DriverClient::WaitForExit(double seconds) {
    // A child can be reaped only once, so later calls answer from the stored code.
    if (_exitCode || _pid <= 0) {
        return _exitCode;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    do {
        int status = 0;
        if (waitpid(_pid, &status, WNOHANG) == _pid) {
            // Exit code 3 gives 3; death by SIGKILL gives -9.
            _exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
            return _exitCode;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

std::string DriverClient::StandardError() const {
    std::lock_guard lock(_mutex);
    return _error;
}

}  // namespace Ulvane::Testing
