/*
 * Advances tweens with engine steps of fixed length and compares the values their callbacks
 * received. The fixture's factory makes a float tween that appends each value to a shared list and
 * counts its completion, so a test steps and then reads both. Tests clear the list between stages,
 * but the completion count runs on through a whole test. A Tween is a handle to something the
 * runner keeps: dropping the handle does not stop the tween.
 */
#include "platform/engine/Tween.h"
#include "platform/engine/TweenRunner.h"

#include "EngineFixture.h"

namespace Ulvane::Platform::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::FloatNear;
using ::testing::Pointwise;

class TweenTest : public EngineTest {
protected:
    TweenRunner& tweens() { return engine->Tweens(); }
    std::vector<float> values;
    int completed = 0;
    Tween Make(float from, float to, double duration) {
        return tweens().Float(from, to, duration, [this](float value) { values.push_back(value); }).OnComplete([this] {
            ++completed;
        });
    }
};

TEST_F(TweenTest, EasesMapTheTimeFraction) {
    // The second value is the eased result at half time: 0.5 squared is 0.25 for InQuad, and 1 -
    // cos(45°) is 0.29289 for InSine.
    const struct {
        Ease ease;
        double half;
    } cases[] = {{Ease::Linear, 0.5},     {Ease::InQuad, 0.25},     {Ease::OutQuad, 0.75}, {Ease::InOutQuad, 0.5},
                 {Ease::InSine, 0.29289}, {Ease::OutSine, 0.70711}, {Ease::InOutSine, 0.5}};
    for (const auto& entry : cases) {
        EXPECT_NEAR(ApplyEase(entry.ease, 0.5), entry.half, 1e-5);
        EXPECT_EQ(ApplyEase(entry.ease, 0.0), 0.0);
        EXPECT_NEAR(ApplyEase(entry.ease, 1.0), 1.0, 1e-12);
    }
}

TEST_F(TweenTest, RunsOverItsDurationAndEndsOnTheEndValue) {
    auto tween = Make(0, 2, 0.25).SetEase(Ease::Linear);
    Steps(3, 0.1);
    // A step of 0.1 s is 0.4 of the duration, so the values are 0.8 and 1.6; the third step would
    // pass the end and is held at 2.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{0.8f, 1.6f, 2.0f}));
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    Steps(2, 0.1);
    EXPECT_EQ(values.size(), 3U);

    // The default curve is the quadratic ease-out.
    values.clear();
    Make(0, 1, 0.2);
    Step(0.1);
    // Half way, the ease-out gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{0.75f}));
}

TEST_F(TweenTest, LoopsDelayAndStart) {
    int started = 0;
    auto tween = Make(0, 1, 0.2).SetEase(Ease::Linear).SetLoops(2).SetDelay(0.25).OnStart([&] { ++started; });
    Steps(2, 0.1);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(started, 0);
    Steps(5, 0.1);  // 0.05 to 0.45 s into the play
    // Play times are 0.05, 0.15, 0.25, 0.35 and 0.45 s. The third is 0.05 s into the second loop,
    // so the value falls back to 0.25; the last is past both loops and gives the end value. Start
    // and completion are reported once for the whole tween, not once per loop.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{0.25f, 0.75f, 0.25f, 0.75f, 1.0f}));
    EXPECT_EQ(started, 1);
    EXPECT_EQ(completed, 1);

    values.clear();
    auto endless = Make(0, 1, 0.2).SetLoops(-1);
    Steps(20, 0.1);
    EXPECT_EQ(values.size(), 20U);
    // The 1 is still the count from the earlier tween; endless loops never complete.
    EXPECT_EQ(completed, 1);
    endless.Kill();
    Step(0.1);
    EXPECT_EQ(values.size(), 20U);
    EXPECT_FALSE(endless.IsActive());
}

TEST_F(TweenTest, CompleteJumpsToTheEndAndKillStopsWithoutCallbacks) {
    auto finished = Make(0, 1, 1);
    auto killed = Make(5, 6, 1);
    Step(0.1);
    values.clear();
    // Takes effect at once, without a step: the end value is delivered and the completion callback
    // runs.
    finished.Complete();
    EXPECT_THAT(values, ElementsAre(1.0f));
    EXPECT_EQ(completed, 1);
    killed.Kill();
    Steps(20, 0.1);
    EXPECT_EQ(values.size(), 1U);
    EXPECT_EQ(completed, 1);
    finished.Complete();  // a dead tween does nothing
    EXPECT_EQ(completed, 1);

    // A tween may kill itself from its own update.
    Tween self;
    int updates = 0;
    // The callback captures self by reference and first runs during the steps below, when self
    // already holds this tween.
    self = tweens().Float(0, 1, 1, [&](float) {
        ++updates;
        self.Kill();
    });
    Steps(3, 0.1);
    EXPECT_EQ(updates, 1);
}

TEST_F(TweenTest, DiesWithItsOwner) {
    auto owner = std::make_unique<Lifetime>();
    auto tween = Make(0, 1, 1).SetOwner(*owner);
    Step(0.1);
    EXPECT_EQ(values.size(), 1U);
    owner.reset();
    // The handle reports the end as soon as the owner is gone, before any further step.
    EXPECT_FALSE(tween.IsActive());
    Steps(20, 0.1);
    EXPECT_EQ(values.size(), 1U);
    EXPECT_EQ(completed, 0);

    struct Fader : Behaviour {};
    auto& fader = engine->CreateObject("Fader").AddBehaviour<Fader>();
    auto owned = Make(0, 1, 1).SetOwner(fader.GetLifetime());
    // The behaviour's lifetime ends with its object, so destroying the object has to end the tween
    // without a direct call to it.
    fader.Object().Destroy();
    Step(0.1);
    EXPECT_FALSE(owned.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0U);
}

TEST_F(TweenTest, AutoPlayOffWaitsForPlayAndKillAllEndsEverything) {
    tweens().SetAutoPlay(false);
    auto tween = Make(0, 1, 1).SetEase(Ease::Linear);
    Steps(3, 0.1);
    EXPECT_TRUE(values.empty());
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    Step(0.1);
    // The 0.3 s spent waiting do not count: play starts from zero, and one step gives 0.1.
    EXPECT_THAT(values, Pointwise(FloatNear(1e-5), std::vector<float>{0.1f}));
    tween.Pause();
    Step(0.1);
    EXPECT_EQ(values.size(), 1U);

    // Unscaled tweens run while game time stands still.
    engine->SetTimeScale(0);
    auto unscaled = Make(0, 1, 0.2).SetUnscaled(true).Play();
    Steps(3, 0.1);
    // The paused tween cannot have completed, so this count comes from the unscaled one, whose 0.2
    // s fit into three steps.
    EXPECT_EQ(completed, 1);

    tween.Play();
    tweens().KillAll();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0U);
}

TEST_F(TweenTest, AnEndedTweenLetsGoOfWhatItsCallbacksHold) {
    // Each callback holds a handle of its own tween, which only dropping the callbacks frees.
    const auto holdSelf = [&](Tween tween) {
        auto handle = std::make_shared<Tween>(tween);
        std::weak_ptr<Tween> watched = handle;
        tween.OnUpdate([handle](float) {}).OnComplete([handle] {});
        return watched;
    };
    const auto completes = holdSelf(tweens().Float(0, 1, 0.1));
    const auto killed = holdSelf(tweens().Float(0, 1, 1));
    const auto remaining = holdSelf(tweens().Float(0, 1, 1).SetLoops(-1));
    Step(0.1);
    // Locking works because the callbacks still hold the handle; the temporary pointer is gone at
    // the end of the statement.
    killed.lock()->Kill();
    Step(0.1);
    EXPECT_TRUE(completes.expired());
    EXPECT_TRUE(killed.expired());
    EXPECT_FALSE(remaining.expired());
    // The endless tween never ends by itself, so destroying the engine has to release its
    // callbacks.
    engine.reset();
    EXPECT_TRUE(remaining.expired());
}

}  // namespace
}  // namespace Ulvane::Platform::Testing
