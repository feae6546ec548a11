/*
 * Checks animators by parsing small JSON controllers, stepping a manual clock and reading back the
 * state, the pose and a journal of callbacks. The fixture registers one model with two clips and
 * two journalling state behaviours, and Figure builds an object around a parsed controller. A step
 * is needed before an animator has a state, so most tests begin with one that only enters the
 * first state at time 0. Every expected time below counts from such an entry.
 */
#include "EngineFixture.h"
#include "platform/engine/Animator.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/Model.h"
#include "support/LogGuard.h"

#include <fmt/format.h>

#include <map>

namespace Ulvane::Platform {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Moves "Arm" along x from 0 to the clip's length in metres, so the pose tells the clip time.
std::shared_ptr<const AnimationClip> Slide(std::string name, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::move(name);
    clip->duration = seconds;
    clip->channels.push_back({.target = "Arm",
                              .property = AnimationClip::Channel::Property::Translation,
                              .times = {0, seconds},
                              .values = {glm::vec4(0), glm::vec4(seconds, 0, 0, 0)}});
    return clip;
}

// Writes its callbacks as "<label>.enter <state>", "<label>.update <state> <normalised time>".
class JournalBehaviour : public StateBehaviour {
public:
    JournalBehaviour(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}
    // Left empty by default; a test sets it to act on the animator from inside the exit callback.
    std::function<void(Animator&)> onExit;

    void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& state) override {
        _journal.push_back(_label + ".enter " + state.name);
    }
    void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& state) override {
        _journal.push_back(fmt::format("{}.update {} {:.2f}", _label, state.name, state.normalizedTime));
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state) override {
        // Journalled before the hook runs, so the exit is on record even when the hook destroys
        // the object.
        _journal.push_back(_label + ".exit " + state.name);
        if (onExit) {
            onExit(animator);
        }
    }

private:
    std::vector<std::string>& _journal;
    std::string _label;
};

class AnimatorTest : public Testing::EngineTest {
protected:
    void SetUp() override {
        // Comes first because it builds the engine that the figures are created in.
        EngineTest::SetUp();
        auto model = std::make_shared<Model>();
        model->clips = {Slide("Idle", 2), Slide("Wave", 1)};
        models->Add("figure.glb", model);
        for (const char* label : {"a", "b"}) {
            // The library calls this factory for each instance it needs. Every instance is also
            // kept in "made", in order of creation, so a test can reach one and count them.
            library->RegisterBehaviour(label, [this, label] {
                auto behaviour = std::make_shared<JournalBehaviour>(journal, label);
                made.push_back(behaviour);
                return behaviour;
            });
        }
    }

    // Builds "Figure" with a child "Arm", the target of the clips' channels. A later call points
    // "arm" at the newest figure, so ArmX no longer reads the earlier one. The name "test" given
    // to the parser becomes the prefix of its error texts.
    Animator& Figure(std::string_view json) {
        auto loaded = library->Parse(json, "test");
        EXPECT_TRUE(loaded.controller) << loaded.error;
        auto& object = engine->CreateObject("Figure");
        arm = &object.CreateChild("Arm");
        auto& animator = object.AddBehaviour<Animator>();
        animator.SetController(loaded.controller);
        return animator;
    }
    // Gives "(none)" as long as the animator has not entered a state, which is the case until its
    // first step.
    std::string State(const Animator& animator) const {
        const auto state = animator.GetCurrentState();
        return state ? state->name : "(none)";
    }
    float ArmX() const { return arm->GetTransform().LocalPosition().x; }

    // Declared ahead of the library, whose initialiser passes it on; members are initialised in
    // the order of their declaration.
    std::shared_ptr<ModelLibrary> models = std::make_shared<ModelLibrary>();
    // Controller texts by address. The transparent comparison lets the loader look up a
    // string_view without building a string.
    std::map<std::string, std::string, std::less<>> texts;
    std::shared_ptr<AnimatorControllerLibrary> library = std::make_shared<AnimatorControllerLibrary>(
        [this](std::string_view address) -> std::optional<std::string> {
            const auto found = texts.find(address);
            return found != texts.end() ? std::optional(found->second) : std::nullopt;
        },
        models);
    std::vector<std::string> journal;
    std::vector<std::string> hooks;  // of behaviours on the figures, which outlive a test's body
    std::vector<std::shared_ptr<JournalBehaviour>> made;
    SceneObject* arm = nullptr;
};

// Leaving "wave" needs both its exit time and "hold" being false, so a test can keep the state
// past its end by setting "hold". "pose" has neither a clip nor a transition and is reached
// through Play.
constexpr const char* Singer = R"({"model": "figure.glb",
  "parameters": [{"name": "singing_state", "type": "int"}, {"name": "hold", "type": "bool"}],
  "states": [{"name": "idle", "tag": "singing", "clip": "Idle"},
             {"name": "wave", "tag": "action", "clip": "Wave", "loop": false, "behaviours": ["a"]},
             {"name": "pose", "loop": false}],
  "transitions": [{"from": "idle", "to": "wave", "conditions": [{"parameter": "singing_state", "mode": "equals", "value": 3}]},
                  {"from": "wave", "to": "idle", "exitTime": 1, "conditions": [{"parameter": "hold", "mode": "ifNot"}]}]})";

TEST_F(AnimatorTest, TransitionsFollowParametersAndExitTime) {
    auto& animator = Figure(Singer);
    EXPECT_EQ(State(animator), "(none)");
    Step(0.5);
    EXPECT_EQ(State(animator), "idle");  // entered at the first step, at time 0
    EXPECT_EQ(animator.GetCurrentState()->fullPathHash, AnimatorController::Hash("idle"));
    Steps(5, 0.5);  // 2.5 s into a looping 2 s clip
    // 2.5 s over a 2 s clip is 1.25: the whole passes stay in the number. The pose uses the
    // fraction alone, 0.25 of 2 s, hence x = 0.5.
    EXPECT_NEAR(animator.GetCurrentState()->normalizedTime, 1.25, 1e-9);
    EXPECT_NEAR(ArmX(), 0.5, 1e-4);

    animator.SetInteger("singing_state", 2);
    Step(0.1);
    EXPECT_EQ(State(animator), "idle");
    animator.SetInteger("singing_state", 3);
    // Set together with the change to "wave", so that the way back is barred before the exit time
    // comes.
    animator.SetBool("hold", true);
    Step(0.1);
    EXPECT_EQ(State(animator), "wave");
    EXPECT_EQ(animator.GetCurrentState()->tag, "action");
    EXPECT_NEAR(ArmX(), 0, 1e-4);  // posed at the new state's start
    // With 3 left in place, the later return to "idle" would lead straight on to "wave" again.
    animator.SetInteger("singing_state", 0);
    Steps(3, 0.5);  // held past its exit time: the clip holds its last pose, time grows on
    EXPECT_EQ(State(animator), "wave");
    EXPECT_NEAR(animator.GetCurrentState()->normalizedTime, 1.5, 1e-9);
    EXPECT_NEAR(ArmX(), 1, 1e-4);

    // Disabled, the animator neither advances its time nor takes the transition that "hold" has
    // just opened; both resume with the first step after enabling.
    animator.SetEnabled(false);
    animator.SetBool("hold", false);
    Steps(2, 0.5);
    EXPECT_EQ(State(animator), "wave");
    EXPECT_NEAR(animator.GetCurrentState()->normalizedTime, 1.5, 1e-9);
    animator.SetEnabled(true);
    Step(0.5);
    EXPECT_EQ(State(animator), "idle");

    // A state without a clip lasts 1 s a pass; Play switches at the next step.
    EXPECT_TRUE(animator.Play("pose"));
    EXPECT_EQ(State(animator), "idle");
    // The first of the five steps switches to "pose" at time 0 and the other four add 0.5 s each:
    // 2 s, or two passes of 1 s.
    Steps(5, 0.5);
    EXPECT_EQ(State(animator), "pose");
    EXPECT_NEAR(animator.GetCurrentState()->normalizedTime, 2, 1e-9);
    EXPECT_FALSE(animator.Play("nowhere"));
}

// Each row builds a figure with one parameter and one transition, then tells from the state
// whether the condition held. The rows at the limit show that "greater" and "less" are strict: 3
// is not greater than 3. The float limits 0.25 and 0.5 are exact in binary, so rounding cannot
// blur them.
TEST_F(AnimatorTest, ConditionModes) {
    const struct {
        const char* type;
        const char* mode;
        double value;
        std::function<void(Animator&)> set;
        bool switches;
    } cases[] = {
        {"int", "equals", 3, [](Animator& a) { a.SetInteger("p", 3); }, true},
        {"int", "notEquals", 3, [](Animator& a) { a.SetInteger("p", 3); }, false},
        {"int", "greater", 3, [](Animator& a) { a.SetInteger("p", 4); }, true},
        {"int", "greater", 3, [](Animator& a) { a.SetInteger("p", 3); }, false},
        {"float", "less", 0.5, [](Animator& a) { a.SetFloat("p", 0.25); }, true},
        {"float", "less", 0.5, [](Animator& a) { a.SetFloat("p", 0.5); }, false},
        {"bool", "if", 0, [](Animator& a) { a.SetBool("p", true); }, true},
        {"bool", "ifNot", 0, [](Animator& a) { a.SetBool("p", true); }, false},
        {"trigger", "if", 0, [](Animator& a) { a.SetTrigger("p"); }, true},
        {"trigger", "if", 0, [](Animator& a) { a.SetInteger("p", 1); }, false},  // wrong type: a warning, no change
    };
    for (const auto& [type, mode, value, set, switches] : cases) {
        auto& animator = Figure(fmt::format(
            R"({{"parameters": [{{"name": "p", "type": "{}"}}], "states": [{{"name": "from"}}, {{"name": "to"}}],
                "transitions": [{{"from": "from", "to": "to", "conditions": [{{"parameter": "p", "mode": "{}", "value": {}}}]}}]}})",
            type, mode, value));
        // Enters "from", the first state listed. The parameter is set before the second step,
        // which is the one that takes the transition or leaves it.
        Step();
        set(animator);
        Step();
        EXPECT_EQ(State(animator), switches ? "to" : "from") << type << " " << mode << " " << value;
        // Ends this row's figure, so the rows don't pile up in the scene.
        animator.Object().Destroy();
    }
}

TEST_F(AnimatorTest, TriggersAreConsumedOnceAndAnyStateSkipsItself) {
    auto& animator = Figure(R"({"model": "figure.glb",
      "parameters": [{"name": "wave", "type": "trigger"}, {"name": "busy", "type": "bool"}],
      "states": [{"name": "idle"}, {"name": "wave", "clip": "Wave", "behaviours": ["a"]}],
      "transitions": [{"anyState": true, "to": "wave", "conditions": [{"parameter": "wave", "mode": "if"}]},
                      {"anyState": true, "to": "wave", "conditions": [{"parameter": "busy", "mode": "if"}]},
                      {"from": "wave", "to": "idle", "exitTime": 1}]})");
    Step();
    animator.SetTrigger("wave");
    // Setting a trigger that is already set adds nothing; one transition uses up both calls.
    animator.SetTrigger("wave");
    Step(0.1);
    EXPECT_EQ(State(animator), "wave");
    // "wave" lasts 1 s, so its exit falls within these 1.5 s. A trigger still set would then show
    // as "wave" again, through the any-state transition.
    Steps(3, 0.5);  // back to idle at the exit time, and not again: the trigger was used up
    EXPECT_EQ(State(animator), "idle");

    animator.SetTrigger("wave");
    // A reset before the next step withdraws the trigger, so no transition sees it.
    animator.ResetTrigger("wave");
    Step(0.1);
    EXPECT_EQ(State(animator), "idle");

    // An any-state transition that keeps holding does not re-enter its own target.
    animator.SetBool("busy", true);
    Steps(3, 0.1);
    EXPECT_EQ(State(animator), "wave");
    // One entry came from the trigger and one from "busy". If the target were re-entered while
    // "busy" holds, the second and third steps would add two more.
    EXPECT_EQ(std::ranges::count(journal, "a.enter wave"), 2);
}

// Follows the clip events by two routes: as messages to the behaviours on the same object, and
// through ListenEvents for as long as a Lifetime lasts.
TEST_F(AnimatorTest, EventsFireOncePerPassAcrossLongFrames) {
    auto& animator = Figure(R"({"model": "figure.glb", "parameters": [{"name": "loop", "type": "trigger"}],
      "states": [{"name": "wave", "clip": "Wave", "loop": false,
                  "events": [{"name": "Start", "time": 0}, {"name": "Half", "time": 0.5, "argument": "h"},
                             {"name": "End", "normalizedTime": 1, "argument": "e"}]},
                 {"name": "idle", "clip": "Idle", "events": [{"name": "Beat", "normalizedTime": 0.25}]}],
      "transitions": [{"from": "wave", "to": "idle", "conditions": [{"parameter": "loop", "mode": "if"}]}]})");
    std::vector<std::string> heard;
    auto& receiver = animator.Object().AddBehaviour<Testing::Recorder>(hooks, "r");
    for (const char* name : {"Start", "Half", "End", "Beat"}) {
        // The name is captured by value because the loop variable is gone by the time a message
        // arrives.
        receiver.AddMessageHandler(name, [&heard, name](const std::string& argument) {
            heard.push_back(std::string(name) + "(" + argument + ")");
        });
    }
    std::vector<std::string> listened;
    Lifetime listening;
    animator.ListenEvents(listening, [&](const AnimatorController::Event& event) { listened.push_back(event.name); });

    Step();     // enters "wave"
    Step(3.0);  // one long frame passes every event of the one pass
    EXPECT_THAT(heard, ElementsAre("Start()", "Half(h)", "End(e)"));
    EXPECT_THAT(listened, ElementsAre("Start", "Half", "End"));
    // The state doesn't loop, so time running on past its end brings no second pass and no events.
    Steps(3, 1.0);
    EXPECT_EQ(heard.size(), 3U);

    heard.clear();
    listened.clear();
    animator.SetTrigger("loop");
    Step(0.1);  // enters "idle", a looping 2 s clip with a beat at 0.5 s of each pass
    Steps(3, 0.25);
    EXPECT_THAT(heard, ElementsAre("Beat()"));
    Step(4.0);  // from 0.75 s to 4.75 s: beats at 2.5 and 4.5 s
    EXPECT_EQ(std::ranges::count(heard, "Beat()"), 3);
    // From 4.75 s to 4.85 s no beat is due, and none of the earlier ones is repeated.
    Step(0.1);
    EXPECT_EQ(heard.size(), 3U);

    listening.Clear();
    // This step runs from 4.85 s to 6.85 s, past the beat at 6.5 s. The message still arrives, the
    // listener hears nothing.
    Step(2.0);
    EXPECT_EQ(heard.size(), 4U);
    EXPECT_EQ(listened.size(), 3U);  // a listener stops with its owner
}

// Also shows that the old state gets a last update with the whole frame's time before it is left:
// 0.5 s and 1.5 s into a 2 s clip give "1.00", and then come the exits.
TEST_F(AnimatorTest, BehavioursExitTheOldStateBeforeEnteringTheNew) {
    auto& animator = Figure(R"({"model": "figure.glb", "parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "idle", "clip": "Idle", "behaviours": ["a", "b"]}, {"name": "wave", "behaviours": ["b"]}],
      "transitions": [{"from": "idle", "to": "wave", "conditions": [{"parameter": "go", "mode": "if"}]}]})");
    Step(0.5);
    Step(0.5);
    animator.SetTrigger("go");
    Step(1.5);
    // Play, like a parameter, acts at the next step, so "wave" still gets its update at 0.25
    // before it exits.
    animator.Play("idle");
    Step(0.25);
    EXPECT_THAT(journal, ElementsAre("a.enter idle", "b.enter idle",                //
                                     "a.update idle 0.25", "b.update idle 0.25",    //
                                     "a.update idle 1.00", "b.update idle 1.00",    //
                                     "a.exit idle", "b.exit idle", "b.enter wave",  //
                                     "b.update wave 0.25", "b.exit wave",           //
                                     "a.enter idle", "b.enter idle"));
    // Each animator has instances of its own.
    EXPECT_EQ(made.size(), 3U);
    // No step follows before the count is read, so behaviour instances exist before their state is
    // entered.
    Figure(R"({"states": [{"name": "idle", "behaviours": ["a"]}]})");
    EXPECT_EQ(made.size(), 4U);

    // A new controller starts afresh, without exits for the old one.
    journal.clear();
    animator.SetController(
        library->Parse(R"({"states": [{"name": "other", "behaviours": ["a"]}]})", "other").controller);
    Step();
    EXPECT_THAT(journal, ElementsAre("a.enter other", "a.enter idle"));  // ours, then the second figure's
}

TEST_F(AnimatorTest, CallbacksThatDestroyTheObjectEndTheDispatch) {
    auto& animator = Figure(R"({"model": "figure.glb", "parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "wave", "clip": "Wave", "behaviours": ["a"],
                  "events": [{"name": "First", "time": 0.2}, {"name": "Second", "time": 0.4}]},
                 {"name": "idle", "behaviours": ["b"]}],
      "transitions": [{"from": "wave", "to": "idle", "conditions": [{"parameter": "go", "mode": "if"}]}]})");
    // A reference that turns empty once the object is gone; "animator" and "receiver" must not be
    // used after that.
    auto figure = animator.Object().GetRef();
    std::vector<std::string> heard;
    auto& receiver = animator.Object().AddBehaviour<Testing::Recorder>(hooks, "r");
    receiver.AddMessageHandler("First", [&](const std::string&) {
        heard.push_back("First");
        figure->Destroy();
    });
    receiver.AddMessageHandler("Second", [&](const std::string&) { heard.push_back("Second"); });
    Step();
    // Drops the line written on entering "wave", so that the journal must stay empty from here on.
    journal.clear();
    // Passes both events, at 0.2 s and 0.4 s, in one frame. The first handler destroys the object,
    // so the second event is not sent.
    Step(0.5);
    EXPECT_THAT(heard, ElementsAre("First"));
    EXPECT_FALSE(figure);
    EXPECT_THAT(journal, IsEmpty());  // no update of the state after the destroy
    EXPECT_THAT(hooks, ::testing::Contains("r.destroy"));

    // The same from an exit callback: the next state is not entered.
    auto& second = Figure(R"({"parameters": [{"name": "go", "type": "trigger"}],
      "states": [{"name": "wave", "behaviours": ["a"]}, {"name": "idle", "behaviours": ["b"]}],
      "transitions": [{"from": "wave", "to": "idle", "conditions": [{"parameter": "go", "mode": "if"}]}]})");
    // The second figure has just added its "a" and "b" to the end of the list. With four made,
    // this is index 2, the "a" on "wave".
    made[made.size() - 2]->onExit = [](Animator& exiting) { exiting.Object().Destroy(); };
    Step();
    journal.clear();
    second.SetTrigger("go");
    // The default step of 1/30 s in a 1 s pass gives the 0.03. There is no "b.enter idle", because
    // the exit callback ended the object.
    Step();
    EXPECT_THAT(journal, ElementsAre("a.update wave 0.03", "a.exit wave"));
}

TEST_F(AnimatorTest, BadControllersAreErrorsThatNameTheFault) {
    // Wraps states and transitions in an otherwise valid controller with an int "n" and a trigger
    // "t", so the fault in a row comes from what it passes in. The doubled braces are fmt's way of
    // writing single ones.
    const auto controller = [](const char* states, const char* transitions) {
        return fmt::format(
            R"({{"model": "figure.glb", "parameters": [{{"name": "n", "type": "int"}}, {{"name": "t", "type": "trigger"}}],
                              "states": [{}], "transitions": [{}]}})",
            states, transitions);
    };
    const char* idle = R"({"name": "idle"})";
    const struct {
        std::string json;
        // A part of the message is enough to match. Where it begins with "test.", the row also
        // checks the path to the faulty entry, with indices counted from 0.
        const char* error;
    } cases[] = {
        {controller(idle, R"({"from": "idle", "to": "sng", "exitTime": 1})"),
         "test.transitions[0].to: unknown state \"sng\""},
        {controller(idle, R"({"from": "idel", "to": "idle", "exitTime": 1})"), "unknown state \"idel\""},
        {controller(idle, R"({"from": "idle", "to": "idle", "conditions": [{"parameter": "m", "mode": "if"}]})"),
         "test.transitions[0].conditions[0].parameter: unknown parameter \"m\""},
        {controller(idle, R"({"from": "idle", "to": "idle", "conditions": [{"parameter": "n", "mode": "if"}]})"),
         "\"if\" does not fit parameter \"n\""},
        {controller(idle, R"({"from": "idle", "to": "idle", "conditions": [{"parameter": "t", "mode": "ifNot"}]})"),
         "does not fit"},
        {controller(idle, R"({"from": "idle", "to": "idle", "conditions": [{"parameter": "n", "mode": "equals"}]})"),
         "conditions[0].value: missing"},
        {controller(idle, R"({"from": "idle", "to": "idle"})"), "neither conditions nor an exit time"},
        {controller(R"({"name": "idle", "clip": "Dance"})", ""),
         "test.states[0]: unknown clip \"Dance\" in \"figure.glb\""},
        {controller(R"({"name": "idle", "clip": "Wave", "model": "gone.glb"})", ""), "no model loader"},
        {controller(R"({"name": "idle", "behaviours": ["Nobody"]})", ""), "unknown state behaviour \"Nobody\""},
        {controller(R"({"name": "idle", "clip": "Wave", "events": [{"name": "E", "time": 2}]})", ""), "lies outside"},
        {controller(R"({"name": "idle", "speed": "fast"})", ""), "test.states[0].speed: expected a number"},
        {controller(R"({"name": "idle"}, {"name": "idle"})", ""), "state \"idle\" appears twice"},
        {controller("", ""), "no states"},
        {R"({"states": [{"name": "idle"}], "defaultState": "sleep"})", "unknown state \"sleep\""},
        {R"({"parameters": [{"name": "x", "type": "string"}], "states": [{"name": "idle"}]})",
         "unknown parameter type"},
        {"{\"states\": [", "not JSON"},
    };
    for (const auto& [json, error] : cases) {
        const auto loaded = library->Parse(json, "test");
        // A fault gives no controller at all, not a partly built one.
        EXPECT_FALSE(loaded.controller) << json;
        EXPECT_THAT(loaded.error, HasSubstr(error)) << json;
    }
}

// Goes through the component registry and templates instead of Figure, with "texts" standing in
// for the files. The first two children fail in different ways, and the third shows that the rest
// of the template is still built.
TEST_F(AnimatorTest, TemplatesAttachControllersByAddress) {
    RenderComponents::Register(engine->Components(), models, library);
    texts["anims/figure.json"] = Singer;
    // Names a clip but no model to take it from, so loading fails with the first of the errors
    // expected below.
    texts["anims/broken.json"] = R"({"states": [{"name": "idle", "clip": "Idle"}]})";
    ::Ulvane::Testing::ExpectErrorLog("animator without controller");
    auto& stage = engine->Templates().InstantiateText(R"({"name": "Stage", "children": [
        {"name": "Broken", "components": [{"type": "Animator", "controller": "anims/broken.json"}]},
        {"name": "Missing", "components": [{"type": "Animator", "controller": "anims/none.json"}]},
        {"name": "Singer", "children": [{"name": "Arm"}],
         "components": [{"type": "Animator", "controller": "anims/figure.json", "speed": 2}]}]})");
    EXPECT_FALSE(stage.FindChild("Broken")->GetBehaviour<Animator>()->Controller());
    auto& singer = *stage.FindChild("Singer")->GetBehaviour<Animator>();
    // The first step enters "idle" and the second adds 0.25 s at speed 2, so the arm stands at 0.5
    // instead of 0.25.
    Steps(2, 0.25);
    EXPECT_EQ(State(singer), "idle");
    EXPECT_NEAR(stage.FindChild("Singer/Arm")->GetTransform().LocalPosition().x, 0.5, 1e-4);
    EXPECT_THAT(::Ulvane::Testing::LoggedSince(LogLevel::Error),
                ElementsAre(HasSubstr("needs a \"model\""), HasSubstr("no controller at \"anims/none.json\"")));
    // One controller serves every animator that names it.
    EXPECT_EQ(library->Load("anims/figure.json").controller, singer.Controller());
}

}  // namespace
}  // namespace Ulvane::Platform
