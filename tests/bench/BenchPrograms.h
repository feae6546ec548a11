#pragma once
#include "BenchFigures.h"
#include "support/DriverClient.h"

#include <fmt/format.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

// What the benchmarks that drive the desktop program share: the figures they print beside
// their own, and a driver command that must succeed.
namespace Ulvane::Bench {

// The machine's load average over 1, 5 and 15 minutes, which software drawing depends on.
inline std::string LoadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return fmt::format("{} {} {}", one, five, fifteen);
}

// Sends `command`; a refusal is printed with the program's error output.
inline bool Ok(Testing::DriverClient& desktop, const std::string& command, double seconds = 30) {
    const auto answer = desktop.Command(command, seconds);
    if (answer["ok"] != true) {
        fmt::print(stderr, "'{}': {}\n{}\n", command, answer.dump(), desktop.StandardError());
        return false;
    }
    return true;
}

// CPU seconds that a process, or one of its threads, has used, from its stat file.
inline double CpuSeconds(const std::string& statFile) {
    std::ifstream file(statFile);
    std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');  // the name may hold blanks
    if (close == std::string::npos) {
        return 0;
    }
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    long long user = 0, system = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14) {
            user = std::stoll(field);
        } else if (index == 15) {
            system = std::stoll(field);
            break;
        }
    }
    return static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

inline double MainThreadCpuSeconds(int pid) {
    return CpuSeconds(fmt::format("/proc/{}/task/{}/stat", pid, pid));
}

}  // namespace Ulvane::Bench
