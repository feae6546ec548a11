// The demo's driven child program, played by small shell scripts: answers line by line, a
// silent child times out, the exit status comes back, and a child that ignores the end of its
// input is killed.
#include "desktop/DriverProcess.h"

#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <fstream>
#include <sstream>

namespace Ulvane {
namespace {

using namespace std::chrono_literals;

std::string Contents(const std::filesystem::path& file) {
    std::ifstream stream(file);
    std::stringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST(DriverProcessTest, AnswersEachCommandAndEndsWithItsStatus) {
    Testing::ScratchFolder folder;
    const auto log = folder.Path() / "child.log";
    DriverProcess child("/bin/sh", {"-c", R"(echo '{"ok":true,"ready":true}'; echo starting >&2;
                                  while read line; do
                                    if [ "$line" = quit ]; then echo '{"ok":true}'; exit 3; fi
                                    echo "{\"ok\":false,\"error\":\"$line\"}"
                                  done)"},
                        log);
    EXPECT_TRUE(DriverProcess::Ok(child.ReadLine(10s)));
    const auto answer = child.Command("tap nothing", 10s);
    EXPECT_EQ(answer, R"({"ok":false,"error":"tap nothing"})");
    EXPECT_FALSE(DriverProcess::Ok(answer));
    EXPECT_EQ(child.WaitForExit(100ms), -1) << "it still runs";
    EXPECT_TRUE(DriverProcess::Ok(child.Command("quit", 10s)));
    EXPECT_EQ(child.WaitForExit(10s), 3);
    EXPECT_EQ(child.WaitForExit(0ms), 3);
    EXPECT_EQ(child.Command("tree", 1s), "") << "nobody answers once it has ended";
    EXPECT_EQ(Contents(log), "starting\n");
}

TEST(DriverProcessTest, ASilentChildTimesOutAndOneThatIgnoresItsInputIsKilled) {
    Testing::ScratchFolder folder;
    int pid = 0;
    {
        // It neither answers nor ends when its input closes.
        DriverProcess child("/bin/sh", {"-c", "exec sleep 600 < /dev/null"}, folder.Path() / "child.log", 200ms);
        pid = child.Pid();
        EXPECT_EQ(child.Command("tree", 200ms), "");
    }
    // Killed and reaped: the id no longer names a process of ours.
    EXPECT_EQ(::kill(pid, 0), -1);
    EXPECT_EQ(errno, ESRCH);
}

}  // namespace
}  // namespace Ulvane
