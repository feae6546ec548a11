// A program killed while it downloads or writes its preferences starts cleanly the next time:
// what it left half written is never taken as whole. Each case kills a real child process at
// that point with SIGKILL and starts again on the same files.
#include "RoomProcessesTest.h"

#include "platform/assets/Sha256.h"
#include "platform/engine/Preferences.h"
#include "support/Polling.h"
#include "support/TreePaths.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane {
namespace {

using Testing::DriverClient;

constexpr const char* kWriterVariable = "ULVANE_PREFERENCES_WRITER";
constexpr std::size_t kValueSize = 1 << 20;

// A child that saves ever new preferences into the file the variable names, and says "ready"
// once the first save is whole.
TEST(KilledProcessTest, PreferencesWriter) {
    const char* path = std::getenv(kWriterVariable);
    if (path == nullptr) {
        GTEST_SKIP() << "the child of the preference case below";
    }
    Platform::Preferences preferences(path);
    // Each run goes on from the round that the last one left, so that every kill parts two different saves.
    const int first = preferences.GetInt("round", -1) + 1;
    for (int round = first;; ++round) {
        preferences.SetString("text", std::string(kValueSize, static_cast<char>('a' + round % 26)));
        preferences.SetInt("round", round);
        ASSERT_TRUE(preferences.Save());
        if (round == first) {
            std::cout << "ready" << std::endl;
        }
    }
}

TEST(KilledProcessTest, APreferenceWriteKilledMidwayLeavesTheLastWholeFile) {
    Testing::ScratchFolder folder;
    const auto file = folder.Path() / "prefs.json";
    auto temporary = file;
    temporary += ".tmp";
    for (int kill = 0; kill < 5; ++kill) {
        setenv(kWriterVariable, file.c_str(), 1);
        DriverClient writer("/proc/self/exe", {"--gtest_filter=KilledProcessTest.PreferencesWriter"});
        unsetenv(kWriterVariable);
        // After the test program's own lines.
        std::optional<std::string> line;
        while ((line = writer.ReadLine(60)) && *line != "ready") {
        }
        ASSERT_EQ(line, "ready") << writer.StandardError();
        // Killed while a save is half way: its temporary file is being written.
        ASSERT_TRUE(Testing::PollUntil([&] { return std::filesystem::exists(temporary); }, 30));
        ::kill(writer.Pid(), SIGKILL);
        ASSERT_EQ(writer.WaitForExit(30), -SIGKILL);

        // An unreadable file would be logged as an error, which fails the test.
        const Platform::Preferences read(file.string());
        const auto text = read.GetString("text");
        ASSERT_EQ(text.size(), kValueSize);
        const int round = read.GetInt("round", -1);
        ASSERT_GE(round, 0);
        EXPECT_EQ(text.find_first_not_of(static_cast<char>('a' + round % 26)), std::string::npos)
            << "the text and the round come from different saves";
        std::cout << "killed after round " << round << "\n";
    }
}

class KilledDownloadTest : public Testing::RoomProcessesTest {
protected:
    void Fault(const nlohmann::json& fault) {
        httplib::Client client("127.0.0.1", port);
        const auto answer = client.Post("/sandbox/fault", fault.dump(), "application/json");
        ASSERT_TRUE(answer && answer->status == 200);
    }
    std::unique_ptr<DriverClient> Start(int user) {
        return std::make_unique<DriverClient>(
            Testing::DesktopProgram(),
            std::vector<std::string>{"--headless", "--drive", "--port", std::to_string(port), "--user",
                                     std::to_string(user), "--data", (folder.Path() / "desktop").string(), "--size",
                                     "360x780"});
    }
    // A partial download with some bytes in it, under the programs' data folder.
    std::optional<std::filesystem::path> Partial() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "desktop", error)) {
            if (entry.path().extension() == ".partial" && entry.is_regular_file(error) && entry.file_size(error) > 0) {
                return entry.path();
            }
        }
        return std::nullopt;
    }
    // The stored package files whose name is not the SHA-256 of what they hold.
    std::vector<std::string> SpoiltFiles(int& checked) const {
        std::vector<std::string> spoilt;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path() / "desktop")) {
            const auto name = entry.path().filename().string();
            if (entry.is_regular_file() && name.size() == 64 &&
                name.find_first_not_of("0123456789abcdef") == std::string::npos) {
                ++checked;
                if (Platform::Sha256OfFile(entry.path()) != name) {
                    spoilt.push_back(entry.path().string());
                }
            }
        }
        return spoilt;
    }
    static void Kill(DriverClient& desktop) {
        ::kill(desktop.Pid(), SIGKILL);
        ASSERT_EQ(desktop.WaitForExit(30), -SIGKILL);
    }
};

TEST_F(KilledDownloadTest, APackageDownloadKilledMidwayIsResumedAndVerifiedOnTheNextStart) {
    // A package file stops half way for a minute.
    Fault({{"path", "/Release/files/"}, {"nth", 5}, {"action", "hold"}, {"seconds", 60}});
    {
        const auto first = Start(3);
        ASSERT_EQ(first->ReadLine(90), R"({"ok":true,"ready":true})") << first->StandardError();
        ASSERT_TRUE(Testing::PollUntil([&] { return Partial().has_value(); }, 90)) << first->StandardError();
        Kill(*first);
    }
    const auto partial = Partial();
    ASSERT_TRUE(partial) << "the half file stays for the next start";
    Fault({{"action", "clear"}});

    const auto second = Enter(3);
    ASSERT_TRUE(second);
    EXPECT_FALSE(std::filesystem::exists(*partial)) << "the half file was finished and moved into place";
    int checked = 0;
    EXPECT_EQ(SpoiltFiles(checked), std::vector<std::string>{});
    EXPECT_GT(checked, 10);
    EXPECT_EQ(second->Command("quit")["ok"], true);
    EXPECT_EQ(second->WaitForExit(20), 0) << second->StandardError();
}

TEST_F(KilledDownloadTest, ASongDownloadKilledMidwayIsFetchedWholeOnTheNextStart) {
    Fault({{"path", ".mp3"}, {"nth", 1}, {"action", "hold"}, {"seconds", 60}});
    const auto cache = folder.Path() / "desktop" / "user-3" / "audio_cache";
    const auto cached = [&] {
        std::vector<std::filesystem::path> files;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(cache, error)) {
            files.push_back(entry.path());
        }
        return files;
    };
    {
        const auto first = Enter(3);
        ASSERT_TRUE(first);
        ASSERT_TRUE(Taps(*first, "select_music_button"));
        ASSERT_TRUE(Shows(*first, "select_button", 20)) << first->StandardError();
        ASSERT_TRUE(Taps(*first, "select_button"));
        ASSERT_TRUE(Testing::PollUntil(
            [&] {
                const auto files = cached();
                return std::ranges::any_of(files,
                                           [](const auto& file) { return std::filesystem::file_size(file) > 0; });
            },
            60))
            << first->StandardError();
        Kill(*first);
    }
    std::cout << "left in the song cache:";
    for (const auto& file : cached()) {
        std::cout << " " << file.filename() << " (" << std::filesystem::file_size(file) << " bytes)";
    }
    std::cout << "\n";
    Fault({{"action", "clear"}});

    const auto second = Enter(3);
    ASSERT_TRUE(second);
    if (!Shows(*second, "lyrics_item", 5)) {
        // The song went with the killed program: choose it again.
        ASSERT_TRUE(Taps(*second, "select_music_button"));
        ASSERT_TRUE(Shows(*second, "select_button", 20)) << second->StandardError();
        ASSERT_TRUE(Taps(*second, "select_button"));
    }
    ASSERT_TRUE(Shows(*second, "lyrics_item", 40)) << second->StandardError();
    const auto files = cached();
    ASSERT_EQ(files.size(), 1U) << "a half file is left beside the song";
    bool same = false;
    for (const auto& entry : std::filesystem::directory_iterator(Testing::PackedAssets() / "songs")) {
        same = same || (entry.path().extension() == ".mp3" &&
                        Platform::Sha256OfFile(entry.path()) == Platform::Sha256OfFile(files.front()));
    }
    EXPECT_TRUE(same) << files.front() << " is not a whole song";
    EXPECT_EQ(second->Command("quit")["ok"], true);
    EXPECT_EQ(second->WaitForExit(20), 0) << second->StandardError();
}

}  // namespace
}  // namespace Ulvane
