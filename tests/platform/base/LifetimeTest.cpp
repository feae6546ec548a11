/*
 * Checks how coroutine tasks and bound callbacks behave when the Lifetime that owns them ends, and
 * how results, exceptions and delays reach a running task. Each test starts from a reset
 * MainScheduler and a ManualClock, and Step is what moves time and resumes waiting tasks. Work on
 * the ThreadPool runs in real time, so those tests alternate short sleeps with steps.
 */
#include "platform/base/Clock.h"
#include "platform/base/Future.h"
#include "platform/base/Lifetime.h"
#include "platform/base/ThreadPool.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

#include <functional>
#include <thread>

namespace Ulvane::Platform {
namespace {

class LifetimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainScheduler::Instance().Reset();
        Clock::Install(&clock);
    }
    // The clock moves first, so timers that fall due within the step fire in the same run.
    void Step(double seconds = 1.0 / 30) {
        clock.Advance(seconds);
        MainScheduler::Instance().RunPending();
    }
    ManualClock clock;
};

TEST_F(LifetimeTest, OwnerDestroyedDuringAwaitNeverResumes) {
    Completion<int> completion;
    bool resumed = false;
    bool localDestroyed = false;
    // Lives inside the coroutine, so its destructor shows when the coroutine's frame is destroyed.
    struct Sentinel {
        bool* flag;
        ~Sentinel() { *flag = true; }
    };
    {
        Lifetime owner;
        owner.Start([&]() -> Task<> {
            Sentinel sentinel{&localDestroyed};
            co_await completion.GetFuture();
            resumed = true;
        });
        EXPECT_EQ(owner.RunningTasks(), 1U);
    }
    EXPECT_TRUE(localDestroyed);
    // The completion outlives its waiter. Setting a value now must not resume the destroyed frame.
    completion.SetValue(5);
    Step();
    EXPECT_FALSE(resumed);
}

TEST_F(LifetimeTest, NestedTaskChainEndsWithItsRoot) {
    bool innerResumed = false;
    auto inner = [&]() -> Task<int> {
        co_await Delay(1.0);
        innerResumed = true;
        co_return 1;
    };
    auto owner = std::make_unique<Lifetime>();
    owner->Start([&]() -> Task<> { co_await inner(); });
    owner.reset();
    // Two seconds pass the inner deadline of one second, so a surviving timer would fire here.
    Step(2.0);
    EXPECT_FALSE(innerResumed);
    // Destroying the tasks must also withdraw the timer their delay had set.
    EXPECT_EQ(MainScheduler::Instance().PendingTimers(), 0U);
}

TEST_F(LifetimeTest, TaskThatDestroysItsOwnerFinishesItsStepSafely) {
    auto owner = std::make_unique<Lifetime>();
    int steps = 0;
    owner->Start([&]() -> Task<> {
        co_await NextFrame();
        ++steps;
        owner.reset();  // the owner goes while this frame runs
        ++steps;
        // The frame may finish the step it is in, which makes 2 steps, but this wait never resumes
        // as the owner is gone.
        co_await NextFrame();
        ++steps;
    });
    Step();
    Step();
    Step();
    EXPECT_EQ(steps, 2);
}

TEST_F(LifetimeTest, ResultsFromThePoolComeBackOnTheMainThread) {
    Lifetime owner;
    std::optional<int> result;
    bool onMain = false;
    const auto mainThread = std::this_thread::get_id();
    owner.Start([&]() -> Task<> {
        result = co_await ThreadPool::Instance().Run([] { return 6 * 7; });
        onMain = std::this_thread::get_id() == mainThread;
    });
    // Gives the pool up to 200 x 5 ms, about a second. The steps are needed because the result
    // comes back through the main thread's scheduler.
    for (int i = 0; i < 200 && !result; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    EXPECT_EQ(result, 42);
    EXPECT_TRUE(onMain);
}

TEST_F(LifetimeTest, ExceptionsReachTheAwaiterAndUnhandledOnesAreLogged) {
    Lifetime owner;
    std::string caught;
    owner.Start([&]() -> Task<> {
        try {
            co_await ThreadPool::Instance().Run([]() -> int { throw std::runtime_error("decode failed"); });
        } catch (const std::exception& error) {
            caught = error.what();
        }
    });
    for (int i = 0; i < 200 && caught.empty(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        Step();
    }
    EXPECT_EQ(caught, "decode failed");

    // This task has nobody awaiting it, so its exception goes to the log and the task still counts
    // as ended.
    Testing::ExpectErrorLog("boom");
    owner.Start([]() -> Task<> {
        co_await NextFrame();
        throw std::runtime_error("boom");
    });
    Step();
    Step();
    EXPECT_EQ(owner.RunningTasks(), 0U);
}

TEST_F(LifetimeTest, ABoundCallbackDoesNothingOnceItsLifetimeHasEnded) {
    std::function<int(int)> doubled;
    std::function<void()> counted;
    int count = 0;
    {
        Lifetime owner;
        doubled = owner.Bind([](int value) { return 2 * value; });
        counted = owner.Bind([&count] { ++count; });
        EXPECT_EQ(doubled(4), 8);
        counted();
        owner.Clear();
        counted();
        // After Clear a bound function that returns a value gives 0 instead of running.
        EXPECT_EQ(doubled(4), 0);
        counted = owner.Bind([&count] { ++count; });
        counted();  // bound again after the clear
    }
    counted();
    // The four calls of the first binding and its successor count as follows: 1 before the clear,
    // nothing after it, 2 once bound again, nothing after the owner is gone.
    EXPECT_EQ(count, 2);
    EXPECT_EQ(doubled(4), 0);
}

TEST_F(LifetimeTest, ChainedDelaysAccumulateTheirDeadlines) {
    Lifetime owner;
    int ticks = 0;
    owner.Start([&]() -> Task<> {
        // The loop has no exit of its own; it ends when the owner is destroyed.
        for (;;) {
            co_await Delay(0.04);
            ++ticks;
        }
    });
    for (int frame = 0; frame < 31; ++frame) {
        Step(1.0 / 30);
    }
    // 1.03 s hold 25 waits of 0.04 s; restarting each from the frame time would give 15.
    EXPECT_EQ(ticks, 25);
}

}  // namespace
}  // namespace Ulvane::Platform
