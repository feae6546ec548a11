/*
 * Drives Timer and the posted actions of MainScheduler with a ManualClock, so firing times are
 * exact. Step advances the clock and then runs what is due. The tests cover a timer's own callback
 * destroying it, missed periods, the order of posted actions, and cancelling.
 */
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"

#include <gtest/gtest.h>

namespace Ulvane::Platform {
namespace {

class TimerTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainScheduler::Instance().Reset();
        Clock::Install(&clock);
    }
    void Step(double seconds) {
        clock.Advance(seconds);
        MainScheduler::Instance().RunPending();
    }
    ManualClock clock;
};

TEST_F(TimerTest, TimerDestroyedByItsOwnCallbackDoesNotFireAgain) {
    int fired = 0;
    // Held by pointer so that the callback can destroy the timer while it is firing.
    auto timer = std::make_unique<Timer>();
    *timer = Timer::Every(0.5, [&] {
        ++fired;
        timer.reset();
    });
    Step(0.5);
    Step(0.5);
    Step(0.5);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(MainScheduler::Instance().PendingTimers(), 0U);
}

TEST_F(TimerTest, RepeatingTimerKeepsItsPhaseAndFoldsMissedPeriods) {
    std::vector<double> firedAt;
    // LogicalNow gives the deadline being served and not the clock: the first firing happens at
    // 1.2 but records 1.0.
    Timer timer = Timer::Every(1.0, [&] { firedAt.push_back(MainScheduler::Instance().LogicalNow()); });
    Step(1.2);  // deadline 1
    Step(3.0);  // deadlines 2, 3 and 4 passed: one firing, at 2
    Step(0.9);  // now 5.1: deadline 5
    EXPECT_EQ(firedAt, (std::vector<double>{1.0, 2.0, 5.0}));
}

TEST_F(TimerTest, PostedActionsRunInOrderAndLaterPostsWaitAFrame) {
    std::vector<int> order;
    auto& scheduler = MainScheduler::Instance();
    scheduler.Post([&] {
        order.push_back(1);
        // Posted while the queue is being run, so it waits for the next RunPending; otherwise an
        // action that posts itself again could keep one run going forever.
        scheduler.Post([&] { order.push_back(3); });
    });
    scheduler.Post([&] { order.push_back(2); });
    scheduler.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    scheduler.RunPending();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TimerTest, CancelledAndOneShotTimersAreInactive) {
    int fired = 0;
    Timer once = Timer::After(1.0, [&] { ++fired; });
    // Adds 10 and not 1, so a wrong firing could not pass for that of the other timer.
    Timer cancelled = Timer::After(1.0, [&] { fired += 10; });
    cancelled.Cancel();
    EXPECT_TRUE(once.IsActive());
    Step(1.0);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(once.IsActive());
    EXPECT_FALSE(cancelled.IsActive());
}

}  // namespace
}  // namespace Ulvane::Platform
