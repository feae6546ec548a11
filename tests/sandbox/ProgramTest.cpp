#include "support/Polling.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace Ulvane::Sandbox {
namespace {

// The real program, with its standard output and error read through pipes.
class Program {
public:
    explicit Program(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), Testing::SandboxProgram());
        int out[2];
        int err[2];
        EXPECT_EQ(pipe(out), 0);
        EXPECT_EQ(pipe(err), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, err[0]);
        std::vector<char*> argv;
        for (auto& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        close(err[1]);
        _out = fdopen(out[0], "r");
        _err = err[0];
    }

    ~Program() {
        if (_pid > 0) {
            kill(_pid, SIGKILL);
            Wait();
        }
        fclose(_out);
        close(_err);
    }

    // The next line of standard output, without its end; "" at the end of the output.
    std::string Line() {
        char buffer[256];
        if (fgets(buffer, sizeof buffer, _out) == nullptr) {
            return "";
        }
        std::string line = buffer;
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
        }
        return line;
    }

    // Everything on standard error; call once the program has ended.
    std::string Errors() {
        std::string text;
        char buffer[512];
        for (ssize_t n; (n = read(_err, buffer, sizeof buffer)) > 0;) {
            text.append(buffer, static_cast<std::size_t>(n));
        }
        return text;
    }

    void Terminate() { kill(_pid, SIGTERM); }
    void Kill() { kill(_pid, SIGKILL); }

    // The exit status, once the program has ended.
    int Wait() {
        int status = 0;
        waitpid(_pid, &status, 0);
        _pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t _pid = 0;
    FILE* _out = nullptr;
    int _err = -1;
};

int PortOf(const std::string& line) {
    EXPECT_EQ(line.rfind("port ", 0), 0u) << line;
    return std::stoi(line.substr(5));
}

// Whether /proc/net/tcp shows a listening socket on `port`, and at which address (hex, as there).
std::vector<std::string> ListeningAddresses(int port) {
    std::ifstream table("/proc/net/tcp");
    std::vector<std::string> addresses;
    std::string line;
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, local, remote, state;
        fields >> slot >> local >> remote >> state;
        const auto colon = local.find(':');
        if (state == "0A" && std::stoi(local.substr(colon + 1), nullptr, 16) == port) {
            addresses.push_back(local.substr(0, colon));
        }
    }
    return addresses;
}

// The running processes whose command line names `text`; a finished child that is not yet
// reaped has no command line.
std::vector<pid_t> ProcessesNaming(const std::string& text) {
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const auto name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream cmdline(entry.path() / "cmdline");
        const std::string command((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
        if (command.find(text) != std::string::npos) {
            found.push_back(std::stoi(name));
        }
    }
    return found;
}

TEST(ProgramTest, SaysReadyListeningOnLoopbackOnlyAndStopsOnTerm) {
    Testing::ScratchFolder folder;
    Program sandbox({"--port", "0", "--data", folder.Path().string(), "--content", folder.Path().string()});
    const int port = PortOf(sandbox.Line());
    EXPECT_EQ(sandbox.Line(), "ready");
    EXPECT_EQ(ListeningAddresses(port), std::vector<std::string>{"0100007F"});

    Program second({"--port", std::to_string(port), "--data", folder.Path().string()});
    const auto shared = second.Line();
    EXPECT_EQ(shared, "") << "a second server shares the port";
    if (!shared.empty()) {
        second.Terminate();
    }
    EXPECT_EQ(second.Wait(), 1);
    EXPECT_NE(second.Errors().find("the port " + std::to_string(port) + " is in use"), std::string::npos);

    // The broker does not inherit the sandbox's blocked stop signals, so it ends with it at once.
    const auto broker = (folder.Path() / "broker").string();
    EXPECT_EQ(ProcessesNaming(broker).size(), 1u);
    sandbox.Terminate();
    EXPECT_EQ(sandbox.Line(), "");
    EXPECT_EQ(sandbox.Wait(), 0);
    EXPECT_TRUE(ProcessesNaming(broker).empty());
}

TEST(ProgramTest, ABrokerThatDiesComesBackAndNoneOutlivesAKilledSandbox) {
    Testing::ScratchFolder folder;
    Program sandbox({"--port", "0", "--data", folder.Path().string(), "--content", folder.Path().string()});
    PortOf(sandbox.Line());
    EXPECT_EQ(sandbox.Line(), "ready");
    // The folder is this sandbox's alone, so its name tells this broker from any other.
    const auto broker = (folder.Path() / "broker").string();
    const auto first = ProcessesNaming(broker);
    ASSERT_EQ(first.size(), 1u);

    ASSERT_EQ(kill(first[0], SIGKILL), 0);
    EXPECT_TRUE(Testing::PollUntil(
        [&] {
            const auto now = ProcessesNaming(broker);
            return now.size() == 1 && now[0] != first[0];
        },
        5));

    sandbox.Kill();
    sandbox.Wait();
    EXPECT_TRUE(Testing::PollUntil([&] { return ProcessesNaming(broker).empty(); }, 5));
    EXPECT_NE(sandbox.Errors().find("ended (killed by signal 9); starting it again"), std::string::npos);
}

TEST(ProgramTest, RefusesUnknownOptions) {
    for (const auto& arguments :
         std::vector<std::vector<std::string>>{{"--bind", "0.0.0.0"}, {"--port", "70000"}, {"--port"}}) {
        Program sandbox(arguments);
        EXPECT_EQ(sandbox.Line(), "");
        EXPECT_EQ(sandbox.Wait(), 2);
        EXPECT_NE(sandbox.Errors().find("ulvane-sandbox:"), std::string::npos);
    }
}

}  // namespace
}  // namespace Ulvane::Sandbox
