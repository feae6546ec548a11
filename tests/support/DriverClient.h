#pragma once
#include <nlohmann/json.hpp>

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Testing {

// A child program that takes lines on standard input and answers lines on standard output:
// the desktop host with --drive (one JSON line a command), or the sandbox ("port P", "ready").
// Its standard error is kept for the test to read. The destructor closes its input, waits a
// few seconds for it to end, and kills it after that; it ends with this process in any case.
class DriverClient {
public:
    DriverClient(const std::filesystem::path& program, const std::vector<std::string>& arguments);
    ~DriverClient();
    DriverClient(const DriverClient&) = delete;
    DriverClient& operator=(const DriverClient&) = delete;

    // The next line of standard output within `seconds` of wall time; none on time-out or end.
    std::optional<std::string> ReadLine(double seconds = 30);
    // Sends `line` and reads one answer as JSON; null (and a test failure) when none comes or
    // it is not JSON.
    nlohmann::json Command(const std::string& line, double seconds = 30);
    // Closes standard input, so that the program sees its end.
    void CloseInput();
    // The exit code once it has ended within `seconds`; none while it runs (-signal when killed).
    std::optional<int> WaitForExit(double seconds);
    std::string StandardError() const;
    int Pid() const { return _pid; }

private:
    void Collect(int fd, bool output);

    int _pid = -1;
    int _input = -1;
    std::optional<int> _exitCode;
    mutable std::mutex _mutex;
    std::condition_variable _arrived;
    std::deque<std::string> _lines;
    std::string _partial;
    std::string _error;
    bool _ended = false;
    std::thread _outputReader;
    std::thread _errorReader;
};

}  // namespace Ulvane::Testing
