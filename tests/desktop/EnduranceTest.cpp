// A long visit: 50 room switches through the gift marquee with 20 sheets opened and closed in
// each room, 1,000 in all. Once back in the room of the start, the live scene objects,
// elements, images (beside the picture cache's), timers and handlers are as many as they were
// there after the first laps, and the resident memory is within 5 % of what it was after the
// fifth switch.
#include "support/DriverClient.h"
#include "support/LogGuard.h"
#include "support/app/HeadlessApp.h"

#include "foundation/BuildConfigManager.h"
#include "ui/ImageCache.h"

#include "platform/base/Allocator.h"
#include "platform/base/LiveCounter.h"
#include "platform/base/ResidentMemory.h"
#include "sandbox/SandboxServer.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <malloc.h>

#if defined(__has_feature) && __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace Ulvane {
namespace {

using Testing::HeadlessApp;

// Bytes the program holds allocated now, as the allocator counts them.
double HeapMegabytes() {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#elif defined(__GLIBC__)
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
    return 0;
#endif
}

// Anonymous memory by where it lies: the sanitizer keeps its shadow and its heap at fixed
// places (x86-64), so their growth shows apart from the rest.
std::string AnonymousMapping(std::uint64_t start) {
#if defined(__has_feature) && __has_feature(address_sanitizer)
    if (start < 0x10007fff8000ULL) {
        return "[sanitizer shadow]";
    }
    if (start >= 0x600000000000ULL && start < 0x640000000000ULL) {
        return "[sanitizer heap]";
    }
#endif
    (void)start;
    return "[anon]";
}

// Resident kilobytes by mapping: a file's name, or [heap], [stack] and anonymous memory, so
// that growth can be told apart as the allocator's, a cache's files or the program's own.
std::map<std::string, long> ResidentByMapping() {
    std::ifstream smaps("/proc/self/smaps");
    std::map<std::string, long> resident;
    std::string line;
    std::string mapping = "[anon]";
    while (std::getline(smaps, line)) {
        std::istringstream fields(line);
        std::string first;
        fields >> first;
        if (first == "Rss:") {
            long kilobytes = 0;
            fields >> kilobytes;
            resident[mapping] += kilobytes;
        } else if (!first.empty() && first.back() != ':') {
            // A mapping's header: range, permissions, offset, device, inode, then its name if any.
            std::string skip;
            std::string name;
            fields >> skip >> skip >> skip >> skip;
            std::getline(fields >> std::ws, name);
            mapping = name.empty()          ? AnonymousMapping(std::stoull(first, nullptr, 16))
                      : name.front() == '[' ? name
                                            : std::filesystem::path(name).filename().string();
        }
    }
    return resident;
}

// The mappings whose resident size moved by a megabyte or more, largest change first.
std::string Growth(const std::map<std::string, long>& before, const std::map<std::string, long>& after) {
    std::vector<std::pair<long, std::string>> changes;
    for (const auto& [name, kilobytes] : after) {
        const auto was = before.find(name);
        changes.emplace_back(kilobytes - (was != before.end() ? was->second : 0), name);
    }
    for (const auto& [name, kilobytes] : before) {
        if (!after.contains(name)) {
            changes.emplace_back(-kilobytes, name);
        }
    }
    std::ranges::sort(changes, [](const auto& a, const auto& b) { return std::abs(a.first) > std::abs(b.first); });
    std::string text;
    for (const auto& [change, name] : changes) {
        if (std::abs(change) >= 1024) {
            const auto now = after.find(name);
            text += fmt::format("  {}: {:+.1f} MB (now {:.1f} MB)\n", name, static_cast<double>(change) / 1024,
                                now != after.end() ? static_cast<double>(now->second) / 1024 : 0.0);
        }
    }
    return text.empty() ? "  no mapping moved by a megabyte\n" : text;
}

std::string Describe(const std::array<std::int64_t, 5>& counts) {
    std::string text;
    for (std::size_t kind = 0; kind < counts.size(); ++kind) {
        text += fmt::format("{} {} ", Platform::LiveKindNames[kind], counts[kind]);
    }
    return text;
}

int RoomId() {
    const auto& room = BuildConfigManager::Instance().GetRoomSetting();
    return room ? room->id : 0;
}

// A gift's marquee naming room `to` comes up in room `from`; its tap switches rooms.
::testing::AssertionResult Switch(HeadlessApp& app, int from, int to) {
    httplib::Client client("127.0.0.1", app.Server().Port());
    const nlohmann::json data{{"room", {{"id", to}, {"name", "下一间"}}},
                              {"sender", {{"id", 10004}, {"name", "老王"}, {"icon", ""}}},
                              {"receiver", {{"id", 10001}, {"name", "林小满"}, {"icon", ""}}},
                              {"gift", {{"id", 1}, {"name", "跑车"}, {"selected_id", 0}}}};
    const nlohmann::json body{
        {"room", from}, {"as", "service"}, {"command", "/global/gift/message"}, {"recv_id", 0}, {"data", data}};
    if (!client.Post("/sandbox/push", body.dump(), "application/json")) {
        return ::testing::AssertionFailure() << "the sandbox does not answer";
    }
    if (!app.WaitForName("noticeview", 20) || !app.WaitUntil([&] { return app.Tap("noticeview").empty(); }, 5)) {
        return ::testing::AssertionFailure() << "no marquee to tap in room " << from;
    }
    if (!app.WaitUntil([&] { return RoomId() == to && app.Screen().FindByName("more_button"); }, 60)) {
        return ::testing::AssertionFailure() << "the switch to room " << to << " did not happen";
    }
    // The join's overlay goes once the channel is joined.
    app.WaitUntil([&] { return !app.Screen().FindByName("tips"); }, 10);
    return ::testing::AssertionSuccess();
}

// The named elements shown on the topmost window, for a message about what covers a button.
std::string TopNames(HeadlessApp& app) {
    const auto probe = app.Screen();
    std::string names;
    for (const auto& shown : probe.Visible()) {
        if (shown.layer + 1 == probe.Layers().size() && !shown.name.empty()) {
            names += " " + shown.name;
        }
    }
    return names;
}

// Opens a sheet by its button, waits for `shown`, and closes it with a tap above it.
::testing::AssertionResult OpenAndClose(HeadlessApp& app, std::string_view button, std::string_view shown) {
    // A loading overlay (a request of the room's still out) may cover the button for a while.
    std::string error;
    if (!app.WaitUntil([&] { return (error = app.Tap(button)).empty(); }, 20)) {
        return ::testing::AssertionFailure() << error << "; on top:" << TopNames(app);
    }
    if (!app.WaitForName(shown, 5)) {
        return ::testing::AssertionFailure() << button << " did not open " << shown;
    }
    app.Step(12);  // the slide
    app.Screen().TapAt(180, 60);
    if (!app.WaitUntil([&] { return !app.Screen().FindByName(shown); }, 5)) {
        return ::testing::AssertionFailure() << shown << " did not close";
    }
    app.Step(12);
    return ::testing::AssertionSuccess();
}

// Steps until no download or pool job has run for a second: the pictures of the room just
// joined are in, so that the counts taken next compare like with like.
void Settle(HeadlessApp& app) {
    int quiet = 0;
    app.WaitUntil(
        [&] {
            quiet = Platform::BackgroundWork::Alive() == 0 ? quiet + 1 : 0;
            return quiet >= 30;
        },
        30);
}

// The live counts, pictures without those that only the memory cache of pictures keeps. The
// cache holds its limit's worth, and a picture it dropped while shown is loaded again as a second
// copy where another element shows it, so the counts are taken in a room that was opened with
// the cache emptied: otherwise the number of pictures moves by a dozen from lap to lap.
std::array<std::int64_t, 5> CountsBesideThePictureCache() {
    ImageCache::Instance().Clear();
    return Platform::LiveCounts();
}

constexpr const char* kChildVariable = "ULVANE_ENDURANCE_CHILD";

// The visit itself, in a child process of its own: the sanitizer's quarantine of freed memory,
// its allocator keeping freed pages, and the fake stacks on which it keeps every thread's
// locals to catch a use after return (tens of megabytes a thread, touched further as calls
// vary) would otherwise grow the resident memory by themselves.
TEST(EnduranceTest, Run) {
    if (std::getenv(kChildVariable) == nullptr) {
        GTEST_SKIP() << "the child of the case below";
    }
    Testing::KeepLogsFrom(Platform::LogLevel::Warning);
    // As the desktop program starts, so that a release build measures the product's memory.
    Platform::Allocator::Configure();
    // The in-process sandbox's log of every request would count as the module's memory.
    HeadlessApp app({.user = 3, .keptRequests = 100});
    ASSERT_TRUE(app.WaitUntil([&] { return app.SceneName() == "ktv" && app.Screen().FindByName("more_button"); }, 90));
    app.WaitUntil([&] { return !app.Screen().FindByName("tips"); }, 10);

    constexpr int kSwitches = 50;
    constexpr int kCountedLap = 6;
    constexpr int kSheetsPerRoom = 20;
    const std::array<std::pair<std::string_view, std::string_view>, 2> sheets{{
        {"gift_button", "send_button"},
        {"select_music_button", "select_button"},
    }};
    std::array<std::int64_t, 5> start{};
    double residentAtFifth = 0;
    std::map<std::string, long> mappingsAtFifth;
    int sheetsOpened = 0;
    for (int lap = 1; lap <= kSwitches; ++lap) {
        for (int sheet = 0; sheet < kSheetsPerRoom; ++sheet) {
            const auto& [button, shown] = sheets[static_cast<std::size_t>(sheet) % sheets.size()];
            ASSERT_TRUE(OpenAndClose(app, button, shown)) << "lap " << lap << ", sheet " << sheet;
            ++sheetsOpened;
        }
        const int from = RoomId();
        // See CountsBesideThePictureCache; the fifth lap's too, so that the memory compared is
        // also that of rooms opened on an empty cache.
        if (lap == 5 || lap == kCountedLap || lap == kSwitches) {
            ImageCache::Instance().Clear();
        }
        ASSERT_TRUE(Switch(app, from, from == 101 ? 106 : 101)) << "lap " << lap;
        Settle(app);
        std::cout << fmt::format("lap {}: {:.1f} MB resident, heap {:.1f} MB", lap, Platform::ResidentMegabytes(),
                                 HeapMegabytes())
                  << std::endl;
        if (lap == 5) {
            residentAtFifth = Platform::ResidentMegabytes();
            mappingsAtFifth = ResidentByMapping();
        }
        // Laps end in room 101 when even; the first laps fill what is made once.
        if (lap == kCountedLap) {
            start = CountsBesideThePictureCache();
            std::cout << "after lap " << kCountedLap << ": " << Describe(start) << residentAtFifth
                      << " MB at the fifth\n";
        }
    }
    ASSERT_EQ(RoomId(), 101);
    const auto resident = Platform::ResidentMegabytes();
    const auto end = CountsBesideThePictureCache();
    std::cout << "after " << kSwitches << " switches and " << sheetsOpened << " sheets: " << Describe(end) << resident
              << " MB resident, heap " << HeapMegabytes() << " MB, " << app.RequestsSinceSignIn() << " requests\n"
              << "resident since the fifth switch, by mapping:\n"
              << Growth(mappingsAtFifth, ResidentByMapping());
    for (std::size_t kind = 0; kind < end.size(); ++kind) {
        EXPECT_EQ(end[kind], start[kind]) << Platform::LiveKindNames[kind];
    }
    EXPECT_LE(resident, residentAtFifth * 1.05);
    app.Close();
}

// A quarter of an hour: run with ULVANE_ENDURANCE=1.
TEST(EnduranceTest, FiftySwitchesAndAThousandSheetsLeaveNothingBehind) {
    if (std::getenv("ULVANE_ENDURANCE") == nullptr) {
        GTEST_SKIP() << "set ULVANE_ENDURANCE=1 to run it";
    }
    const char* sanitizer = std::getenv("ASAN_OPTIONS");
    const auto options = std::string(sanitizer != nullptr ? sanitizer : "") +
                         ":quarantine_size_mb=0:thread_local_quarantine_size_kb=0:allocator_release_to_os_interval_ms=0"
                         ":detect_stack_use_after_return=0";
    setenv(kChildVariable, "1", 1);
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    Testing::DriverClient child("/proc/self/exe", {"--gtest_filter=EnduranceTest.Run"});
    unsetenv(kChildVariable);
    if (sanitizer != nullptr) {
        setenv("ASAN_OPTIONS", sanitizer, 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    std::string report;
    while (const auto line = child.ReadLine(3600)) {
        std::cout << *line << "\n";
        report += *line + "\n";
    }
    EXPECT_EQ(child.WaitForExit(60), 0) << report;
}

}  // namespace
}  // namespace Ulvane
