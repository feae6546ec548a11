/*
 * Runs GardenStaticParts::Merge on small packages built in memory and checks what it merges and
 * what it leaves alone. Part and Source describe the scene as JSON, Merge changes the package in
 * place, and the first test reads the result twice: as the rewritten scene and as the mesh loaded
 * from the added model. The second test covers inputs that must come out unchanged.
 */
#include "GardenStaticParts.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <nlohmann/json.hpp>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

// Builds a node with one cube component. Keys in extra are laid over the component, so they can
// add a setting such as "unlit" or replace a default.
Json Part(const char* name, glm::vec3 position, glm::vec3 colour, Json extra = Json::object(), float scale = 1) {
    Json primitive = {{"type", "Primitive"}, {"shape", "cube"}, {"color", {colour.x, colour.y, colour.z}}};
    // An empty pair of braces passed for extra arrives as null, not as an empty object, and update
    // would throw on it.
    if (extra.is_object()) {
        primitive.update(extra);
    }
    return {{"name", name},
            {"position", {position.x, position.y, position.z}},
            {"scale", {scale, scale, scale}},
            {"components", {primitive}}};
}

// A tagged field with a group of two plain parts, and parts that must stay as they are.
PackageSource Source() {
    // The group is both lifted and turned, so a merge that ignored the parent's transform would
    // put the parts in the wrong place.
    Json group = {{"name", "group"},
                  {"position", {0, 1, 0}},
                  {"rotation", {0, 90, 0}},
                  {"components", Json::array()},
                  {"children",
                   {Part("red", {2, 0, 0}, {1, 0, 0}, {}, 2), Part("green", {0, 0, 2}, {0, 1, 0}),
                    Part("glow", {0, 3, 0}, {1, 1, 1}, {{"unlit", true}})}}};
    Json tagged = Part("lock", {5, 0, 0}, {0, 0, 1});
    tagged["tag"] = "Lock";
    const Json field = {
        {"name", "field"}, {"tag", "Space"}, {"components", Json::array()}, {"children", {group, tagged}}};
    PackageSource source{.name = "GardenPackage"};
    source.entries.push_back(
        {.address = "Prefabs_field", .file = "world/field.json", .tags = {"Garden"}, .bytes = field.dump()});
    // An entry that is not a scene, there to show that its bytes survive the merge.
    source.entries.push_back({.address = "GUI_x", .file = "x.svg", .tags = {"GUI"}, .bytes = "<svg/>"});
    return source;
}

TEST(GardenStaticParts, PlainPartsBecomeOneModelInTheirPlacesAndTheRestStays) {
    auto source = Source();
    GardenStaticParts::Merge(source);
    // Two entries went in, and the merged model is appended as the third, which leaves the first
    // two at their old positions.
    ASSERT_EQ(source.entries.size(), 3U);
    const auto& made = source.entries[2];
    EXPECT_EQ(made.address, "Models_merged_field_1");
    EXPECT_EQ(made.file.extension(), ".glb");
    EXPECT_EQ(made.tags, std::vector<std::string>{"Garden"});
    EXPECT_EQ(source.entries[1].bytes, "<svg/>");

    const auto field = Json::parse(*source.entries[0].bytes);
    // The group, the tagged part and the new node that refers to the merged model. The group stays
    // because the glowing part still hangs below it.
    ASSERT_EQ(field["children"].size(), 3U);
    const auto& group = field["children"][0];
    EXPECT_EQ(group["name"], "group");
    ASSERT_EQ(group["children"].size(), 1U) << "the unlit part stays";
    EXPECT_EQ(group["children"][0]["name"], "glow");
    EXPECT_EQ(field["children"][1]["tag"], "Lock") << "a tagged part stays";
    EXPECT_EQ(field["children"][2]["name"], "merged_parts");
    EXPECT_EQ(field["children"][2]["components"][0]["address"], "Models_merged_field_1");

    const auto& bytes = *made.bytes;
    auto loaded =
        Platform::Model::Load({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()}, made.address);
    ASSERT_NE(loaded.model, nullptr) << loaded.error;
    ASSERT_EQ(loaded.model->meshes.size(), 1U);
    const auto& data = loaded.model->meshes[0].mesh->Data();
    const auto& cube = Platform::Primitives::Cube()->Data();
    // Both cubes share one mesh, with the vertices of neither dropped or joined. The offsets used
    // below rely on this.
    ASSERT_EQ(data.positions.size(), 2 * cube.positions.size());
    // Turned a quarter about y and lifted by the group: red at x 2 lands at z -2, green at
    // z 2 lands at x 2, each in its own colour, with faces turned as the engine's own cube. The
    // smaller green comes first, so that it is drawn before what may lie behind it.
    const auto centre = [&](std::size_t first) {
        // Averages one cube's worth of vertices, which works because the parts lie one after the
        // other: with 24 vertices per cube, red would fill 24 to 47.
        glm::vec3 sum(0);
        for (std::size_t at = first; at < first + cube.positions.size(); ++at) {
            sum += data.positions[at];
        }
        return sum / static_cast<float>(cube.positions.size());
    };
    const auto green = centre(0);
    const auto red = centre(cube.positions.size());
    EXPECT_NEAR(glm::distance(red, glm::vec3(0, 1, -2)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(green, glm::vec3(2, 1, 0)), 0, 1e-4);
    EXPECT_EQ(data.colors.front(), glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(data.colors.back(), glm::vec4(1, 0, 0, 1));
    const auto facing = [](const Platform::MeshData& mesh, std::size_t triangle) {
        const auto& i = mesh.indices;
        const auto a = mesh.positions[i[triangle * 3]];
        const auto b = mesh.positions[i[triangle * 3 + 1]];
        const auto c = mesh.positions[i[triangle * 3 + 2]];
        // Tells whether the triangle's winding agrees with its stored normal. Corners (0,0,0),
        // (1,0,0), (0,1,0) give a cross product of (0,0,1), which agrees with a normal along
        // positive z.
        return glm::dot(glm::cross(b - a, c - a), mesh.normals[i[triangle * 3]]) > 0;
    };
    for (std::size_t triangle = 0; triangle < data.indices.size() / 3; ++triangle) {
        // The engine's cube sets the expected winding, so no fixed direction is assumed. The
        // remainder maps the second cube's triangles back to the first: with 12 per cube, triangle
        // 13 is compared with 1.
        ASSERT_EQ(facing(data, triangle), facing(cube, triangle % (cube.indices.size() / 3))) << triangle;
    }
}

TEST(GardenStaticParts, OtherPackagesAndLoneOrMovingPartsAreLeftAlone) {
    // One plain part alone gains nothing, and only the garden package is merged.
    const Json dog = {{"name", "dog"},
                      {"components", {{{"type", "GardenDogAnimation"}}}},
                      {"children", {Part("body", {0, 1, 0}, {1, 1, 1})}}};
    PackageSource source{.name = "GardenPackage"};
    source.entries.push_back({.address = "Prefabs_dog", .file = "dog.json", .tags = {}, .bytes = dog.dump()});
    GardenStaticParts::Merge(source);
    ASSERT_EQ(source.entries.size(), 1U);
    // Comparing parsed JSON ignores spacing and key order, so this tests the content rather than
    // the exact text.
    EXPECT_EQ(Json::parse(*source.entries[0].bytes), dog);

    auto other = Source();
    // The same scene that merges in the first test, with just the package name changed, so the
    // name alone decides the outcome.
    other.name = "CommonPackage";
    GardenStaticParts::Merge(other);
    EXPECT_EQ(other.entries.size(), 2U);
}

}  // namespace
}  // namespace Ulvane::Packer
