/*
 * Checks where the generated chair's number plates, back and sitter end up when seen from the room
 * camera. Rooms generates the entries once, and SetUp picks from them the chair's model and the
 * scenery that has the camera. MakeCamera, MakeChair and Place turn scenery nodes into engine
 * objects, and Corners projects a plate to the screen. Two tests measure positions for chairs 1 to
 * 8 without drawing; the third draws all eight into one picture when a folder is given.
 */
#include "../../platform/engine/EngineFixture.h"
#include "RoomGenerator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/RenderTexture.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_image_write.h>
#pragma clang diagnostic pop

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Platform::SceneObject;

// Generated on the first call and then shared by the tests in the process, so the list is const
// and pointers into it stay valid. Without ULVANE_SOURCE_DIR it is empty, which SetUp reports as a
// failure.
const std::vector<GeneratedEntry>& Rooms() {
    static const auto made = [] {
        const char* source = std::getenv("ULVANE_SOURCE_DIR");
        return source != nullptr ? RoomGenerator::Generate(fs::path(source) / "content/rooms")
                                 : std::vector<GeneratedEntry>{};
    }();
    return made;
}

// Returns a copy of the first match, depth first. A search that starts at a chair's node stays
// within that chair.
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

glm::vec3 VecOf(const Json& node, const char* key, glm::vec3 fallback) {
    return node.contains(key) ? glm::vec3(node[key][0], node[key][1], node[key][2]) : fallback;
}

// Sets local values, so the result depends on the object's parent: a sitter made under its chair
// moves with it. Missing keys leave no offset, no turn and a scale of 1.
void Place(SceneObject& object, const Json& node) {
    object.GetTransform().SetLocalPosition(VecOf(node, "position", glm::vec3(0)));
    object.GetTransform().SetLocalEulerAngles(VecOf(node, "rotation", glm::vec3(0)));
    object.GetTransform().SetLocalScale(VecOf(node, "scale", glm::vec3(1)));
}

// The packed chair placed as the scenery places it, seen from the room camera, with a mark of
// 87 set on its plates as the room does it.
class ChairPlates : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        Platform::Testing::EngineTest::SetUp();
        ASSERT_FALSE(Rooms().empty());
        const GeneratedEntry* glb = nullptr;
        for (const auto& entry : Rooms()) {
            if (entry.address == "Models_zhuanyi" && entry.extension == ".glb") {
                glb = &entry;
            } else if (entry.extension == ".json" && !scenery) {
                // Parsing without exceptions lets an unreadable entry be passed over as discarded.
                // The first JSON with a stageCamera is taken as the scenery, and later ones are
                // not parsed.
                const auto json = Json::parse(entry.bytes, nullptr, false);
                if (!json.is_discarded() && FindNode(json, "stageCamera")) {
                    scenery = json;
                }
            }
        }
        ASSERT_NE(glb, nullptr);
        ASSERT_TRUE(scenery);
        auto loaded = Platform::Model::Load(
            {reinterpret_cast<const std::uint8_t*>(glb->bytes.data()), glb->bytes.size()}, "Models_zhuanyi");
        ASSERT_TRUE(loaded.model) << loaded.error;
        model = loaded.model;
    }

    // Returns the object rather than the camera, because a test may need its transform as well;
    // the camera comes from GetBehaviour.
    SceneObject& MakeCamera() {
        const auto node = *FindNode(*scenery, "stageCamera");
        auto& object = engine->CreateObject("Camera");
        Place(object, node);
        auto& camera = object.AddBehaviour<Platform::Camera>();
        camera.fieldOfView = node["components"][0]["fieldOfView"].get<float>();
        return object;
    }

    // Chair `number` with the plates where the mark game puts them for two digits.
    SceneObject& MakeChair(int number, int mark) {
        auto& chair = engine->CreateObject("chair");
        Place(chair, *FindNode(*scenery, fmt::format("zhuanyi_{}", number)));
        chair.AddBehaviour<Platform::ModelInstance>().Build(model);
        auto* bone = chair.FindChild("Bones_zhuanyi/Bone001");
        auto* tens = bone->FindChild("shuzi1");
        auto* units = bone->FindChild("shuzi2");
        // The plates sit 0.35 to either side along the bone's y axis. Which of them shows on the
        // left follows from how the bone is turned, and the first test checks that for each chair.
        tens->GetTransform().SetLocalPosition({-1.77f, -0.35f, 0});
        units->GetTransform().SetLocalPosition({-1.77f, 0.35f, 0});
        units->SetActive(true);
        // The atlas holds 4 columns by 3 rows, 8 and 9 on the top row.
        const auto cell = [](int digit) {
            constexpr float Rows[] = {0.66f, 0.33f, 0.0f};
            return glm::vec2(0.25f * static_cast<float>(digit % 4), Rows[digit / 4]);
        };
        tens->GetBehaviour<Platform::MeshRenderer>()->EditMaterial().textureOffset = cell(mark / 10);
        units->GetBehaviour<Platform::MeshRenderer>()->EditMaterial().textureOffset = cell(mark % 10);
        return chair;
    }

    // The plate's corners on screen, with their texture coordinates.
    std::vector<std::pair<glm::vec3, glm::vec2>> Corners(const SceneObject& plate, const Platform::Camera& camera) {
        // Both plates are measured with the one mesh named shuzi, so only the plate's world matrix
        // tells tens from units. Positions and uvs are read by the same index, one pair per
        // vertex.
        for (const auto& part : model->meshes) {
            if (part.name == "shuzi") {
                const auto& plateData = part.mesh->Data();
                std::vector<std::pair<glm::vec3, glm::vec2>> corners;
                for (std::size_t at = 0; at < plateData.positions.size(); ++at) {
                    const auto world = plate.GetTransform().WorldMatrix() * glm::vec4(plateData.positions[at], 1);
                    corners.emplace_back(camera.WorldToScreenPoint(glm::vec3(world), View), plateData.uvs[at]);
                }
                return corners;
            }
        }
        ADD_FAILURE() << "no plate mesh";
        return {};
    }

    // A screen size used for projection alone; it has the same proportions as the 360 by 780
    // picture.
    static constexpr glm::vec2 View{720, 1560};
    std::optional<Json> scenery;
    std::shared_ptr<const Platform::Model> model;
};

TEST_F(ChairPlates, TensReadLeftOfUnitsAndNeitherIsMirrored) {
    auto& cameraObject = MakeCamera();
    const auto& camera = *cameraObject.GetBehaviour<Platform::Camera>();
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE(number);
        auto& chair = MakeChair(number, 87);
        Step();
        const auto* bone = chair.FindChild("Bones_zhuanyi/Bone001");
        const auto* tens = bone->FindChild("shuzi1");
        const auto* units = bone->FindChild("shuzi2");
        const auto tensAt = camera.WorldToScreenPoint(tens->GetTransform().Position(), View);
        const auto unitsAt = camera.WorldToScreenPoint(units->GetTransform().Position(), View);
        EXPECT_LT(tensAt.x, unitsAt.x);
        // The digits may differ in height by at most 20 of the view's 1560 units, which leaves
        // room for a chair seen at an angle.
        EXPECT_NEAR(tensAt.y, unitsAt.y, 20);
        // Above the seat, in front of the camera.
        EXPECT_GT(tens->GetTransform().Position().y, chair.GetTransform().Position().y + 0.6f);
        EXPECT_GT(tensAt.z, 0);
        for (const auto* plate : {tens, units}) {
            // The cell's left edge (u 0) shows left, its top edge (v 0) shows on top.
            const auto corners = Corners(*plate, camera);
            ASSERT_EQ(corners.size(), 4U);
            // Compares each ordered pair of the four corners and passes over equal u or equal v. A
            // mirrored plate would put the corner with the smaller u further right and fail.
            // Screen y grows downwards, so a smaller v needs a smaller y.
            for (const auto& [a, uvA] : corners) {
                for (const auto& [b, uvB] : corners) {
                    if (uvA.x < uvB.x) {
                        EXPECT_LT(a.x, b.x);
                    }
                    if (uvA.y < uvB.y) {
                        EXPECT_LT(a.y, b.y);
                    }
                }
            }
        }
        chair.Destroy();
        Step();
    }
}

// The sitter faces the room camera with the chair's back behind it, not between them.
TEST_F(ChairPlates, BackStaysBehindTheSitter) {
    // The object is kept for its transform: at the end, unit directions with a dot product below
    // -0.5 are more than 120 degrees apart, so sitter and camera look towards each other.
    const auto& cameraObject = MakeCamera();
    const Platform::Model::MeshPart* seat = nullptr;
    for (const auto& part : model->meshes) {
        seat = part.name == "zhuanyi_D" ? &part : seat;
    }
    ASSERT_NE(seat, nullptr);
    for (int number = 1; number <= 8; ++number) {
        SCOPED_TRACE(number);
        auto& chair = engine->CreateObject("chair");
        const auto node = *FindNode(*scenery, fmt::format("zhuanyi_{}", number));
        Place(chair, node);
        chair.AddBehaviour<Platform::ModelInstance>().Build(model);
        auto& sitter = engine->CreateObject("model", &chair);
        // The search starts at this chair's node, since one from the scenery's root would return
        // the first model in the tree for each number.
        Place(sitter, *FindNode(node, "model"));
        Step();
        const auto* renderer = chair.FindChild("Bones_zhuanyi/zhuanyi_D");
        ASSERT_NE(renderer, nullptr);
        // Only the back rises above the armrests.
        int back = 0;
        for (const auto& position : seat->mesh->Data().positions) {
            if (position.y > 1.1f) {
                ++back;
                const auto world = renderer->GetTransform().WorldMatrix() * glm::vec4(position, 1);
                // A negative dot product puts the vertex behind the sitter's position along the
                // direction it faces.
                EXPECT_LT(
                    glm::dot(glm::vec3(world) - sitter.GetTransform().Position(), sitter.GetTransform().Forward()), 0);
            }
        }
        // Without this, a mesh with no vertex above 1.1 would pass the loop with nothing checked.
        EXPECT_GT(back, 0);
        // The sitter faces the camera.
        EXPECT_LT(glm::dot(sitter.GetTransform().Forward(), cameraObject.GetTransform().Forward()), -0.5f);
        chair.Destroy();
        Step();
    }
}

// The chairs and their marks drawn from the room camera; the picture goes to
// ULVANE_FIGURE_PREVIEWS when it is set, to be looked at.
TEST_F(ChairPlates, DrawnFromTheRoomCamera) {
    const char* out = std::getenv("ULVANE_FIGURE_PREVIEWS");
    if (out == nullptr) {
        GTEST_SKIP() << "ULVANE_FIGURE_PREVIEWS is not set";
    }
    std::string error;
    auto context = Platform::GlContext::CreateHeadless(error);
    if (!context) {
        GTEST_SKIP() << "no OpenGL ES context can be made here: " << error;
    }
    auto renderer = Platform::SceneRenderer::Create(*engine, error);
    ASSERT_TRUE(renderer) << error;
    renderer->Screen().Resize(360, 780);
    MakeCamera().GetBehaviour<Platform::Camera>()->clearColor = {0.2f, 0.1f, 0.25f, 1};
    auto& light = engine->CreateObject("Light");
    light.AddBehaviour<Platform::Light>().type = Platform::Light::Type::Ambient;
    for (int number = 1; number <= 8; ++number) {
        // Chair 1 shows 87 and the others run from 2 * 11 + 1 = 23 up to 89, so each mark has the
        // two digits that MakeChair lays out.
        MakeChair(number, number == 1 ? 87 : number * 11 + 1);
    }
    Steps(2);
    const auto image = renderer->Screen().ReadPixels();
    std::vector<std::uint8_t> rgba;
    for (const auto pixel : image->Pixels()) {
        // A pixel holds red in bits 16 to 23, green in bits 8 to 15 and blue in the lowest byte,
        // while the PNG writer takes the bytes as red, green, blue, alpha. Alpha is set to 255 so
        // that the picture is opaque.
        rgba.insert(rgba.end(), {static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
                                 static_cast<std::uint8_t>(pixel), 255});
    }
    const auto file = fs::path(out) / "chairs.png";
    // Rows are width * 4 bytes with no gap between them. The call returns 0 on failure, for
    // instance when the folder does not exist, as it creates none.
    EXPECT_NE(stbi_write_png(file.c_str(), image->Width(), image->Height(), 4, rgba.data(), image->Width() * 4), 0);
    // The context is a local and dies with this test's body, while the engine belongs to the
    // fixture and would outlive it. Both are freed here, the renderer first, so that what they
    // hold of GL goes while the context still exists.
    renderer.reset();
    engine.reset();
}

}  // namespace
}  // namespace Ulvane::Packer
