/*
 * Checks the generated room models by drawing them and by measuring their bounds. SetUp generates
 * the entries, parses the first room's scenery template and makes a headless GL context with a
 * renderer on the fixture's engine. The helpers record what they create through Made, so that
 * Clear can destroy it before the next picture or column. The picture test compares two shots
 * pixel by pixel and tells the background by its blue channel.
 */
#include "../../platform/engine/EngineFixture.h"
#include "RoomGenerator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using namespace Platform;

// Searches depth first, and the first match wins. The node comes back as a copy, so a change to it
// does not reach the scenery. Each node searched must be an object, since value throws on other
// kinds.
std::optional<Json> FindNode(const Json& node, const std::string& name) {
    if (node.is_object() && node.value("name", "") == name) {
        return node;
    }
    for (const auto& child : node.value("children", Json::array())) {
        if (auto found = FindNode(child, name)) {
            return found;
        }
    }
    return std::nullopt;
}

// A key that is present must hold at least three numbers; the fallback serves only a missing key.
glm::vec3 VecOf(const Json& node, const char* key, glm::vec3 fallback) {
    return node.contains(key) ? glm::vec3(node[key][0], node[key][1], node[key][2]) : fallback;
}

// Skips the first character and reads three pairs of hex digits: "#ff8000" gives 255, 128 and 0,
// so about (1, 0.5, 0).
glm::vec3 Colour(const std::string& text) {
    glm::vec3 colour;
    for (int part = 0; part < 3; ++part) {
        colour[part] = static_cast<float>(std::stoi(text.substr(1 + part * 2, 2), nullptr, 16)) / 255.0f;
    }
    return colour;
}

// The default room's floor and stage drawn twice from its camera under its lights: once as
// plain shapes lit per pixel, as the room drew them before, and once as the packed models
// with their light baked in, drawn unlit.
class BakedLight : public Testing::EngineTest {
protected:
    void SetUp() override {
        Testing::EngineTest::SetUp();
        const char* source = std::getenv("ULVANE_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const auto folder = fs::path(source) / "content/rooms";
        room = Json::parse(std::ifstream(folder / "rooms.json"))["rooms"][0];
        for (auto& entry : RoomGenerator::Generate(folder)) {
            // Kept by address alone, without the extension. The bytes can be moved out because the
            // generated list ends with the loop.
            entries[entry.address] = std::move(entry.bytes);
        }
        scenery = Json::parse(entries.at(room["template"].get<std::string>()));
        std::string error;
        context = GlContext::CreateHeadless(error);
        if (!context) {
            GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
        }
        renderer = SceneRenderer::Create(*engine, error);
        ASSERT_TRUE(renderer) << error;
        renderer->Screen().Resize(180, 390);
    }
    // The renderer goes before the engine it was made on, and the context last, so that GL objects
    // are freed while it still exists. This also runs after a skipped SetUp, when both pointers
    // may be empty.
    void TearDown() override {
        renderer.reset();
        Testing::EngineTest::TearDown();
        context.reset();
    }

    // The object has no parent, so the node's own transform is used as it stands, without those of
    // the nodes above it. A missing node is recorded with EXPECT because ASSERT cannot be used in
    // a method that returns a value; the object then keeps its default place.
    SceneObject& Placed(const std::string& name) {
        const auto node = FindNode(scenery, name);
        EXPECT_TRUE(node) << name;
        auto& object = Made(engine->CreateObject(name));
        if (node) {
            object.GetTransform().SetLocalPosition(VecOf(*node, "position", glm::vec3(0)));
            object.GetTransform().SetLocalEulerAngles(VecOf(*node, "rotation", glm::vec3(0)));
            object.GetTransform().SetLocalScale(VecOf(*node, "scale", glm::vec3(1)));
        }
        return object;
    }
    // The camera and the lights as the scenery template places them.
    void Stage() {
        auto& camera = Placed("stageCamera").AddBehaviour<Camera>();
        camera.fieldOfView = FindNode(scenery, "stageCamera")->at("components")[0]["fieldOfView"].get<float>();
        // Pure blue marks the background: the picture test counts a pixel as shown when its blue
        // byte is not 255.
        camera.clearColor = {0, 0, 1, 1};
        for (const char* name : {"key_light", "ambient", "wash_0", "wash_1", "wash_2"}) {
            // A copy is needed here, as the optional that FindNode returns dies with this
            // statement.
            const auto fields = FindNode(scenery, name)->at("components")[0];
            auto& light = Placed(name).AddBehaviour<Light>();
            const auto kind = fields["light"].get<std::string>();
            // A kind other than point or ambient counts as directional.
            light.type = kind == "point"     ? Light::Type::Point
                         : kind == "ambient" ? Light::Type::Ambient
                                             : Light::Type::Directional;
            const auto colour = VecOf(fields, "color", glm::vec3(1));
            light.color = {colour.x, colour.y, colour.z, 1};
            light.intensity = fields.value("intensity", 1.0f);
            light.range = fields.value("range", 10.0f);
        }
    }
    void Shape(std::shared_ptr<const Mesh> mesh, glm::vec3 at, glm::vec3 scale, glm::vec3 colour) {
        auto& object = Made(engine->CreateObject("shape"));
        object.GetTransform().SetPosition(at);
        object.GetTransform().SetLocalScale(scale);
        auto& shape = object.AddBehaviour<MeshRenderer>();
        shape.SetMesh(std::move(mesh));
        shape.EditMaterial().baseColor = {colour.x, colour.y, colour.z, 1};
    }
    // The address must be among the generated entries, or at throws. A failed ASSERT leaves only
    // this helper, and the calling test goes on.
    void Baked(const std::string& address) {
        const auto& bytes = entries.at(address);
        auto loaded = Model::Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, address);
        ASSERT_TRUE(loaded.model) << loaded.error;
        ASSERT_EQ(loaded.model->meshes.size(), 1U);
        ASSERT_EQ(loaded.model->meshes[0].materials.size(), 1U);
        EXPECT_TRUE(loaded.model->meshes[0].materials[0]->unlit);
        Made(engine->CreateObject(address)).AddBehaviour<ModelInstance>().Build(loaded.model);
    }
    // The pixels are read before Clear, which steps the engine again with the objects gone. Clear
    // takes the camera and lights too, so a test calls Stage anew for each shot.
    std::shared_ptr<const Image> Shot() {
        Step();
        auto image = renderer->Screen().ReadPixels();
        Clear();
        return image;
    }
    SceneObject& Made(SceneObject& object) {
        made.push_back(&object);
        return object;
    }
    // The closing step lets the destruction take effect before the next objects are made.
    void Clear() {
        for (auto* object : made) {
            object->Destroy();
        }
        made.clear();
        Step();
    }

    Json room, scenery;
    std::map<std::string, std::string> entries;
    std::vector<SceneObject*> made;
    std::unique_ptr<GlContext> context;
    std::unique_ptr<SceneRenderer> renderer;
};

TEST_F(BakedLight, TheFloorAndStageLookAsTheirLightsDrewThemPerPixel) {
    const auto floor = Colour(room["floor"]), stage = Colour(room["stage"]);
    Stage();
    Shape(Primitives::Plane(), {0, 0, 0}, {4, 1, 4}, floor);
    Shape(Primitives::Cylinder(), {0, 0.25f, 1.6f}, {6.4f, 0.25f, 4.4f}, stage);
    const auto lit = Shot();
    Stage();
    const auto scene = room["scene"].get<std::string>();
    Baked("Models_floor_" + scene);
    Baked("Models_stage_" + scene);
    const auto baked = Shot();
    ASSERT_EQ(lit->Pixels().size(), baked->Pixels().size());
    // Only the stage's outline may differ (the baked one is rounder); no face is missing and
    // no light is mirrored or misplaced.
    int far = 0, shown = 0;
    double difference = 0;
    for (std::size_t index = 0; index < lit->Pixels().size(); ++index) {
        const auto a = lit->Pixels()[index], b = baked->Pixels()[index];
        int most = 0;
        for (const int shift : {0, 8, 16}) {
            // For one pixel, channel differences of 0, 5 and 13 make most 13, which counts as far,
            // and add 18 to difference.
            const int delta = std::abs(static_cast<int>(a >> shift & 255) - static_cast<int>(b >> shift & 255));
            most = std::max(most, delta);
            difference += delta;
        }
        far += most > 12 ? 1 : 0;
        shown += (a & 255) != 255 ? 1 : 0;
    }
    const auto pixels = static_cast<double>(lit->Pixels().size());
    // At 180 by 390 there are 70200 pixels: more than 17550 must be shown, fewer than 702 may be
    // far, and the mean difference per channel must stay below 1.5 of 255.
    EXPECT_GT(shown, pixels / 4);  // the floor and stage fill much of the view
    EXPECT_LT(far, pixels / 100);
    EXPECT_LT(difference / pixels / 3, 1.5);
}

// The room shows the first few of every row of its audience, so a column is one mesh.
TEST_F(BakedLight, TheAudienceIsOneUnlitMeshAColumn) {
    const auto npc = FindNode(scenery, "npc");
    ASSERT_TRUE(npc);
    const auto rows = npc->at("children");
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0]["name"], "0");
    ASSERT_EQ(rows[0]["children"].size(), 6U);
    // Starts below any real position, so the first column passes and each later one must begin
    // further right.
    float left = -1e9f;
    for (const auto& column : rows[0]["children"]) {
        const auto address = column["components"][0]["address"].get<std::string>();
        SCOPED_TRACE(address);
        Baked(address);
        Step();
        // The front entry is this column's mesh only because Clear has removed the column before
        // it.
        const auto* shape = engine->FindBehaviours<MeshRenderer>().front();
        const auto bounds = shape->WorldBounds();
        // Four rows deep, left to right across the hall, behind the stage's front.
        EXPECT_GT(bounds.max.z - bounds.min.z, 2.4f);
        EXPECT_LT(bounds.max.z, -3);
        EXPECT_GT(bounds.min.x, left);
        left = bounds.min.x;
        EXPECT_GT(bounds.max.y, 0.7f);
        Clear();
    }
}

}  // namespace
}  // namespace Ulvane::Packer
