/*
 * Runs the googletest tests with the log watched, so that an error which a test did not announce
 * fails that test. main hooks a log listener that copies messages into a shared list,
 * LogGuardListener empties the lists before each test and judges them after it, and tests call the
 * free functions in between. One mutex guards the lists and the level.
 */
#include "support/LogGuard.h"

#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"

#include <gtest/gtest.h>

#include <mutex>

namespace Ulvane::Testing {
namespace {

struct Logged {
    Platform::LogLevel level;
    std::string message;
};

std::mutex mutex;
std::vector<Logged> logged;
std::vector<std::string> expected;
Platform::LogLevel kept = Platform::LogLevel::Debug;

class LogGuardListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        std::lock_guard lock(mutex);
        logged.clear();
        expected.clear();
        kept = Platform::LogLevel::Debug;
        Platform::MainScheduler::Instance().BindToCurrentThread();
    }

    void OnTestEnd(const ::testing::TestInfo&) override {
        std::vector<Logged> seen;
        std::vector<std::string> wanted;
        {
            // Copied so that the lock is free while failures are reported; a message logged
            // meanwhile needs the same mutex, which is not recursive.
            std::lock_guard lock(mutex);
            seen = logged;
            wanted = expected;
        }
        for (const auto& entry : seen) {
            if (entry.level < Platform::LogLevel::Error) {
                continue;
            }
            const bool announced = std::any_of(wanted.begin(), wanted.end(), [&](const std::string& fragment) {
                return entry.message.find(fragment) != std::string::npos;
            });
            if (!announced) {
                ADD_FAILURE() << "unexpected error log: " << entry.message;
            }
        }
        // Takes out a clock that the test installed, such as the one HeadlessApp holds as a
        // member.
        Platform::Clock::Install(nullptr);
    }
};

}  // namespace

// Messages below the level are dropped as they arrive, so this has to come before the ones it
// should affect. Each test starts again at Debug.
void KeepLogsFrom(Platform::LogLevel level) {
    std::lock_guard lock(mutex);
    kept = level;
}

// May be called before or after the error is logged, since matching waits for the test's end. One
// fragment covers every message that contains it, and one that matches nothing fails no test.
void ExpectErrorLog(std::string fragment) {
    std::lock_guard lock(mutex);
    expected.push_back(std::move(fragment));
}

std::vector<std::string> LoggedSince(Platform::LogLevel level) {
    std::lock_guard lock(mutex);
    std::vector<std::string> result;
    for (const auto& entry : logged) {
        if (entry.level >= level) {
            result.push_back(entry.message);
        }
    }
    return result;
}

}  // namespace Ulvane::Testing

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    Ulvane::Platform::Log::AddListener([](Ulvane::Platform::LogLevel level, std::string_view message) {
        std::lock_guard lock(Ulvane::Testing::mutex);
        if (level >= Ulvane::Testing::kept) {
            Ulvane::Testing::logged.push_back({level, std::string(message)});
        }
    });
    ::testing::UnitTest::GetInstance()->listeners().Append(new Ulvane::Testing::LogGuardListener);
    return RUN_ALL_TESTS();
}
