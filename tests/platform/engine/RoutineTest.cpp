/*
 * Drives coroutine routines through engine frames of chosen lengths and checks when they resume,
 * when they stop and when their state is destroyed. Routines belong to a host behaviour on an
 * object in the engine; a test starts them there, advances time with Step or Steps, then reads
 * counters and flags the routines have changed. Those variables are locals captured by reference,
 * so a routine must not resume after its test body has ended.
 */
#include "platform/base/Future.h"
#include "platform/engine/Wait.h"
#include "support/LogGuard.h"

#include "EngineFixture.h"

#include <deque>

namespace Ulvane::Platform::Testing {
namespace {

using ::testing::ElementsAre;

// An empty behaviour, there just to own routines.
struct Host : Behaviour {};

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        host = &engine->CreateObject("Host").AddBehaviour<Host>();
    }
    Host* host = nullptr;
};

// Counts how often a routine that waits with `wait` in a loop resumes.
template <typename MakeWait>
RoutineId CountResumes(Behaviour& behaviour, int& count, MakeWait makeWait) {
    // The wait maker is captured by copy because the parameter is gone once this function returns,
    // while the count is shared with the caller. The loop has no exit, so such a routine ends only
    // when it is stopped from outside.
    return behaviour.StartRoutine([&count, makeWait]() -> Task<> {
        for (;;) {
            co_await makeWait();
            ++count;
        }
    });
}

// The expected counts follow from a fixed step of 0.02 s: the first 0.01 s is too short, the
// second completes one step, and 0.05 s more gives two steps.
TEST_F(RoutineTest, FixedStepWaitsResumeOncePerFixedStep) {
    int count = 0;
    CountResumes(*host, count, [] { return Wait::FixedStep(); });
    Step(0.01);
    EXPECT_EQ(count, 0);
    Step(0.01);
    EXPECT_EQ(count, 1);
    Step(0.05);  // two steps, 0.01 s carried over
    EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, FrameWaitsNeverResumeInTheFrameTheyBegan) {
    std::vector<std::uint64_t> frames;
    host->StartRoutine([&]() -> Task<> {
        co_await Wait::Frame();
        frames.push_back(engine->FrameCount());
        co_await Wait::Frame();
        frames.push_back(engine->FrameCount());
    });
    // The routine starts before the first frame, so its waits end in frames 1 and 2. The third
    // frame shows that nothing is left to run.
    Steps(3);
    EXPECT_THAT(frames, ElementsAre(1U, 2U));
    EXPECT_EQ(host->RunningRoutines(), 0U);
}

TEST_F(RoutineTest, GameSecondsFollowTheTimeScaleAndRealSecondsDoNot) {
    bool game = false;
    bool real = false;
    engine->SetTimeScale(0.5);
    host->StartRoutine([&]() -> Task<> {
        co_await Wait::Seconds(1.0);
        game = true;
    });
    host->StartRoutine([&]() -> Task<> {
        co_await Wait::RealSeconds(1.5);
        real = true;
    });
    // Ten frames make 1.0 s of real time but, at half speed, 0.5 s of game time.
    Steps(10, 0.1);
    EXPECT_FALSE(real);
    Step(0.5);
    EXPECT_TRUE(real);
    EXPECT_FALSE(game);  // 0.75 s of game time so far
    // Game time goes from 0.75 s to 0.95 s here, just short of the wait. One more frame of 0.1 s
    // brings it to 1.0 s.
    Steps(4, 0.1);
    EXPECT_FALSE(game);
    Step(0.1);
    EXPECT_TRUE(game);

    // With time stopped, only real-time waits go on.
    engine->SetTimeScale(0);
    int realCount = 0;
    int gameCount = 0;
    CountResumes(*host, realCount, [] { return Wait::RealSeconds(0.5); });
    CountResumes(*host, gameCount, [] { return Wait::Seconds(0.5); });
    // Two seconds of real time hold four waits of 0.5 s.
    Steps(20, 0.1);
    EXPECT_EQ(realCount, 4);
    EXPECT_EQ(gameCount, 0);
}

TEST_F(RoutineTest, RepeatedWaitsAccumulateTheirDeadlines) {
    // At 30 frames a second, a repeated 0.04 s wait resumes 25 times a second, not 15.
    int count = 0;
    int realCount = 0;
    CountResumes(*host, count, [] { return Wait::Seconds(0.04); });
    CountResumes(*host, realCount, [] { return Wait::RealSeconds(0.04); });
    // One second holds 25 deadlines 0.04 s apart. Were each wait counted anew from the frame that
    // resumed it, it would take two frames of 1/30 s, giving 15.
    Steps(30);
    EXPECT_EQ(count, 25);
    EXPECT_EQ(realCount, 25);
}

TEST_F(RoutineTest, StoppedRoutinesNeverResume) {
    int first = 0;
    int second = 0;
    const auto id = CountResumes(*host, first, [] { return Wait::Frame(); });
    CountResumes(*host, second, [] { return Wait::RealSeconds(0.1); });
    Steps(3, 0.1);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    // Stopping by id leaves the host's other routines alone: the second counter goes on from 3 to
    // 5.
    host->StopRoutine(id);
    Steps(2, 0.1);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 5);
    host->StopAllRoutines();
    Steps(2, 0.1);
    EXPECT_EQ(second, 5);
    EXPECT_EQ(host->RunningRoutines(), 0U);
}

TEST_F(RoutineTest, RoutineMayStopAllAndStartAfreshFromInside) {
    // The shape of a drain that drops its delayed work and restarts itself.
    std::vector<std::string> ran;
    bool delayedRan = false;
    // Declared ahead of its value because the routine and the restart refer to each other.
    std::function<void()> restart;
    const auto run = [&]() -> Task<> {
        co_await Wait::FixedStep();
        ran.push_back("batch");
        restart();
    };
    restart = [&] {
        // This runs inside one of the routines being stopped. The fresh one begins with a wait of
        // its own, so a restart adds one batch per fixed step instead of looping within the same
        // step.
        host->StopAllRoutines();
        host->StartRoutine(run);
    };
    host->StartRoutine([&]() -> Task<> {
        co_await Wait::RealSeconds(1.0);
        delayedRan = true;
    });
    host->StartRoutine(run);
    Steps(3, 0.02);
    EXPECT_THAT(ran, ElementsAre("batch", "batch", "batch"));
    // These 1.2 s carry the clock past the 1.0 s wait of the delayed routine, which would have set
    // its flag had it not been stopped. The one routine left is the latest restart.
    Steps(60, 0.02);
    EXPECT_FALSE(delayedRan);
    EXPECT_EQ(host->RunningRoutines(), 1U);
}

TEST_F(RoutineTest, DrainsSixQueuedActionsPerFixedStep) {
    std::deque<int> queue;
    std::vector<int> done;
    host->StartRoutine([&]() -> Task<> {
        for (;;) {
            co_await Wait::FixedStep();
            for (int index = 0; index < 6 && !queue.empty(); ++index) {
                done.push_back(queue.front());
                queue.pop_front();
            }
        }
    });
    for (int index = 0; index < 10; ++index) {
        queue.push_back(index);
    }
    // The first step takes six actions and the second the remaining four; the check for an empty
    // queue ends that batch early.
    Step(0.02);
    EXPECT_EQ(done.size(), 6U);
    Step(0.02);
    EXPECT_EQ(done.size(), 10U);
}

TEST_F(RoutineTest, RoutinesEndWithTheirBehaviour) {
    // A local of the routine whose destructor shows when the routine's own state is destroyed,
    // whether or not its body reached the end.
    struct Sentinel {
        bool* flag;
        ~Sentinel() { *flag = true; }
    };
    bool ended = false;
    bool resumed = false;
    Completion<int> completion;
    host->StartRoutine([&]() -> Task<> {
        Sentinel sentinel{&ended};
        co_await completion.GetFuture();  // routines await futures and tasks as well
        co_await Wait::Seconds(1);
        resumed = true;
    });
    // The value lets the routine go on to its one-second wait, so it is suspended there when the
    // object is destroyed.
    completion.SetValue(1);
    Step();
    EXPECT_FALSE(ended);
    host->Object().Destroy();
    EXPECT_FALSE(ended);  // until the frame ends
    Step();
    EXPECT_TRUE(ended);
    // Forty frames at 30 a second last longer than the wait, so a routine still alive would have
    // resumed by now.
    Steps(40);
    EXPECT_FALSE(resumed);
}

}  // namespace
}  // namespace Ulvane::Platform::Testing
