/*
 * Checks that EventReport::Report queues an event instead of sending it, and that the sender runs
 * when the main scheduler runs its pending work. A missing or throwing sender must cost a warning,
 * not an exception.
 */
#include "foundation/EventReport.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <thread>

namespace Ulvane {
namespace {

class EventReportTest : public ::testing::Test {
protected:
    // The sender is shared static state and may capture a test's locals by reference, so it is
    // removed before the next test.
    void TearDown() override { EventReport::SetSender(nullptr); }
};

TEST_F(EventReportTest, ReportReturnsAtOnceAndSendsOnTheMainThread) {
    std::vector<EventReportBody> sent;
    bool onMain = false;
    EventReport::SetSender([&](EventReportBody body) {
        onMain = Platform::MainScheduler::Instance().IsMainThread();
        sent.push_back(std::move(body));
    });
    std::thread([] {
        EventReport::Report({.event_name = "gift_send", .succeed = true, .start_time = 1, .end_time = 2});
    }).join();
    // The thread has already been joined, so an empty vector proves that the send was deferred
    // rather than merely slow.
    EXPECT_TRUE(sent.empty());
    Platform::MainScheduler::Instance().RunPending();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(onMain);
    EXPECT_EQ(ToJsonString(sent[0]),
              R"({"event_name":"gift_send","succeed":true,"start_time":1,"end_time":2,"expend_info":"","err_msg":""})");
}

TEST_F(EventReportTest, ALostReportIsOnlyAWarning) {
    EventReport::Report({.event_name = "without_sender"});
    Platform::MainScheduler::Instance().RunPending();
    // The exception must stop inside RunPending, and its text must end up in the warning next to
    // the event name.
    EventReport::SetSender([](EventReportBody) { throw std::runtime_error("请先登录"); });
    EventReport::Report({.event_name = "signed_out"});
    EXPECT_NO_THROW(Platform::MainScheduler::Instance().RunPending());
    const auto warnings = Testing::LoggedSince(Platform::LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("without_sender"), std::string::npos);
    EXPECT_NE(warnings[1].find("signed_out lost: 请先登录"), std::string::npos);
}

}  // namespace
}  // namespace Ulvane
