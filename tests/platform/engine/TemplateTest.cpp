/*
 * Checks how JSON templates turn into scene objects. Template text, added directly or loaded from
 * a resource folder, is instantiated through the engine's template library, and the resulting tree
 * is compared with the JSON. The behaviour registered in the fixture is what the JSON components
 * name; it reads its fields from the template and records what was already set when it was
 * created. The error test feeds broken templates to the same library and then looks at the active
 * scene, which has to be empty.
 */
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TemplateError.h"
#include "platform/engine/TemplateLibrary.h"

#include "EngineFixture.h"

#include <filesystem>
#include <fstream>

namespace Ulvane::Platform::Testing {
namespace {

struct Follower : Behaviour {
    Ref<SceneObject> target;
    std::vector<SceneObject*> targets;
    double speed = 0;
    bool targetSetAtCreate = false;

    // The components on "Hidden" and "Off" give none of these members, so each read has to cope
    // with a missing one; speed then falls back to 1.
    void ReadFields(const TemplateFields& fields) {
        target = fields.Object("target");
        targets = fields.Objects("targets");
        speed = fields.Number("speed", 1);
    }
    // Keeps a snapshot of the moment of creation. Checking target later could not tell whether the
    // reference was filled in before or after OnCreate ran.
    void OnCreate() override { targetSetAtCreate = static_cast<bool>(target); }
};

// The root's component refers to "head", which appears only later in the text, and to "rig", its
// own object, so ids have to be resolved over the whole tree and not in reading order.
constexpr const char* Rig = R"({
  "name": "Rig", "id": "rig", "position": [1, 2, 3], "rotation": [0, 90, 0],
  "components": [{"type": "Follower", "target": {"ref": "head"}, "targets": [{"ref": "rig"}, {"ref": "head"}, null],
                  "speed": 2.5}],
  "children": [
    {"name": "Head", "id": "head", "tag": "face", "layer": 5},
    {"name": "Hidden", "active": false, "components": [{"type": "Follower"}]},
    {"name": "Off", "components": [{"type": "Follower", "enabled": false}]}
  ]
})";

class TemplateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The "type" member of a component is matched with this text; a type that is not
        // registered, such as "Nope" below, is an error.
        engine->Components().Register<Follower>("Follower");
    }
    TemplateLibrary& templates() { return engine->Templates(); }
};

TEST_F(TemplateTest, EachInstanceRefersToItsOwnCopies) {
    templates().Add("Rig", Rig);
    auto& left = engine->CreateObject("Left");
    auto& right = engine->CreateObject("Right");
    auto& first = templates().Instantiate("Rig", &left);
    auto& second = templates().Instantiate("Rig", &right);
    EXPECT_EQ(first.Parent(), &left);

    // Both instances are checked only after both exist, so a second instantiation that redirected
    // the first one's references would show.
    for (auto* rig : {&first, &second}) {
        auto* follower = rig->GetBehaviour<Follower>();
        ASSERT_NE(follower, nullptr);
        auto* head = rig->FindChild("Head");
        EXPECT_EQ(follower->target.Get(), head);
        EXPECT_TRUE(follower->targetSetAtCreate);
        // The null entry keeps its place as a nullptr, so positions in the list match those in the
        // JSON.
        EXPECT_EQ(follower->targets, (std::vector<SceneObject*>{rig, head, nullptr}));
        EXPECT_EQ(follower->speed, 2.5);
        EXPECT_EQ(head->Tag(), "face");
        EXPECT_EQ(head->Layer(), 5);
        EXPECT_NEAR(rig->GetTransform().LocalPosition().z, 3, 1e-6);
        EXPECT_NEAR(rig->GetTransform().LocalEulerAngles().y, 90, 1e-3);
        // Two ways to be inactive: this component is switched off by its inactive object, while
        // the one on "Off" sits on an active object and is itself disabled.
        EXPECT_FALSE(rig->FindChild("Hidden")->GetBehaviour<Follower>()->IsActiveAndEnabled());
        auto* off = rig->FindChild("Off")->GetBehaviour<Follower>();
        EXPECT_FALSE(off->Enabled());
        EXPECT_FALSE(off->IsActiveAndEnabled());
    }
    EXPECT_NE(first.FindChild("Head"), second.FindChild("Head"));
}

TEST_F(TemplateTest, TemplatesComeFromResourcesByName) {
    // The process id keeps test runs that go on at the same time out of each other's folder.
    const auto folder = std::filesystem::temp_directory_path() / ("ulvane-resources-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder / "ui");
    std::ofstream(folder / "ui" / "InitCanvas.json") << R"({"name": "InitCanvas"})";
    std::ofstream(folder / "emoji_data.json") << R"(["😀"])";
    EXPECT_EQ(engine->GetResources().LoadFolder(folder.string()), 2U);
    // Removing the files before the first lookup proves that LoadFolder read them into memory.
    // Names are paths relative to the folder without ".json", as in "ui/InitCanvas".
    std::filesystem::remove_all(folder);

    EXPECT_EQ(*engine->GetResources().Load("emoji_data"), R"(["😀"])");
    EXPECT_TRUE(templates().Contains("ui/InitCanvas"));
    EXPECT_EQ(templates().Instantiate("ui/InitCanvas").Name(), "InitCanvas");
    EXPECT_EQ(engine->GetResources().Load("ApplicationSettings"), nullptr);
}

TEST_F(TemplateTest, BadTemplatesAreClearErrorsAndLeaveNothingBehind) {
    // 100,000 open brackets would take a parser that recurses once per level very deep into the
    // stack, so the depth limit has to stop it first.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {"{", "not valid JSON"},
        {"{\"name\": \"\xff\"}", "not valid JSON"},
        {deep, "nested deeper than"},
        {"[]", "(root): expected an object"},
        {R"({"tag": "x"})", "name: missing"},
        {R"({"name": 5})", "name: expected a text"},
        {R"({"name": "a", "colour": "red"})", "colour: unknown member"},
        {R"({"name": "a", "children": [{"name": "b", "layer": 40}]})", "children[0].layer: expected an integer from 0"},
        {R"({"name": "a", "position": [1, 2]})", "position: expected an array of three numbers"},
        {R"({"name": "a", "id": "x", "children": [{"name": "b", "id": "x"}]})", "children[0].id: the id \"x\" is used"},
        {R"({"name": "a", "components": [{"type": "Follower", "target": {"ref": "ghost"}}]})",
         "components[0].target: no object of this template has the id \"ghost\""},
        {R"({"name": "a", "children": [{"name": "b", "components": [{"type": "Nope"}]}]})",
         "children[0].components[0].type: unknown component type \"Nope\""},
        {R"({"name": "a", "children": [{"name": "b", "components": [{"type": "Follower", "speed": "fast"}]}]})",
         "children[0].components[0].speed: expected a number"},
    };
    // The name passed to InstantiateText starts each message, followed by the path of the faulty
    // member. The failure line is reached only if nothing was thrown, and the text is cut to 80
    // characters because the deeply nested case has 200,000.
    for (const auto& entry : cases) {
        try {
            templates().InstantiateText(entry.json, nullptr, "Broken");
            ADD_FAILURE() << "no error for " << entry.json.substr(0, 80);
        } catch (const TemplateError& error) {
            EXPECT_THAT(error.what(), ::testing::HasSubstr("Broken: "));
            EXPECT_THAT(error.what(), ::testing::HasSubstr(entry.message));
        }
    }
    EXPECT_THROW(templates().Instantiate("Missing"), TemplateError);
    // Some cases fail at a child or a component, when parent objects may already exist. Stepping
    // once lets removals that wait for a frame take effect before the scene is examined.
    Step();
    EXPECT_TRUE(engine->ActiveScene().RootObjects().empty());
    EXPECT_TRUE(engine->FindBehaviours<Follower>().empty());
}

}  // namespace
}  // namespace Ulvane::Platform::Testing
