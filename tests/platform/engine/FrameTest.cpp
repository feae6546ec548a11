/*
 * Pins down what one engine frame does and in which order, by comparing journals written from
 * hooks, routines, tweens and frame steps. Other tests fix when a change asked for during a frame
 * takes effect: destroyed objects stay until its end, and scene loads and posted messages wait for
 * a frame to carry them out. The rest covers activity, reparenting and exceptions from hooks.
 */
#include "EngineFixture.h"
#include "platform/engine/Tween.h"
#include "platform/engine/TweenRunner.h"
#include "platform/engine/Wait.h"
#include "support/LogGuard.h"

namespace Ulvane::Platform::Testing {
namespace {

using ::testing::ElementsAre;

class FrameTest : public EngineTest {
protected:
    std::vector<std::string> journal;
    // Owns the frame steps and scene callbacks registered with it. They belong to the fixture and
    // not to an object, so a scene load leaves them in place.
    Lifetime owner;
};

TEST_F(FrameTest, OneFrameRunsItsStepsInOrder) {
    auto& object = engine->CreateObject("A");
    auto& recorder = object.AddBehaviour<Recorder>(journal, "a");
    EXPECT_THAT(journal, ElementsAre("a.create", "a.enable"));
    journal.clear();

    // The second wait is not reached in time: the scene load at the end of the frame destroys the
    // behaviour, so "routine.frame" does not appear in either journal.
    recorder.StartRoutine([&]() -> Task<> {
        co_await Wait::FixedStep();
        journal.push_back("routine.fixed");
        co_await Wait::Frame();
        journal.push_back("routine.frame");
    });
    MainScheduler::Instance().Post([&] { journal.push_back("posted"); });
    engine->Tweens().Float(0, 1, 10).OnUpdate([&](float) { journal.push_back("tween"); });
    engine->AddFrameStep(FrameStep::Animators, owner, [&] { journal.push_back("animators"); });
    engine->AddFrameStep(FrameStep::Ui, owner, [&] { journal.push_back("ui"); });
    // Registered with 2 ahead of 1 on purpose: within a step the lower number runs first, whatever
    // the order of registration.
    engine->AddFrameStep(FrameStep::Cameras, owner, [&] { journal.push_back("camera.2"); }, 2);
    engine->AddFrameStep(FrameStep::Cameras, owner, [&] { journal.push_back("camera.1"); }, 1);
    auto& doomed = engine->CreateObject("Doomed");
    // Destroys its object in its first update. It gets no late update, and its disable and destroy
    // come right after the late updates of the others.
    doomed.AddBehaviour<Recorder>(journal, "doomed").onUpdate = [](Recorder& self) { self.Object().Destroy(); };
    engine->OnSceneLoaded(owner, [&](const Scene& scene) { journal.push_back("loaded." + scene.Name()); });
    // Asked for during the update, but carried out after the post-render hooks, as the end of the
    // expected list shows.
    recorder.onUpdate = [&](Recorder&) { engine->LoadScene("Next"); };
    journal.clear();

    // 0.02 s of fixed step in a 1/30 s frame: one fixed step.
    Step();
    EXPECT_THAT(journal,
                ElementsAre("a.start", "doomed.start", "a.fixed", "doomed.fixed", "routine.fixed", "posted", "a.update",
                            "doomed.update", "tween", "animators", "a.late", "doomed.disable", "doomed.destroy",
                            "camera.1", "camera.2", "ui", "a.postrender", "a.disable", "a.destroy", "loaded.Next"));
    journal.clear();
    Step();
    // The load destroyed the routine's behaviour, and the routine with it.
    EXPECT_THAT(journal, ElementsAre("tween", "animators", "camera.1", "camera.2", "ui"));
}

TEST_F(FrameTest, FixedStepsFollowGameTimeAndAreCappedPerFrame) {
    auto& recorder = engine->CreateObject("A").AddBehaviour<Recorder>(journal, "a");
    (void)recorder;
    // Clears the journal as it counts, so each result covers the frames since the last call.
    const auto fixedSteps = [&] {
        const auto count = std::count(journal.begin(), journal.end(), "a.fixed");
        journal.clear();
        return count;
    };
    Step(0.05);
    EXPECT_EQ(fixedSteps(), 2);  // 0.01 s carried over
    Step(0.01);
    EXPECT_EQ(fixedSteps(), 1);
    // 5 s would be 250 fixed steps. Four run, and the next frame of 0.02 s runs just one, so the
    // other 246 are not made up later.
    Step(5.0);  // a stall runs at most four and drops the rest
    EXPECT_EQ(fixedSteps(), 4);
    Step(0.02);
    EXPECT_EQ(fixedSteps(), 1);
    engine->SetTimeScale(0.5);
    // At half speed 0.04 s of real time is 0.02 s of game time, which is one fixed step and not
    // two.
    Step(0.04);
    EXPECT_EQ(fixedSteps(), 1);
    EXPECT_NEAR(engine->DeltaTime(), 0.02, 1e-12);
    EXPECT_NEAR(engine->UnscaledDeltaTime(), 0.04, 1e-12);
}

// The killer is added last, so the victims have had their update in this frame when it strikes.
// They get no late update, and the parent's hooks end before the child's.
TEST_F(FrameTest, DestroyDuringUpdateStopsFurtherHooksAndTakesEffectAtFrameEnd) {
    auto& victim = engine->CreateObject("Victim");
    auto& child = victim.CreateChild("Child");
    child.AddBehaviour<Recorder>(journal, "child");
    victim.AddBehaviour<Recorder>(journal, "victim");
    auto& killer = engine->CreateObject("Killer").AddBehaviour<Recorder>(journal, "killer");
    // These turn empty when the objects go, so they can be tested afterwards, unlike the plain
    // references.
    const Ref<SceneObject> victimRef(victim);
    const Ref<SceneObject> childRef(child);
    // Gets the start hooks out of the way, so the next journal holds a normal frame.
    Step(0.02);
    journal.clear();

    killer.onUpdate = [&](Recorder&) {
        engine->Destroy(victim);
        EXPECT_TRUE(victim.IsDestroying());
        EXPECT_TRUE(child.IsDestroying());
        EXPECT_TRUE(victimRef);  // still there until the frame ends
    };
    Step(0.02);
    EXPECT_THAT(journal, ElementsAre("child.fixed", "victim.fixed", "killer.fixed", "child.update", "victim.update",
                                     "killer.update", "killer.late", "victim.disable", "victim.destroy",
                                     "child.disable", "child.destroy", "killer.postrender"));
    EXPECT_FALSE(victimRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(engine->FindObject("Victim"), nullptr);
    EXPECT_EQ(engine->ActiveScene().RootObjects().size(), 1U);
}

// Ends the behaviour alone, not its object, and asks for it three times: twice in the update and
// once more while it is being destroyed. Repeated calls must not run the hook again.
TEST_F(FrameTest, BehaviourDestroyingItselfInAHookEndsOnceWithItsRoutines) {
    auto& object = engine->CreateObject("Self");
    auto& recorder = object.AddBehaviour<Recorder>(journal, "self");
    int resumed = 0;
    recorder.StartRoutine([&]() -> Task<> {
        for (;;) {
            co_await Wait::Frame();
            ++resumed;
        }
    });
    recorder.onUpdate = [&](Recorder& self) {
        engine->Destroy(self);
        engine->Destroy(self);
    };
    recorder.onDestroy = [&](Recorder& self) {
        engine->Destroy(self);
        self.SetEnabled(true);  // too late: nothing enables a behaviour that is ending
    };
    const Ref<Recorder> ref(recorder);
    Step();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "self.destroy"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "self.enable"), 1);
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.BehaviourCount(), 0U);
    // Taken after the behaviour has ended. Three more frames must leave it unchanged, or the
    // endless routine has outlived its owner.
    const int before = resumed;
    Steps(3);
    EXPECT_EQ(resumed, before);
    EXPECT_EQ(engine->FindObject("Self"), &object);  // the object itself stays
}

TEST_F(FrameTest, BehavioursWaitForActivityAndFollowEnabling) {
    auto& parent = engine->CreateObject("Parent");
    parent.SetActive(false);
    auto& child = parent.CreateChild("Child");
    auto& recorder = child.AddBehaviour<Recorder>(journal, "r");
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.ActiveInHierarchy());
    Step();
    // Under an inactive parent even the create hook waits, and FindObject does not find the child.
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine->FindObject("Child"), nullptr);

    // Create and enable run at once, within the call; start waits for a frame.
    parent.SetActive(true);
    EXPECT_THAT(journal, ElementsAre("r.create", "r.enable"));
    journal.clear();
    // Disabled before its first frame with an active parent, so start is put off further, to the
    // first frame that finds it enabled.
    recorder.SetEnabled(false);
    Step(0.02);
    EXPECT_THAT(journal, ElementsAre("r.disable"));
    journal.clear();
    recorder.SetEnabled(true);
    // The first step of 1/30 s left about 0.0133 s over. Each frame of 0.02 s since then adds one
    // fixed step and leaves the same rest, hence a single "r.fixed".
    Step(0.02);
    EXPECT_THAT(journal, ElementsAre("r.enable", "r.start", "r.fixed", "r.update", "r.late", "r.postrender"));
    journal.clear();
    engine->SetPaused(true);
    // Asking for the state it is already in writes no second "r.pause".
    engine->SetPaused(true);
    engine->SetPaused(false);
    EXPECT_THAT(journal, ElementsAre("r.pause", "r.resume"));
}

TEST_F(FrameTest, SceneLoadReplacesObjectsButKeepsSurvivors) {
    struct Marker : Behaviour {};
    auto& kept = engine->CreateObject("Kept");
    kept.CreateChild("KeptChild");
    // Called after the child was added; the child is kept along with it.
    kept.KeepAcrossSceneLoads();
    engine->CreateObject("Plain");

    // A scene behaviour made afresh on every load, as the scene table does.
    std::vector<Ref<SceneObject>> sceneObjects;
    engine->OnSceneLoaded(owner, [&](const Scene& scene) {
        auto& object = engine->CreateObject(scene.Name());
        object.AddBehaviour<Marker>();
        sceneObjects.emplace_back(object);
    });
    engine->LoadScene("ktv");
    // The load waits for the next frame, so the old scene is still the active one here.
    EXPECT_EQ(engine->ActiveScene().Name(), "");
    Step();
    EXPECT_EQ(engine->ActiveScene().Name(), "ktv");
    EXPECT_EQ(engine->FindObject("Plain"), nullptr);
    EXPECT_NE(engine->FindObject("KeptChild"), nullptr);

    // Loading the scene that is already active replaces its objects all the same: the first
    // reference turns empty and the second is alive.
    engine->LoadScene("ktv");
    Step();
    ASSERT_EQ(sceneObjects.size(), 2U);
    EXPECT_FALSE(sceneObjects[0]);
    EXPECT_TRUE(sceneObjects[1]);
    EXPECT_EQ(engine->FindBehaviours<Marker>().size(), 1U);
    EXPECT_NE(engine->FindObject("Kept"), nullptr);
    EXPECT_TRUE(engine->FindObject("KeptChild")->IsKeptAcrossSceneLoads());

    // Two loads in one frame are two loads, each with its notification.
    engine->LoadScene("Boot");
    engine->LoadScene("ktv");
    Step();
    // Four objects were made in all, but the second load of the frame removed the one made for
    // "Boot", so one Marker is left.
    EXPECT_EQ(sceneObjects.size(), 4U);
    EXPECT_EQ(engine->FindBehaviours<Marker>().size(), 1U);
    EXPECT_EQ(engine->ActiveScene().Name(), "ktv");
}

TEST_F(FrameTest, ReparentingKeepsWorldPlacementAndRefusesCycles) {
    auto& a = engine->CreateObject("A");
    auto& b = engine->CreateObject("B");
    a.GetTransform().SetLocalPosition({1, 2, 3});
    a.GetTransform().SetLocalEulerAngles({0, 90, 0});
    a.GetTransform().SetLocalScale({2, 2, 2});
    b.GetTransform().SetLocalPosition({1, 2, 5});
    // From A at z = 3 to B at z = 5 is (0, 0, 2) in the world. In A's axes that is (-2, 0, 0), and
    // its scale of 2 makes it (-1, 0, 0). B's own scale is adjusted as well, so that its size in
    // the world stays 1.
    ASSERT_TRUE(b.SetParent(&a));
    EXPECT_EQ(b.Parent(), &a);
    const auto position = b.GetTransform().Position();
    EXPECT_NEAR(position.z, 5, 1e-5);
    // World +z maps to the parent's -x after a 90° turn about y, halved by its scale.
    EXPECT_NEAR(b.GetTransform().LocalPosition().x, -1, 1e-5);
    EXPECT_NEAR(b.GetTransform().LossyScale().x, 1, 1e-5);

    ::Ulvane::Testing::ExpectErrorLog("below itself");
    // B is already a child of A, so this would close a loop. The call returns false and logs an
    // error.
    EXPECT_FALSE(a.SetParent(&b));
    auto& c = a.CreateChild("C");
    // C was added after B and moves ahead of it; B is still found by name.
    c.SetSiblingIndex(0);
    EXPECT_EQ(&a.Child(0), &c);
    EXPECT_EQ(a.FindChild("B"), &b);
    b.CreateChild("D");
    EXPECT_NE(a.FindChild("B/D"), nullptr);
    EXPECT_EQ(a.FindChild("B/E"), nullptr);
}

TEST_F(FrameTest, HostMessagesReachTheNamedObjectOnTheMainThread) {
    struct Receiver : Behaviour {
        std::vector<std::string> received;
        void OnCreate() override {
            AddMessageHandler("Callback", [this](const std::string& text) { received.push_back(text); });
            AddMessageHandler("Message", [](const std::string&) { throw std::runtime_error("bad message"); });
        }
    };
    auto& object = engine->CreateObject("NativeMessageReceiver");
    auto& receiver = object.AddBehaviour<Receiver>();
    // Without this the load of "Boot" would destroy the object, and "receiver" would refer to
    // nothing.
    object.KeepAcrossSceneLoads();
    engine->LoadScene("Boot");
    Step();

    // The thread is joined first, so an empty list on the next line means that the message is
    // waiting for a frame, not that it has yet to be posted.
    std::thread([&] { engine->PostMessage("NativeMessageReceiver", "Callback", R"({"id":"1"})"); }).join();
    EXPECT_TRUE(receiver.received.empty());
    Step();
    EXPECT_THAT(receiver.received, ElementsAre(R"({"id":"1"})"));
    ::Ulvane::Testing::ExpectErrorLog("bad message");
    // SendMessage delivers within the call. It returns true because a handler was found, even
    // though that handler threw and the exception was logged.
    EXPECT_TRUE(engine->SendMessage("NativeMessageReceiver", "Message", "{}"));
    EXPECT_FALSE(engine->SendMessage("Nobody", "Callback", "{}"));
    EXPECT_FALSE(engine->SendMessage("NativeMessageReceiver", "Other", "{}"));
}

TEST_F(FrameTest, HookExceptionIsLoggedAndTheFrameGoesOn) {
    auto& failing = engine->CreateObject("Failing").AddBehaviour<Recorder>(journal, "f");
    engine->CreateObject("Other").AddBehaviour<Recorder>(journal, "o");
    // The failing behaviour comes first, so the other one's late update shows that the frame went
    // on. It also gets its own late update: a throw in one hook does not cost it the next.
    failing.onUpdate = [](Recorder&) { throw std::runtime_error("broken update"); };
    ::Ulvane::Testing::ExpectErrorLog("broken update");
    Step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "o.late"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "f.late"), journal.end());
}

TEST_F(FrameTest, EngineReportsAndroidAndKeepsItsSettings) {
    EXPECT_EQ(Engine::PlatformName, "Android");
    EXPECT_EQ(engine->TargetFrameRate(), 30);
    EXPECT_EQ(engine->FixedStep(), 0.02);
    engine->SetSleepTimeout(Engine::NeverSleep);
    EXPECT_EQ(engine->SleepTimeout(), -1);
    EXPECT_EQ(&Engine::Current(), engine.get());
}

}  // namespace
}  // namespace Ulvane::Platform::Testing
