/*
 * Checks the main-thread queue, the task starters and a behaviour's single pending delay on an
 * engine whose clock the tests move by hand. The queue is reached through static calls, while the
 * MainHandler that empties it is a behaviour on an engine object and works during fixed steps. The
 * tests therefore post numbered actions, step, and compare the order in which the numbers land in
 * a vector. The handler spends one step on starting, so many tests step once before they post.
 */
#include "foundation/DelayMgr.h"
#include "foundation/MainHandler.h"
#include "foundation/ThreadUtils.h"

#include "platform/engine/EngineFixture.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <stdexcept>
#include <thread>

namespace Ulvane {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// An engine stepped one fixed step per frame, with the main-thread queue's drainer set up.
class ThreadUtilsTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The queue is not tied to one engine, so entries can outlast a test, as the one in the
        // test without a handler does. Their lambdas point to a fixture that is gone and must be
        // taken out, not run.
        while (ThreadUtils::GetMainThreadAction()) {
        }
        ThreadUtils::Setup();
    }
    void FixedStep() { Step(engine->FixedStep()); }
    void Post(int number, std::optional<float> delay = std::nullopt) {
        ThreadUtils::PostOnMainThread([this, number] { ran.push_back(number); }, delay);
    }
    // Valid only after Setup and while the handler's object exists, because the lookup result is
    // dereferenced unchecked.
    MainHandler& Handler() { return *engine->FindBehaviour<MainHandler>(); }

    std::vector<int> ran;
};

TEST_F(ThreadUtilsTest, SetupPutsTheDrainerOnAKeptObjectThatSurvivesSceneLoads) {
    engine->LoadScene("Other");
    FixedStep();
    auto* object = engine->FindObject("MainHandler");
    ASSERT_NE(object, nullptr);
    EXPECT_TRUE(object->IsKeptAcrossSceneLoads());
    Post(1);
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1));
}

TEST_F(ThreadUtilsTest, MainThreadIdentityAndItsChecks) {
    EXPECT_TRUE(ThreadUtils::IsMainThread());
    EXPECT_NO_THROW(ThreadUtils::CheckMainThread());
    // Starts as true so that the later EXPECT_FALSE proves the other thread wrote it.
    bool isMain = true;
    std::string message;
    std::thread([&] {
        isMain = ThreadUtils::IsMainThread();
        try {
            ThreadUtils::CheckMainThread();
        } catch (const std::logic_error& error) {
            message = error.what();
        }
        // Queued here before 3 is posted, so it runs before 3 although 1 overtakes both by running
        // inline.
        ThreadUtils::RunOnMainThread([this] { ran.push_back(2); });
    }).join();
    EXPECT_FALSE(isMain);
    EXPECT_EQ(message, "Not Main Thread");

    ThreadUtils::RunOnMainThread([this] { ran.push_back(1); });
    EXPECT_THAT(ran, ElementsAre(1));  // inline on the main thread; the other thread's waits
    Post(3);
    EXPECT_THAT(ran, ElementsAre(1));
    FixedStep();  // the drainer starts in this step and first drains after the next
    EXPECT_THAT(ran, ElementsAre(1));
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3));
}

// Six entries are queued and the second sets the limit to 3. Read anew for each entry, the limit
// ends the first batch after post 1; the next batch takes 2, 3 and 4.
TEST_F(ThreadUtilsTest, TheBatchSizeIsReadForEachEntryAndAThrowingActionIsLogged) {
    Testing::ExpectErrorLog("runtime_error: broken");
    FixedStep();
    ThreadUtils::PostOnMainThread([] { throw std::runtime_error("broken"); });
    ThreadUtils::PostOnMainThread([this] { Handler().SetMaxActionPerFrame(3); });
    for (int number = 1; number <= 4; ++number) {
        Post(number);
    }
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1));  // three entries: the failure, the change, the first post
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4));
}

TEST_F(ThreadUtilsTest, ADelayedActionWaitsRealTimeFromTheStepThatTakesIt) {
    engine->SetTimeScale(0.25);
    FixedStep();
    clock.Advance(5);  // time before the entry is taken does not count
    Post(1, 1.5F);
    Post(2);
    engine->Frame();  // 5 s real, 1.25 s game: the fixed steps hit their per-frame limit
    EXPECT_THAT(ran, ElementsAre(2));
    // 14 × 0.1 + 0.05 = 1.45 s is short of the 1.5 s delay, and the next step makes it 1.55 s. In
    // game time only about 0.39 s would have passed, so a scaled wait would still be pending.
    Steps(14, 0.1);
    Step(0.05);
    EXPECT_THAT(ran, ElementsAre(2));  // 1.45 s after
    Step(0.1);
    EXPECT_THAT(ran, ElementsAre(2, 1));
}

TEST_F(ThreadUtilsTest, StopMainThreadDropsWaitingDelaysAndKeepsTheQueue) {
    FixedStep();
    Post(1, 1.0F);
    Post(2, 1.0F);
    FixedStep();  // both wait now
    Post(3);
    Post(4);
    Post(5);
    ThreadUtils::StopMainThread();
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(3, 4, 5));
    // 10 s, far beyond the 1 s delays, so 1 and 2 are dropped and not merely late.
    Steps(100, 0.1);
    EXPECT_THAT(ran, ElementsAre(3, 4, 5));
}

TEST_F(ThreadUtilsTest, StopMainThreadFromAQueuedActionLeavesTheRestOfTheBatchForLater) {
    FixedStep();
    Post(1, 0.5F);
    ThreadUtils::PostOnMainThread([] { ThreadUtils::StopMainThread(); });
    Post(2);
    Post(3, 0.5F);
    // Entry 1 is taken and begins its wait, then the stop drops that wait and ends the batch.
    // Entries 2 and 3 stay queued, hence the count of two.
    FixedStep();
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(ThreadUtils::QueuedActions(), 2U);
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(2));
    Steps(40, 0.1);
    EXPECT_THAT(ran, ElementsAre(2, 3));  // the delay taken after the stop still runs
}

TEST_F(ThreadUtilsTest, StopMainThreadWithoutAHandlerDoesNothing) {
    engine->FindObject("MainHandler")->Destroy();
    FixedStep();
    Post(1, 0.5F);
    ThreadUtils::StopMainThread();
    Steps(20, 0.1);
    EXPECT_THAT(ran, IsEmpty());
    EXPECT_EQ(ThreadUtils::QueuedActions(), 1U);
}

// The futures are taken by value so that the coroutine holds them while suspended; the vector must
// outlive it. Awaiting in a fixed order makes the results come out as main, pool, failure,
// whichever finishes first.
Platform::Task<> Collect(Platform::Future<int> main, Platform::Future<int> pool, Platform::Future<void> failing,
                         std::vector<std::string>* results) {
    results->push_back(std::to_string(co_await main));
    results->push_back(std::to_string(co_await pool));
    try {
        co_await failing;
    } catch (const std::exception& error) {
        results->emplace_back(error.what());
    }
}

TEST_F(ThreadUtilsTest, TaskStartersRunOnTheMainSchedulerAndThePool) {
    std::thread::id mainId;
    std::thread::id poolId;
    auto main = ThreadUtils::StartNewTaskOnMain([&] {
        mainId = std::this_thread::get_id();
        return 1;
    });
    auto pool = ThreadUtils::StartNewTask([&] {
        poolId = std::this_thread::get_id();
        return 2;
    });
    auto failing = ThreadUtils::StartNewTaskOnMain([] { throw std::runtime_error("no"); });
    std::vector<std::string> results;
    Platform::Lifetime lifetime;
    lifetime.Start(Collect(main, pool, failing, &results));
    // The pool finishes at a moment no step count can predict, so the engine is stepped until all
    // three results are in.
    Testing::PollUntil([&] {
        Step();
        return results.size() == 3;
    });
    EXPECT_THAT(results, ElementsAre("1", "2", "no"));
    EXPECT_EQ(mainId, std::this_thread::get_id());
    EXPECT_NE(poolId, std::this_thread::get_id());
}

class DelayMgrTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        delay = &engine->CreateObject("Bubble").AddBehaviour<DelayMgr>();
    }
    DelayMgr* delay = nullptr;
    std::vector<std::string> ran;
};

TEST_F(DelayMgrTest, ANewDelayReplacesThePendingOne) {
    delay->StartDelay(2, [this] { ran.emplace_back("first"); });
    Steps(10, 0.1);
    delay->StartDelay(2, [this] { ran.emplace_back("second"); });
    // 1.9 s after the second start and 2.9 s after the first: the first callback would have run by
    // now had it not been replaced.
    Steps(19, 0.1);
    EXPECT_THAT(ran, IsEmpty());
    Steps(11, 0.1);
    EXPECT_THAT(ran, ElementsAre("second"));
}

TEST_F(DelayMgrTest, CountsScaledGameTimeAndStopDropsTheCallback) {
    engine->SetTimeScale(2);
    delay->StartDelay(1, [this] { ran.emplace_back("shown"); });
    // At double speed four steps make 0.8 s of game time, and the next two make 1.2 s, past the 1
    // s delay.
    Steps(4, 0.1);
    EXPECT_THAT(ran, IsEmpty());
    Steps(2, 0.1);
    EXPECT_THAT(ran, ElementsAre("shown"));
    delay->StartDelay(1, [this] { ran.emplace_back("dropped"); });
    delay->StopDelay();
    Steps(20, 0.1);
    EXPECT_THAT(ran, ElementsAre("shown"));
}

}  // namespace
}  // namespace Ulvane
