// One visit to the karaoke room (boot, join, choose a song, sing, send a gift, follow a gift's
// marquee into another room, leave), run once cleanly to count its requests and then once for
// each N swept (below) with the Nth request failing. Each run is a child process of this test program, so
// that a crash, a sanitizer report or a leak shows as that run's exit status. In every run the
// room must not be left covered by a loading overlay, and the user must still be able to leave:
// the leave goes out and the module asks the host to close.
#include "support/DriverClient.h"
#include "support/LogGuard.h"
#include "support/app/HeadlessApp.h"

#include "foundation/BuildConfigManager.h"

#include "sandbox/SandboxServer.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;
using Testing::HeadlessApp;

constexpr const char* kNthVariable = "ULVANE_FAULT_SWEEP_NTH";
constexpr const char* kCountLine = "fault-sweep requests ";
constexpr int kUser = 3;  // a member, who leaves through the exit alert
// Runs at a time; each draws in software. ULVANE_FAULT_SWEEP_JOBS overrides it.
constexpr int kParallelRuns = 4;
// Every N takes half an hour, so by default the sweep fails the first requests (the boot's),
// the last ones (the leave's) and about 30 spread between; ULVANE_FAULT_SWEEP=all fails each.
constexpr int kEnds = 4;
constexpr int kSpread = 30;
// Lines of a failed run's output kept for its report.
constexpr std::size_t kKeptLines = 40;

bool Swept(int nth, int total) {
    const char* all = std::getenv("ULVANE_FAULT_SWEEP");
    if (all != nullptr && std::string_view(all) == "all") {
        return true;
    }
    const int stride = std::max(1, total / kSpread);
    return nth <= kEnds || nth > total - kEnds || nth % stride == 0;
}

// Requests to the sandbox whose path ends with `path`.
int Logged(HeadlessApp& app, std::string_view path) {
    httplib::Client client("127.0.0.1", app.Server().Port());
    const auto answer = client.Get("/sandbox/requests");
    if (!answer) {
        return -1;
    }
    int count = 0;
    const auto log = nlohmann::json::parse(answer->body);
    for (const auto& request : log["data"]["list"]) {
        count += request["path"].get<std::string>().ends_with(path) ? 1 : 0;
    }
    return count;
}

bool Covered(HeadlessApp& app) {
    const auto screen = app.Screen();
    return screen.FindByName("tips").has_value() || screen.FindByName("loadingCanvas").has_value();
}

// What the screen shows, for a failure.
std::string Shown(HeadlessApp& app) {
    std::string shown;
    for (const auto& element : app.Screen().Visible()) {
        if (!element.name.empty() || !element.text.empty()) {
            shown += element.name + (element.text.empty() ? " " : " '" + element.text + "' ");
        }
    }
    return shown;
}

// Taps `name` once it shows within `seconds`; false when it never did or could not be tapped.
bool TapWhenShown(HeadlessApp& app, std::string_view name, double seconds) {
    return app.WaitForName(name, seconds) && app.Tap(name).empty();
}

// Taps the last row named `name` of the user list that is up.
bool PickRow(HeadlessApp& app, std::string_view name) {
    int row = -1;
    int count = 0;
    for (const auto& shown : app.Screen().Visible()) {
        if (shown.name == "user_name_label") {
            row = shown.text == name ? count : row;
            ++count;
        }
    }
    return row >= 0 && app.Tap("user_name_label", row).empty();
}

// A gift in room 106 whose marquee comes up in room 101.
void PushMarquee(HeadlessApp& app) {
    httplib::Client client("127.0.0.1", app.Server().Port());
    const nlohmann::json data{{"room", {{"id", 106}, {"name", "录歌棚"}}},
                              {"sender", {{"id", 10004}, {"name", "老王"}, {"icon", ""}}},
                              {"receiver", {{"id", 10001}, {"name", "林小满"}, {"icon", ""}}},
                              {"gift", {{"id", 1}, {"name", "跑车"}, {"selected_id", 0}}}};
    const nlohmann::json body{
        {"room", 101}, {"as", "service"}, {"command", "/global/gift/message"}, {"recv_id", 0}, {"data", data}};
    client.Post("/sandbox/push", body.dump(), "application/json");
}

// A sheet that is up closes with a tap on the room above it; the room's own top takes no tap
// there.
void CloseSheet(HeadlessApp& app) {
    app.Screen().TapAt(180, 60);
    app.Step(30);
}

// Each step may fail under a fault: the scenario goes on with what it can. The steps that did not
// come through.
std::vector<std::string> Visit(HeadlessApp& app) {
    std::vector<std::string> missed;
    if (!app.WaitUntil(
            [&] { return app.CloseAsked() || (app.SceneName() == "ktv" && app.Screen().FindByName("more_button")); },
            90) ||
        app.CloseAsked()) {
        return {"the room did not open"};
    }
    app.WaitUntil([&] { return !Covered(app); }, 10);

    if (TapWhenShown(app, "select_music_button", 5) && TapWhenShown(app, "select_button", 10)) {
        if (!app.WaitForName("lyrics_item", 40)) {
            missed.emplace_back("the song did not start");
        }
    } else {
        missed.emplace_back("no song was chosen");
    }
    CloseSheet(app);
    app.WaitUntil([&] { return !Covered(app); }, 10);

    // To a guest, picked in the receiver list; the singer, whom the sheet offers, is the user.
    if (TapWhenShown(app, "gift_button", 5) && app.WaitForName("send_button", 10) &&
        app.WaitUntil([&] { return app.Tap("recv_container").empty(); }, 5) &&
        app.WaitUntil([&] { return PickRow(app, "夏果果"); }, 5) &&
        app.WaitUntil([&] { return app.Tap("send_button").empty(); }, 5)) {
        app.Step(60);
    }
    if (Logged(app, "gift/send/v2") != 1) {
        for (const auto& shown : app.Screen().Visible()) {
            std::cerr << shown.name << " '" << shown.text << "' ";
        }
        missed.emplace_back("no gift was sent");
    }
    CloseSheet(app);

    PushMarquee(app);
    // The marquee slides in before it takes a tap.
    const bool tapped =
        app.WaitForName("noticeview", 20) && app.WaitUntil([&] { return app.Tap("noticeview").empty(); }, 5);
    if (!tapped || !app.WaitUntil(
                       [&] {
                           const auto& room = BuildConfigManager::Instance().GetRoomSetting();
                           return room && room->id == 106 && app.Screen().FindByName("more_button");
                       },
                       60)) {
        missed.emplace_back("the room did not switch");
    }
    return missed;
}

// What a run shows at its end, whatever happened before.
void Leave(HeadlessApp& app) {
    if (app.CloseAsked()) {
        return;  // the boot gave up and asked the host to close
    }
    EXPECT_TRUE(app.WaitUntil([&] { return !Covered(app); }, 30)) << "a loading overlay stays over the screen";
    const int leaves = Logged(app, "karaoke/room/leave");
    CloseSheet(app);
    ASSERT_TRUE(TapWhenShown(app, "more_button", 10)) << "there is no way out: " << Shown(app);
    ASSERT_TRUE(app.WaitForText("确定退出房间？", 10)) << Shown(app);
    ASSERT_TRUE(TapWhenShown(app, "right_button", 5)) << Shown(app);
    EXPECT_TRUE(app.WaitUntil([&] { return app.CloseAsked(); }, 30)) << "the module did not close";
    EXPECT_EQ(Logged(app, "karaoke/room/leave"), leaves + 1) << "no leave request";
}

// The marquee's switch fails at its join: the user stays in the room and can still leave it.
TEST(FaultSweepTest, AFailedSwitchLeavesTheRoomThatCanStillBeLeft) {
    Testing::ExpectErrorLog("");
    HeadlessApp app({.user = kUser});
    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "ktv" && app.Screen().FindByName("more_button"); }, 90));
    app.WaitUntil([&] { return !Covered(app); }, 10);
    app.Pass(5);  // the messaging login
    app.Server().AddFault({.path = "room/join", .nth = 1, .action = Sandbox::FaultAction::Fail});
    PushMarquee(app);
    ASSERT_TRUE(app.WaitForName("noticeview", 20));
    ASSERT_TRUE(app.WaitUntil([&] { return app.Tap("noticeview").empty(); }, 5));
    app.Step(90);
    EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting()->id, 101);
    Leave(app);
}

// A child run; the sweep below starts it with the variable set.
TEST(FaultSweepTest, Run) {
    const char* nth = std::getenv(kNthVariable);
    if (nth == nullptr) {
        GTEST_SKIP() << "a run of the sweep below";
    }
    const int failRequest = std::atoi(nth);
    if (failRequest > 0) {
        Testing::ExpectErrorLog("");  // failed requests are logged as errors
    }
    HeadlessApp app({.user = kUser, .failRequest = failRequest > 0 ? std::optional<int>(failRequest) : std::nullopt});
    const auto missed = Visit(app);
    for (const auto& step : missed) {
        std::cerr << "missed: " << step << "\n";
        EXPECT_NE(failRequest, 0) << "a clean run missed a step: " << step;
    }
    Leave(app);
    // The leave and what follows it count too.
    const auto requests = app.RequestsSinceSignIn();
    std::cout << kCountLine << requests << std::endl;
    app.Close();
}

std::unique_ptr<DriverClient> StartRun(int nth) {
    setenv(kNthVariable, std::to_string(nth).c_str(), 1);
    auto run =
        std::make_unique<DriverClient>("/proc/self/exe", std::vector<std::string>{"--gtest_filter=FaultSweepTest.Run"});
    unsetenv(kNthVariable);
    return run;
}

// The requests a finished run counted, from its output; none when it failed.
std::optional<int> Finish(DriverClient& run, int nth, std::vector<std::string>& failures) {
    std::optional<int> counted;
    std::deque<std::string> output;  // the test's own failures are written here
    while (const auto line = run.ReadLine(600)) {
        if (line->starts_with(kCountLine)) {
            counted = std::stoi(line->substr(std::string_view(kCountLine).size()));
        }
        output.push_back(*line);
        if (output.size() > kKeptLines) {
            output.pop_front();
        }
    }
    const auto status = run.WaitForExit(30);
    if (status != 0 || !counted) {
        const auto error = run.StandardError();
        failures.push_back(fmt::format("request {} failing: status {}\n{}\n{}", nth, status.value_or(-999),
                                       fmt::join(output, "\n"),
                                       error.substr(error.size() > 6000 ? error.size() - 6000 : 0)));
    }
    return counted;
}

TEST(FaultSweepTest, EveryFailedRequestLeavesTheRoomUsableAndTheUserCanLeave) {
    std::vector<std::string> failures;
    auto clean = StartRun(0);
    const auto total = Finish(*clean, 0, failures);
    ASSERT_TRUE(total && *total > 10) << (failures.empty() ? "" : failures.front());
    std::cout << "a clean run makes " << *total << " requests\n";

    const char* jobs = std::getenv("ULVANE_FAULT_SWEEP_JOBS");
    const auto parallel =
        static_cast<std::size_t>(jobs != nullptr && std::atoi(jobs) > 0 ? std::atoi(jobs) : kParallelRuns);
    std::deque<std::pair<int, std::unique_ptr<DriverClient>>> running;
    for (int nth = 1; nth <= *total || !running.empty();) {
        if (nth <= *total && !Swept(nth, *total)) {
            ++nth;
            continue;
        }
        if (nth <= *total && running.size() < parallel) {
            running.emplace_back(nth, StartRun(nth));
            ++nth;
            continue;
        }
        Finish(*running.front().second, running.front().first, failures);
        running.pop_front();
    }
    for (const auto& failure : failures) {
        ADD_FAILURE() << failure;
    }
}

}  // namespace
}  // namespace Ulvane
