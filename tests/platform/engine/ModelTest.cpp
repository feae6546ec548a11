/*
 * Follows a model from glTF bytes through loading to objects in a scene: mirrored nodes, bones
 * that carry vertices, clips sampled or played over time, and components placed from templates.
 * Expected positions are in the engine's axes, where x has the opposite sign to the file. Tests
 * that need a placed model get it from the fixture, which loads the bytes and builds the nodes
 * under a new object. Malformed files have to yield an error that carries the name given to the
 * loader instead of a model.
 */
#include "EngineFixture.h"
#include "GltfFile.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
#include "platform/engine/SkinnedMeshRenderer.h"
#include "platform/engine/TemplateLibrary.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "support/LogGuard.h"

#include <functional>

namespace Ulvane::Platform {
namespace {

using Testing::GltfFile;
using ::testing::HasSubstr;

// Compares positions by distance rather than by component, with a tolerance wide enough for the
// five-digit constants used below.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-3f;
}

class ModelTest : public Testing::EngineTest {
protected:
    // Returns the component; the nodes are children of its Object(), so paths such as "Root/Tip"
    // start there.
    ModelInstance& Place(const GltfFile& file) {
        auto loaded = Model::Load(file.Text(), "test");
        EXPECT_TRUE(loaded.model) << loaded.error;
        auto& object = engine->CreateObject("Figure");
        auto& instance = object.AddBehaviour<ModelInstance>();
        instance.Build(loaded.model);
        return instance;
    }
};

TEST_F(ModelTest, NodesBecomeObjectsInMirroredAxes) {
    // The text and binary forms carry the same model, so one set of expectations serves for both.
    for (const auto& bytes : {Testing::Triangle().Text(), Testing::Triangle().Binary()}) {
        auto loaded = Model::Load(bytes, "triangle");
        ASSERT_TRUE(loaded.model) << loaded.error;
        auto& object = engine->CreateObject("Figure");
        object.AddBehaviour<ModelInstance>().Build(loaded.model);
        auto* tri = object.FindChild("Tri");
        ASSERT_NE(tri, nullptr);
        EXPECT_NE(object.FindChild("Tri/Child"), nullptr);
        EXPECT_THAT(tri->GetTransform().LocalPosition(), Near(glm::vec3(-1, 2, 3)));
        auto* renderer = tri->GetBehaviour<MeshRenderer>();
        ASSERT_NE(renderer, nullptr);
        EXPECT_EQ(renderer->GetMesh()->TriangleCount(), 1U);
        // x is mirrored, and the winding turned so the front still faces the same way.
        const auto& data = renderer->GetMesh()->Data();
        EXPECT_THAT(data.positions[1], Near(glm::vec3(-1, 0, 0)));
        EXPECT_EQ(data.indices, (std::vector<std::uint32_t>{0, 2, 1}));
        object.Destroy();
        Step();
    }
}

TEST_F(ModelTest, NodesMarkedInactiveStartHidden) {
    auto file = Testing::Triangle();
    // Node 1 is "Child". Only its own flag changes, so its parent has to stay active.
    file.json["nodes"][1]["extras"] = {{"active", false}};
    auto& object = Place(file).Object();
    auto* child = object.FindChild("Tri/Child");
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(child->ActiveSelf());
    EXPECT_TRUE(object.FindChild("Tri")->ActiveSelf());
}

TEST_F(ModelTest, BonesMoveTheVerticesTheyWeigh) {
    auto& instance = Place(Testing::SkinnedStrip());
    auto* renderer = instance.Object().FindChild("Strip")->GetBehaviour<SkinnedMeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    ASSERT_EQ(renderer->Bones().size(), 2U);
    // Vertex 3 is (0.1, 2, 0) in the file and follows Tip, which is still in its bind pose, so
    // only the mirroring shows.
    EXPECT_THAT(renderer->SkinnedPositions()[3], Near(glm::vec3(-0.1f, 2, 0)));
    auto* tip = instance.Object().FindChild("Root/Tip");
    // Tip moves 5 along z and takes vertex 3 with it. Vertex 0 follows Root and has to stay where
    // it was.
    tip->GetTransform().SetLocalPosition({0, 1, 5});
    EXPECT_THAT(renderer->SkinnedPositions()[3], Near(glm::vec3(-0.1f, 2, 5)));
    EXPECT_THAT(renderer->SkinnedPositions()[0], Near(glm::vec3(0.1f, 0, 0)));
    // A replacement bone takes over its vertices.
    auto& other = engine->CreateObject("Other");
    other.GetTransform().SetPosition({3, 1, 0});
    // Bone 1 is Tip, by its place in the skin's joint list. Vertex 3 lies at (-0.1, 1, 0) from
    // Tip's bind position, so a bone at (3, 1, 0) puts it at (2.9, 2, 0).
    renderer->SetBone(1, &other);
    EXPECT_THAT(renderer->SkinnedPositions()[3], Near(glm::vec3(2.9f, 2, 0)));
}

TEST_F(ModelTest, ClipSamplesAtTimes) {
    auto& instance = Place(Testing::SkinnedStrip());
    const auto clip = instance.FindClip("Bend");
    ASSERT_TRUE(clip);
    EXPECT_FLOAT_EQ(clip->duration, 1);
    auto& root = instance.Object();
    auto* renderer = root.FindChild("Strip")->GetBehaviour<SkinnedMeshRenderer>();
    // Vertex 2 sits at (0.1, 2, 0) here; the tip turns it about (0, 1) and the root steps it along z.
    const struct {
        double time;
        glm::vec3 expected;
    } cases[] = {
        {0, {0.1f, 2, 0}},
        {0.25, {0.1f * 0.92388f + 0.38268f, 1 + 0.92388f - 0.1f * 0.38268f, 0}},
        {0.5, {0.1f * 0.70711f + 0.70711f, 1 + 0.70711f - 0.1f * 0.70711f, 1}},
        {1, {1, 0.9f, 1}},
        {7, {1, 0.9f, 1}},  // held at the end
    };
    for (const auto& [time, expected] : cases) {
        ClipPlayer::SampleClip(root, *clip, time);
        EXPECT_THAT(renderer->SkinnedPositions()[2], Near(expected)) << "at " << time;
    }
    // Played, it advances with game time and wraps.
    auto& player = root.AddBehaviour<ClipPlayer>();
    player.Play(clip);
    // Three steps of 0.25 s reach 0.75; two more make 1.25, which wraps to 0.25 in a clip one
    // second long. SampleClip holds the last pose instead, as the case at 7 s shows.
    Steps(3, 0.25);
    EXPECT_NEAR(player.Time(), 0.75, 1e-6);
    Steps(2, 0.25);
    EXPECT_NEAR(player.Time(), 0.25, 1e-6);
    // The wrapped pose also has z = 0 again, so Root's step has been undone.
    EXPECT_THAT(renderer->SkinnedPositions()[2], Near(cases[1].expected));
}

TEST_F(ModelTest, BrokenFilesGiveErrors) {
    using Json = nlohmann::json;
    // Each entry damages a good triangle in one place. That model has two accessors, 36 bytes of
    // positions and 6 of indices, and two nodes. A count of 40 thus needs 480 bytes from a view of
    // 36, a stride of 8 is less than the 12 bytes of a VEC3, and child 7 does not exist.
    const struct {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* error;
    } cases[] = {
        {"index out of range", [](Json& file) { file = Testing::Triangle({0, 1, 9}).Finished(); },
         "index 9 out of range"},
        {"accessor past its view", [](Json& file) { file["accessors"][0]["count"] = 40; }, "past its buffer view"},
        {"huge indices past their view",
         [](Json& file) {
             // The index accessor is looked up through the primitive. A count of 10^12 does not
             // fit in 32 bits, so a truncated value could slip under the size check.
             file["accessors"][file["meshes"][0]["primitives"][0]["indices"].get<int>()]["count"] = 1'000'000'000'000;
         },
         "past its buffer view"},
        {"huge accessor without a view",
         [](Json& file) {
             // With no view there is no byte length to hold the count against, and 10^12 positions
             // would take 12 TB, so the file has to be refused before memory is set aside.
             file["accessors"][0].erase("bufferView");
             file["accessors"][0]["count"] = 1'000'000'000'000;
         },
         "no buffer view"},
        {"view past its buffer", [](Json& file) { file["bufferViews"][0]["byteLength"] = 4000; }, ""},
        {"bad stride", [](Json& file) { file["bufferViews"][0]["byteStride"] = 8; }, "stride"},
        {"accessor out of range", [](Json& file) { file["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 42; },
         ""},
        {"missing buffer", [](Json& file) { file["buffers"][0]["uri"] = "figure.bin"; }, ""},
        {"child out of range", [](Json& file) { file["nodes"][0]["children"] = {7}; }, ""},
        {"cycle", [](Json& file) { file["nodes"][1]["children"] = {0}; }, ""},
    };
    for (const auto& [name, breakIt, error] : cases) {
        auto document = Testing::Triangle().Finished();
        breakIt(document);
        const auto loaded = Model::Load(GltfFile::Bytes(document), "broken");
        EXPECT_FALSE(loaded.model) << name;
        EXPECT_THAT(loaded.error, HasSubstr(error)) << name;
        // "broken" is the name passed to Load, so each message has to say which model failed.
        EXPECT_THAT(loaded.error, HasSubstr("broken")) << name;
    }
    const std::string text = "{ not json";
    EXPECT_FALSE(Model::Load(std::vector<std::uint8_t>(text.begin(), text.end())).model);
    auto glb = Testing::Triangle().Binary();
    // The binary chunk holds 44 bytes, so the cut falls inside it, while the lengths in the header
    // still describe the full file.
    glb.resize(glb.size() - 20);
    EXPECT_FALSE(Model::Load(glb).model);
}

TEST_F(ModelTest, TemplatesPlaceModelsAndPlayClips) {
    auto models =
        std::make_shared<ModelLibrary>([](std::string_view address) -> std::optional<std::vector<std::uint8_t>> {
            if (address == "figures/strip.glb") {
                return Testing::SkinnedStrip().Binary();
            }
            if (address == "figures/broken.glb") {
                auto document = Testing::Triangle().Finished();
                document["accessors"][0]["count"] = 40;
                return GltfFile::Bytes(document);
            }
            return std::nullopt;
        });
    // The component types have to be known before the template below can name them.
    RenderComponents::Register(engine->Components(), models);
    ::Ulvane::Testing::ExpectErrorLog("model not placed");
    ::Ulvane::Testing::ExpectErrorLog("model not placed");
    // "Broken" and "Missing" account for the two expected error logs. Neither stops the rest of
    // the stage from being built, so the singer and the box are still checked.
    auto& stage = engine->Templates().InstantiateText(R"({"name": "Stage", "children": [
        {"name": "Broken", "components": [{"type": "Model", "address": "figures/broken.glb"}]},
        {"name": "Missing", "components": [{"type": "Model", "address": "../../etc/passwd"}]},
        {"name": "Singer", "components": [{"type": "Model", "address": "figures/strip.glb"},
                                           {"type": "ClipPlayer", "clip": "Bend"}]},
        {"name": "Box", "components": [{"type": "Primitive", "shape": "cube", "color": [1, 0, 0]}]}]})");
    EXPECT_EQ(stage.FindChild("Broken")->ChildCount(), 0U);
    ASSERT_NE(stage.FindChild("Singer/Root/Tip"), nullptr);
    ASSERT_NE(stage.FindChild("Box")->GetBehaviour<MeshRenderer>(), nullptr);
    EXPECT_FLOAT_EQ(stage.FindChild("Box")->GetBehaviour<MeshRenderer>()->Materials()[0]->baseColor.g, 0);
    const auto before = stage.FindChild("Singer/Root/Tip")->GetTransform().LocalRotation();
    Steps(3, 0.1);
    // Three steps of 0.1 s turn Tip by about 27°, which moves the quaternion by 2 sin 6.75° ≈
    // 0.235, well over the limit of 0.1.
    EXPECT_GT(glm::length(glm::vec4(before.x, before.y, before.z, before.w) -
                          [](glm::quat q) {
                              return glm::vec4(q.x, q.y, q.z, q.w);
                          }(stage.FindChild("Singer/Root/Tip")->GetTransform().LocalRotation())),
              0.1f);
}

}  // namespace
}  // namespace Ulvane::Platform
