/*
 * Exercises saved preferences against real files: values written by one object are read back by
 * another on the same path, a failed save leaves both the old file and the values in memory, and
 * bad paths or contents are reported as errors. The fixture gives a test its own folder before the
 * body runs and removes it afterwards, so a test may count the files in it.
 */
#include "platform/engine/Preferences.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Ulvane::Platform {
namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps runs going on at the same time apart, and the test name keeps the
        // tests of one run apart.
        folder = fs::temp_directory_path() / ("ulvane-prefs-" + std::to_string(::getpid()) + "-" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        path = (folder / "prefs.json").string();
    }
    void TearDown() override { fs::remove_all(folder); }

    static std::string Read(const std::string& file) {
        std::ifstream stream(file, std::ios::binary);
        std::ostringstream text;
        text << stream.rdbuf();
        return text.str();
    }

    fs::path folder;
    std::string path;
};

TEST_F(PreferencesTest, ValuesSurviveARestartAndKeepTheirTypes) {
    {
        Preferences preferences(path);
        preferences.SetInt("volume", 7);
        preferences.SetFloat("pitch", 0.25f);
        preferences.SetString("name", "小明");
        preferences.SetString("gone", "x");
        preferences.DeleteKey("gone");
        EXPECT_TRUE(preferences.Save());
        EXPECT_FALSE(preferences.HasUnsavedChanges());
    }
    // The first object has left its scope, so these values can come only from the file.
    Preferences preferences(path);
    EXPECT_EQ(preferences.GetInt("volume"), 7);
    EXPECT_EQ(preferences.GetFloat("pitch"), 0.25f);
    EXPECT_EQ(preferences.GetString("name"), "小明");
    EXPECT_FALSE(preferences.HasKey("gone"));
    EXPECT_EQ(preferences.GetString("volume", "fallback"), "fallback");  // another type reads as absent
    EXPECT_EQ(preferences.GetInt("missing", -3), -3);
    // A key holds one value of one type: storing a string drops the number 7, so GetInt now gives
    // its fallback of 1.
    preferences.SetString("volume", "loud");
    EXPECT_EQ(preferences.GetInt("volume", 1), 1);
}

TEST_F(PreferencesTest, AFullDiskKeepsTheEarlierFile) {
    Preferences preferences(path);
    preferences.SetInt("volume", 7);
    ASSERT_TRUE(preferences.Save());
    const auto before = Read(path);

    // A file size limit makes writes fail as a full disk does.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
    // ignored, the write returns an error instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Lowering just the soft limit lets the process raise it again afterwards. The 4096 characters
    // set below cannot fit in 64 bytes.
    small.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    preferences.SetString("long", std::string(4096, 'x'));
    Testing::ExpectErrorLog("preferences were not saved");
    // The result is kept and checked later, because the limit holds for the whole process and
    // would also hit files written by the test run.
    const bool saved = preferences.Save();
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(saved);
    EXPECT_EQ(Read(path), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);  // no temporary file left
    EXPECT_TRUE(preferences.HasUnsavedChanges());
    EXPECT_TRUE(preferences.Save());  // room again: the values were kept
    EXPECT_EQ(Preferences(path).GetString("long").size(), 4096U);
}

TEST_F(PreferencesTest, UnwritableOrUnreadableFilesAreErrors) {
    Preferences nowhere((folder / "missing" / "prefs.json").string());
    nowhere.SetInt("a", 1);
    Testing::ExpectErrorLog("preferences were not saved");
    EXPECT_FALSE(nowhere.Save());

    // The temporary stream closes at the end of this statement, so the text is in the file before
    // it is opened below. It is well-formed JSON with a string where a number belongs.
    std::ofstream(path) << "{\"ints\": {\"a\": \"text\"}}";
    Testing::ExpectErrorLog("preferences file cannot be read");
    Preferences broken(path);
    EXPECT_FALSE(broken.HasKey("a"));

    // Without a path, saving still reports success.
    Preferences memory;
    memory.SetInt("a", 1);
    EXPECT_TRUE(memory.Save());
}

}  // namespace
}  // namespace Ulvane::Platform
