/*
 * Checks how log messages and exception objects become crash reports with a name, a reason, a
 * stack and an uncaught flag. The fixture's reporter hands its reports to a lambda that appends
 * them to a vector, so a test either calls HandleException directly or writes to Platform::Log and
 * then reads that vector. Error lines logged on purpose are announced first through
 * Testing::ExpectErrorLog. The sink tests at the end use reporters of their own: one forwards to a
 * fake host that can refuse, the other is the process-wide reporter set by InitReportor.
 */
#include "FakeHostServices.h"
#include "foundation/BusinessException.h"
#include "foundation/CrashReportor.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

struct Report {
    std::string name, reason, stack;
    bool uncaught;
    bool operator==(const Report&) const = default;
};

// GoogleTest picks this up to print both reports when an EXPECT_EQ fails; without it the failure
// would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Report& r) {
    return out << "{" << r.name << " | " << r.reason << " | " << r.stack << " | " << r.uncaught << "}";
}

class CrashReportorTest : public ::testing::Test {
protected:
    // Declared before the reporter because the reporter's lambda writes into it: members are
    // destroyed in reverse order, so the vector outlives the sink.
    std::vector<Report> reports;
    CrashReportor reporter{[this](const std::string& name, const std::string& reason, const std::string& stack,
                                  bool uncaught) { reports.push_back({name, reason, stack, uncaught}); }};
};

TEST_F(CrashReportorTest, OnlyErrorsAndExceptionsAreReported) {
    for (const auto level : {LogSeverity::Log, LogSeverity::LogDebug, LogSeverity::LogInfo, LogSeverity::LogWarning,
                             LogSeverity::LogAssert}) {
        // The text has a well-formed "Type: reason" shape, so the severity alone must be what
        // keeps it from being reported.
        reporter.HandleException(level, "", "SomeException: text", "", false);
    }
    Platform::Log::Warning("a warning");
    Platform::Log::Info("some information");
    // This line does have error severity; its own "[CrashReportor] <Log>" prefix is what must keep
    // it out of the reports.
    Testing::ExpectErrorLog("[CrashReportor] <Log>");
    Platform::Log::Error("[CrashReportor] <Log> own line");
    EXPECT_TRUE(reports.empty());
}

TEST_F(CrashReportorTest, LogMessagesAreSplitIntoNameReasonAndStack) {
    struct Case {
        LogSeverity level;
        std::string message;
        Report expected;
    };
    // The type is cut to its last dotted part, so "System.InvalidOperationException" gives
    // "InvalidOperationException", while ".Hidden" with its leading dot stays whole. Text after "
    // at " becomes the stack, with the address and file part removed. A message without a usable
    // type before the colon keeps its full text as the reason and gets a name chosen by severity.
    // A missing stack is reported as "Empty".
    const Case cases[] = {
        {LogSeverity::LogException,
         "NullReferenceException: Object reference not set",
         {"NullReferenceException", "Object reference not set", "Empty", false}},
        {LogSeverity::LogError,
         "Unhandled Exception: System.InvalidOperationException: boom at Game.Seat:Take (int) [0x00000] in "
         "<filename unknown>:0 ",
         {"InvalidOperationException", "boom", "Game.Seat.Take (int)\n", false}},
        {LogSeverity::LogError, "Unhandled Exception: .Hidden: text", {".Hidden", "text", "Empty", false}},
        {LogSeverity::LogError, "", {"UnityLogError", "", "Empty", false}},
        {LogSeverity::LogError, "plain failure: text", {"UnityLogError", "plain failure: text", "Empty", false}},
        {LogSeverity::LogException, "no colon Exception", {"UnityLogException", "no colon Exception", "Empty", false}},
        {LogSeverity::LogException,
         "Widget failed: Exception",
         {"UnityLogException", "Widget failed: Exception", "Empty", false}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Emptying the vector first makes the size check and index 0 refer to this case alone.
        reports.clear();
        reporter.HandleException(c.level, "", c.message, "", false);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0], c.expected);
    }
}

TEST_F(CrashReportorTest, AnErrorLogIsReportedThroughTheListener) {
    Testing::ExpectErrorLog("Unhandled Exception");
    // HandleException is not called here: the existing reporter picks the line up from the log.
    // The two " at " parts become two stack lines, each ended by a newline.
    Platform::Log::Error("Unhandled Exception: Ulvane.SeatException: seat taken at Seats.Take () at Screen.Tap ()");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (Report{"SeatException", "seat taken", "Seats.Take ()\nScreen.Tap ()\n", false}));
}

TEST_F(CrashReportorTest, StacksAreCompacted) {
    // Lines are trimmed, blank ones vanish, and the System, CrashReportor and "..ctor" frames are
    // dropped. Colons turn into dots, but a path containing "/Assets/" is cut to start there and
    // keeps the colon before its line number: "Karaoke.cs:12" survives while the lower-case
    // "/assets/first.cs:1" ends in ".1". The last line gains a newline although the input had
    // none.
    const auto compact = CrashReportor::CompactStack(
        "  Karaoke:Start (String name) (at /home/build/Assets/Scripts/Karaoke.cs:12)\n"
        "\n   \n"
        "Seat:Take (at <00000>:0)\n"
        "System.Collections.Generic.List`1:ForEach\n"
        "CrashReportor:Report\n"
        "Song..ctor ()\n"
        "(at /assets/first.cs:1)\r\n"
        "tail");
    EXPECT_EQ(compact,
              "Karaoke.Start (String name) (at /Assets/Scripts/Karaoke.cs:12)\n"
              "Seat.Take (at <00000>.0)\n"
              "(at /assets/first.cs.1)\n"
              "tail\n");
}

TEST_F(CrashReportorTest, ExceptionObjectsAreReportedByTheirSimpleTypeName) {
    reporter.HandleException(std::make_exception_ptr(BusinessException("seat taken")), "", false);
    // The extra text is appended to the reason after a newline and three asterisks, and the true
    // flag must arrive unchanged.
    reporter.HandleException(std::make_exception_ptr(std::runtime_error("disk")), "while saving", true);
    reporter.HandleException(std::make_exception_ptr(42), "", false);
    // A null pointer adds no report, so four calls leave three entries. The thrown int before it
    // is no std::exception, yet it is still named by its type.
    reporter.HandleException(nullptr, "", false);
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], (Report{"BusinessException", "seat taken", "Empty", false}));
    EXPECT_EQ(reports[1], (Report{"runtime_error", "disk\n***while saving", "Empty", true}));
    EXPECT_EQ(reports[2].name, "int");
}

// Failures that the engine, the main-thread queue and tasks catch and go on from keep their type.
TEST_F(CrashReportorTest, ACaughtFailureIsReportedAsAnExceptionWithItsTypeAndReason) {
    Testing::ExpectErrorLog("seat taken");
    Testing::ExpectErrorLog("disk");
    Testing::ExpectErrorLog("in a timer");
    Platform::Log::Exception(BusinessException("seat taken"), "A tap failed");
    Platform::Log::Exception(std::make_exception_ptr(std::runtime_error("disk: full")), "A save failed");
    auto& scheduler = Platform::MainScheduler::Instance();
    // RunPending executes the posted task on this thread, so the scheduler is bound to it first.
    scheduler.BindToCurrentThread();
    scheduler.Post([] { throw std::logic_error("in a timer"); });
    // The task's exception must not escape this call; it is caught, logged and so becomes the
    // third report.
    scheduler.RunPending();
    ASSERT_EQ(reports.size(), 3u);
    EXPECT_EQ(reports[0], (Report{"BusinessException", "seat taken", "Empty", false}));
    // The colon inside "disk: full" does not split the reason, because the type comes from the
    // exception object. The "A save failed" text is not part of the report.
    EXPECT_EQ(reports[1], (Report{"runtime_error", "disk: full", "Empty", false}));
    EXPECT_EQ(reports[2], (Report{"logic_error", "in a timer", "Empty", false}));
}

TEST(CrashReportorSinkTest, AFailingHostIsSwallowedAndNothingInsideAReportIsReportedAgain) {
    Testing::FakeHostServices host;
    host.failReports = true;
    int calls = 0;
    // The sink logs an error while a report is being delivered. If that line were reported too,
    // the sink would call itself again and the count would pass 1.
    CrashReportor reporter(
        [&](const std::string& name, const std::string& reason, const std::string& stack, bool uncaught) {
            ++calls;
            Platform::Log::Error("the sink itself logs an error");
            HostServices::Instance().ReportException(name, reason, stack, uncaught);
        });
    Testing::ExpectErrorLog("first failure");
    Testing::ExpectErrorLog("the sink itself logs an error");
    EXPECT_NO_THROW(Platform::Log::Error("first failure"));
    EXPECT_EQ(calls, 1);
    // The fake host notes the call before it throws, so the refused report shows here but adds
    // nothing to host.reports.
    EXPECT_EQ(host.calls, (std::vector<std::string>{"ReportException"}));

    // A second failure must get through, which shows that the block on nested reports is lifted
    // even after the sink has thrown.
    host.failReports = false;
    Testing::ExpectErrorLog("second failure");
    Platform::Log::Error("second failure");
    ASSERT_EQ(host.reports.size(), 1u);
    EXPECT_EQ(host.reports[0].name, "UnityLogError");
    EXPECT_EQ(host.reports[0].reason, "second failure");
}

TEST(CrashReportorSinkTest, TheProcessReporterIsInstalledOnce) {
    // Static because the installed reporter outlives this test body and may call its sink for
    // later errors.
    static std::vector<std::string> first;
    static int second = 0;
    CrashReportor::InitReportor(
        [](const std::string&, const std::string& reason, const std::string&, bool) { first.push_back(reason); });
    CrashReportor::InitReportor([](const std::string&, const std::string&, const std::string&, bool) { ++second; });
    EXPECT_TRUE(CrashReportor::HasInit());
    Testing::ExpectErrorLog("reported once");
    Platform::Log::Error("reported once");
    // Counting by text ignores other errors the process-wide reporter may have collected. The
    // second InitReportor call must leave the first sink in place, so its counter stays 0.
    EXPECT_EQ(std::count(first.begin(), first.end(), "reported once"), 1);
    EXPECT_EQ(second, 0);
}

}  // namespace
}  // namespace Ulvane
