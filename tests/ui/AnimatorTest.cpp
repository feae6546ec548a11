/*
 * Runs animators on a clock that moves only when a test tells it to, so each elapsed time is
 * chosen and no real time passes. An animator from `Recorded` writes its values and completions
 * into the fixture, `Step` moves the clock and then runs one engine frame, and the assertions read
 * what was recorded. The record belongs to the fixture and not to one animator: a test clears
 * `values` before its next part, while `completed` keeps counting through the whole test.
 */
#include "platform/base/Clock.h"
#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "ui/Animator.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace Ulvane {
namespace {

using Platform::Clock;
using Platform::MainScheduler;
using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

// An engine on a manual clock; `Step` advances the clock and runs one frame.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainScheduler::Instance().Reset();
        Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>();
    }
    void TearDown() override {
        // The engine goes while the members captured by the animators' callbacks still exist. Left
        // to member destruction, `values` would go before the engine, since it is declared after
        // it.
        engine.reset();
        MainScheduler::Instance().Reset();
    }
    void Step(double seconds) {
        clock.Advance(seconds);
        engine->Frame();
    }

    // Returns the animator configured but not started. Its callbacks capture the fixture, so
    // animators made in the same test share one record.
    std::shared_ptr<FloatAnimator> Recorded(float start, float end) {
        auto animator = Animator::OfFloat(start, end, [this](float value) { values.push_back(value); });
        animator->OnComplete([this](Animator& finished) {
            ++completed;
            lastCompleted = &finished;
        });
        return animator;
    }

    Platform::ManualClock clock;
    std::unique_ptr<Platform::Engine> engine;
    std::vector<float> values;
    int completed = 0;
    Animator* lastCompleted = nullptr;
};

TEST_F(AnimatorTest, RunsForThreeTenthsOfASecondOnTheQuadraticEaseOut) {
    auto animator = Recorded(0, 1);
    const auto* expected = animator.get();
    int started = 0;
    animator->OnStart([&](Animator&) { ++started; }).Start();
    EXPECT_DOUBLE_EQ(animator->Duration(), 0.3);
    Step(0.1);
    Step(0.1);
    EXPECT_TRUE(animator->IsPlaying());
    EXPECT_EQ(completed, 0);
    // This takes the total to 0.31, past the 0.3 duration, so completion does not depend on how
    // three additions of 0.1 round.
    Step(0.11);
    // -t(t - 2) at a third and two thirds of the way, then the end value itself.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{5.0f / 9, 8.0f / 9, 1.0f}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(lastCompleted, expected);
    EXPECT_FALSE(animator->IsPlaying());
    Step(0.1);
    EXPECT_EQ(values.size(), 3U);
}

TEST_F(AnimatorTest, ADurationCountsFromTheNextStartOnly) {
    auto animator = Recorded(0, 1);
    animator->SetDuration(0.4).Start();
    // The running tween keeps its 0.4: after three frames 0.3 has passed, well over 0.1, and it
    // has still not completed.
    animator->SetDuration(0.1);
    for (int frame = 0; frame < 3; ++frame) {
        Step(0.1);
    }
    EXPECT_EQ(completed, 0);
    Step(0.11);
    EXPECT_EQ(completed, 1);

    // Started again, it keeps its configuration and makes a new tween.
    values.clear();
    // This start picks up the 0.1 set during the first run, so 0.05 is half way and 0.11 is past
    // the end.
    animator->SetEase(Animator::EaseType::Linear).Start();
    Step(0.05);
    Step(0.06);
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{0.5f, 1.0f}));
    EXPECT_EQ(completed, 2);
}

TEST_F(AnimatorTest, EndlessLoopsNeverCompleteUntilCancelled) {
    auto animator = Recorded(0, 1);
    animator->SetLoops(-1).Start();
    // Twenty frames are 2 seconds, more than six rounds of the default 0.3.
    for (int frame = 0; frame < 20; ++frame) {
        Step(0.1);
    }
    EXPECT_EQ(values.size(), 20U);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(animator->IsPlaying());
    animator->Cancel();
    EXPECT_FALSE(animator->IsPlaying());
    Step(0.1);
    EXPECT_EQ(values.size(), 20U);
    EXPECT_EQ(completed, 0);

    // Two loops complete once, after twice the duration.
    values.clear();
    auto twice = Recorded(0, 1);
    twice->SetLoops(2).Start();
    for (int frame = 0; frame < 5; ++frame) {
        Step(0.1);
    }
    // Two rounds of 0.3 end at 0.6: five frames reach 0.5, the sixth 0.61.
    EXPECT_EQ(completed, 0);
    Step(0.11);
    EXPECT_EQ(completed, 1);
}

TEST_F(AnimatorTest, FinishJumpsToTheEndAndCancelStopsWhereItStands) {
    auto finished = Recorded(0, 10);
    finished->Finish();  // before Start: nothing
    finished->Cancel();
    finished->Pause();
    EXPECT_FALSE(finished->IsPlaying());
    finished->Start();
    Step(0.1);
    finished->Finish();
    // No frame runs between `Finish` and this check, so the end value and the completion come from
    // the call itself.
    EXPECT_FLOAT_EQ(values.back(), 10);
    EXPECT_EQ(completed, 1);

    values.clear();
    auto cancelled = Recorded(0, 10);
    cancelled->Start();
    Step(0.1);
    cancelled->Cancel();
    Step(0.1);
    ASSERT_EQ(values.size(), 1U);
    EXPECT_LT(values.back(), 10);
    // Still the one completion of `finished`: cancelling adds none.
    EXPECT_EQ(completed, 1);

    // Paused, it holds its value.
    values.clear();
    auto paused = Recorded(0, 10);
    paused->Start();
    Step(0.1);
    paused->Pause();
    Step(0.1);
    EXPECT_EQ(values.size(), 1U);
    EXPECT_FALSE(paused->IsPlaying());
}

TEST_F(AnimatorTest, IntegerValuesRoundHalvesToEven) {
    std::vector<int> frames;
    auto animator = Animator::OfInt(0, 8, [&](int value) { frames.push_back(value); });
    animator->SetEase(Animator::EaseType::Linear).SetDuration(1).Start();
    // These steps are exact binary fractions, so the products with 8 are exact halves: 0.3125
    // gives 2.5 and rounds to 2, 0.4375 gives 3.5 and rounds to 4.
    Step(0.3125);  // 2.5
    Step(0.125);   // 3.5
    Step(0.5625);
    EXPECT_THAT(frames, ElementsAre(2, 4, 8));
    EXPECT_EQ(AnimatorOf<int>::Interpolate(0, 15, 0.5), 8);  // 7.5
    EXPECT_EQ(AnimatorOf<int>::Interpolate(0, 13, 0.5), 6);  // 6.5

    // A double animator keeps its precision.
    std::vector<double> exact;
    // Floats near 1e9 lie 64 apart, so a quarter would vanish if the value passed through one.
    Animator::OfDouble(1e9, 1e9 + 1, [&](double value) { exact.push_back(value); })
        ->SetEase(Animator::EaseType::Linear)
        .SetDuration(1)
        .Start();
    Step(0.25);
    ASSERT_EQ(exact.size(), 1U);
    EXPECT_DOUBLE_EQ(exact[0], 1e9 + 0.25);
}

TEST_F(AnimatorTest, ADroppedAnimatorRunsToItsEndAndIsThenFreed) {
    std::weak_ptr<FloatAnimator> alive;
    {
        auto animator = Recorded(0, 1);
        animator->Start();
        // A weak pointer watches the animator without keeping it alive.
        alive = animator;
    }
    Step(0.2);
    EXPECT_FALSE(alive.expired());
    Step(0.2);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(alive.expired());

    // An endless one is freed with the engine.
    {
        auto endless = Recorded(0, 1);
        endless->SetLoops(-1).Start();
        alive = endless;
    }
    Step(0.1);
    EXPECT_FALSE(alive.expired());
    // `TearDown` resets the engine again, which does nothing on an empty pointer.
    engine.reset();
    EXPECT_TRUE(alive.expired());
}

TEST_F(AnimatorTest, AnAnimationStartedWithAnOwnerEndsSilentlyWithIt) {
    auto owner = std::make_unique<Platform::Lifetime>();
    auto animator = Recorded(0, 1);
    animator->Start(*owner);
    Step(0.1);
    owner.reset();
    Step(0.1);
    // The time now totals 0.5, past the full duration. The test still holds the animator, so it is
    // the owner's end that stopped it.
    Step(0.3);
    EXPECT_EQ(values.size(), 1U);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(animator->IsPlaying());
}

}  // namespace
}  // namespace Ulvane
