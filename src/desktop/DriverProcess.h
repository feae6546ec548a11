#pragma once
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace Ulvane {

// This program started again with `--drive`, as a second user on the same machine: commands go
// to its standard input, answers come back a line each, its standard error goes to a log file.
// It ends with this process. The destructor closes its input (which the driver reads as
// "quit"), waits up to `grace` and kills it after that. Main thread.
class DriverProcess {
public:
    // Throws std::runtime_error when it cannot be started.
    DriverProcess(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                  const std::filesystem::path& log, std::chrono::milliseconds grace = std::chrono::seconds(20));
    ~DriverProcess();
    DriverProcess(const DriverProcess&) = delete;
    DriverProcess& operator=(const DriverProcess&) = delete;

    // The next line of its standard output within `timeout`; empty on time-out or end.
    std::string ReadLine(std::chrono::milliseconds timeout);
    // Sends `line` and returns the answer line, empty when none comes within `timeout`.
    std::string Command(const std::string& line, std::chrono::milliseconds timeout);
    // Whether an answer says `{"ok":true…`.
    static bool Ok(const std::string& answer) { return answer.starts_with(R"({"ok":true)"); }
    // Its exit status once it has ended within `timeout`; -1 while it runs, or when a signal ended it.
    int WaitForExit(std::chrono::milliseconds timeout);
    int Pid() const { return _pid; }

private:
    std::chrono::milliseconds _grace;
    int _pid = -1;
    int _input = -1;
    int _output = -1;
    std::string _buffer;
    bool _exited = false;
    int _exitCode = -1;
};

}  // namespace Ulvane
