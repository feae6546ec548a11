#pragma once
// The one line of figures that tools/bench reads from a benchmark program:
//   figures <program> <name>=<value> <name>=<value> ...
// with snake_case names and plain numbers (ms, MB, counts or shares of 1).

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Bench {

class Figures {
public:
    // Figures gathered over the run; the main thread only.
    static void Add(std::string name, double value) { List().emplace_back(std::move(name), value); }

    // Prints the gathered figures as the program's one line, and forgets them.
    static void Print(const char* program) {
        std::printf("figures %s", program);
        for (const auto& [name, value] : List()) {
            std::printf(" %s=%.6g", name.c_str(), value);
        }
        std::printf("\n");
        std::fflush(stdout);
        List().clear();
    }

private:
    static std::vector<std::pair<std::string, double>>& List() {
        static std::vector<std::pair<std::string, double>> list;
        return list;
    }
};

}  // namespace Ulvane::Bench
