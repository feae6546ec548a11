/*
 * Makes the rooms' content from rooms.json: models, templates, pictures, sounds and a video, all
 * returned in memory as `GeneratedEntry` values. `Generate` adds the shared chair, then for each
 * room reads its colours, bakes its light into the models that stay still and writes a scenery and
 * a player template; the light map, the like sounds and the stage loop come last. Templates name
 * models by address, so both sides build addresses with the same helpers. Inside a template a
 * "ref" names the "id" of another node, and the two have to be kept in step.
 */
#include "RoomGenerator.h"

#include "GlbWriter.h"
#include "PackError.h"
#include "RoomLighting.h"
#include "SvgRenderer.h"
#include "VideoWriter.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

constexpr float Pi = 3.14159265f;

// One item of the "rooms" array with its colours already converted. `tag` goes on every entry made
// for the room, and `scene` makes its model addresses distinct.
struct Room {
    std::string scene, templateName, player, tag;
    glm::vec3 floor, wall, stage, rim;
    std::vector<glm::vec3> lights, audience;
    bool arch = false;
};

glm::vec3 Colour(const Json& value, const std::string& where) {
    if (!value.is_string() || value.get<std::string>().size() != 7 || value.get<std::string>()[0] != '#') {
        throw PackError(fmt::format("{}: colours are \"#rrggbb\"", where));
    }
    const auto text = value.get<std::string>();
    glm::vec3 colour;
    for (int part = 0; part < 3; ++part) {
        // Skips the "#" and reads two hex digits a part: "#FF8000" gives 255, 128 and 0, so 1,
        // 0.502 and 0.
        colour[part] = static_cast<float>(std::stoi(text.substr(1 + part * 2, 2), nullptr, 16)) / 255.0f;
    }
    return colour;
}

Json Vec(glm::vec3 value) {
    return Json::array({value.x, value.y, value.z});
}

Json Primitive(const std::string& name, const char* shape, glm::vec3 position, glm::vec3 scale, glm::vec3 colour,
               Json extra = Json::object()) {
    Json component = {{"type", "Primitive"}, {"shape", shape}, {"color", Vec(colour)}};
    // Merged last, so a key in `extra` replaces the one set above and a new key is added beside
    // it.
    component.update(extra);
    return {{"name", name}, {"position", Vec(position)}, {"scale", Vec(scale)}, {"components", {component}}};
}

// Unlit and emissive, so the room's lights do not change the colour. An opaque glow carries no
// "alpha" key at all.
Json Glow(glm::vec3 colour, float alpha = 1) {
    Json extra = {{"emissive", Vec(colour)}, {"unlit", true}};
    if (alpha < 1) {
        extra["alpha"] = alpha;
    }
    return extra;
}

// A box of `size` at `centre`, with flat faces, into `primitive`.
void Box(GlbDocument::Primitive& primitive, glm::vec3 centre, glm::vec3 size, glm::vec4 colour) {
    const glm::vec3 half = size * 0.5f;
    const glm::vec3 normals[] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const auto& normal : normals) {
        // `u` must not be parallel to the normal, or the cross product below would be zero: the
        // faces up and down take x, the other four take y.
        const glm::vec3 u = std::abs(normal.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        // In this order u × v gives the normal back, so the four corners below run anticlockwise
        // seen from outside, which is the front side in glTF.
        const glm::vec3 v = glm::cross(normal, u);
        // Each face has its own four vertices, because a corner shared by three faces would need
        // three normals. Counting from the vertices already there lets several boxes share one
        // primitive: the second face of the first box starts at 4 and adds 4, 5, 6, 4, 6, 7.
        const auto first = static_cast<std::uint32_t>(primitive.positions.size());
        for (const auto& [a, b] : {std::pair{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}) {
            primitive.positions.push_back(centre + (normal + u * a + v * b) * half);
            primitive.normals.push_back(normal);
            primitive.colors.push_back(colour);
        }
        primitive.indices.insert(primitive.indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
}

// The swivel chair: seat, back and foot, and two number plates on "Bone001" that read one cell
// of the digit atlas each; "Up" lifts the plates into view, "stay" rests.
std::string ChairModel(std::string atlasPng) {
    GlbDocument document;
    document.textures.push_back(std::move(atlasPng));
    // Primitives refer to materials by their place in this list: 0 for the seat, 1 for the foot, 2
    // for the plates. A new one belongs at the end, or the numbers below have to change.
    document.materials.push_back({.name = "zhuanyi"});
    document.materials.push_back({.name = "metal", .color = {0.18f, 0.16f, 0.2f, 1}});
    document.materials.push_back({.name = "shuzi", .texture = 0, .mask = true, .doubleSided = true});
    GlbDocument::Primitive seat{.material = 0};
    Box(seat, {0, 0.55f, 0}, {0.9f, 0.14f, 0.85f}, {1, 1, 1, 1});
    // The back stays behind the sitter, who faces the chair's +z.
    Box(seat, {0, 1.0f, -0.38f}, {0.9f, 0.8f, 0.12f}, {1, 1, 1, 1});
    Box(seat, {-0.5f, 0.8f, 0}, {0.1f, 0.35f, 0.7f}, {0.92f, 0.92f, 0.92f, 1});
    Box(seat, {0.5f, 0.8f, 0}, {0.1f, 0.35f, 0.7f}, {0.92f, 0.92f, 0.92f, 1});
    GlbDocument::Primitive foot{.material = 1};
    Box(foot, {0, 0.25f, 0}, {0.1f, 0.5f, 0.1f}, {1, 1, 1, 1});
    Box(foot, {0, 0.03f, 0}, {0.7f, 0.06f, 0.7f}, {1, 1, 1, 1});
    // A plate spans one atlas cell, its height along the bone's x and its width along the bone's
    // y, so that from the room camera the tens plate (y -0.35) reads left of the units (y 0.35).
    GlbDocument::Primitive plate{.material = 2};
    const glm::vec3 corners[] = {{0.3f, -0.3f, 0}, {0.3f, 0.3f, 0}, {-0.3f, 0.3f, 0}, {-0.3f, -0.3f, 0}};
    // One cell of the atlas: a quarter of its width and about a third of its height. Both plates
    // use this one mesh, so the model itself gives them the same cell.
    const glm::vec2 uvs[] = {{0, 0}, {0.25f, 0}, {0.25f, 0.33f}, {0, 0.33f}};
    for (int corner = 0; corner < 4; ++corner) {
        plate.positions.push_back(corners[corner]);
        plate.normals.push_back({0, 0, -1});
        plate.uvs.push_back(uvs[corner]);
    }
    // Wound so that the triangles face -z like their normals: (corner 2 - corner 0) × (corner 1 -
    // corner 0) has z = -0.6 * 0.6 = -0.36.
    plate.indices = {0, 2, 1, 0, 3, 2};
    document.meshes = {{"zhuanyi_D", {seat}}, {"zhuanyi_foot", {foot}}, {"shuzi", {plate}}};
    // Half a turn about the bisector of x and y (the file's axes are right-handed): the bone's x
    // points down and the plates face the way the sitter does, towards the room camera.
    const float s = std::sin(Pi / 4);
    // Parents, meshes and the clips' targets are indices, so the order matters: node 3 is
    // "Bone001", which carries both plates and is moved by both clips. The second plate starts
    // inactive.
    document.nodes = {
        {.name = "Bones_zhuanyi"},
        {.name = "zhuanyi_D", .parent = 0, .mesh = 0},
        {.name = "zhuanyi_foot", .parent = 0, .mesh = 1},
        {.name = "Bone001", .parent = 0, .translation = {0, 0.2f, 0}, .rotation = {s, s, 0, 0}},
        {.name = "shuzi1", .parent = 3, .translation = {1.77f, 0, 0}, .mesh = 2},
        {.name = "shuzi2", .parent = 3, .translation = {1.77f, 0.35f, 0}, .mesh = 2, .active = false},
    };
    GlbDocument::Animation up{.name = "Up"};
    // The bone rises from -1.2 to 0.35 in 0.15 s, overshooting, sinks to 0.2 by 0.3 s and holds
    // there to the end. 0.2 is also its height in the node list, so the clip ends at the bone's
    // own place.
    up.channels.push_back({.node = 3,
                           .rotation = false,
                           .times = {0, 0.15f, 0.3f, 1.0f},
                           .values = {{0, -1.2f, 0, 0}, {0, 0.35f, 0, 0}, {0, 0.2f, 0, 0}, {0, 0.2f, 0, 0}}});
    GlbDocument::Animation stay{.name = "stay"};
    // Two equal keys hold the bone at -3 for the whole clip, which keeps the plates under the
    // floor while the chair rests.
    stay.channels.push_back({.node = 3, .rotation = false, .times = {0, 1}, .values = {{0, -3, 0, 0}, {0, -3, 0, 0}}});
    document.animations = {up, stay};
    return document.Write();
}

// Digits 0 to 9 on 4 columns by 3 rows, 8 and 9 on the top row, as the plates read them.
std::string DigitAtlas() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="256" height="192" viewBox="0 0 256 192">)";
    for (int digit = 0; digit < 10; ++digit) {
        const int column = digit % 4;
        // SVG's y grows downwards, so the first digits go to the bottom row. Digit 5 has column 1
        // and row 2 - 1 = 1, so its cell starts at (64, 64); digit 9 has column 1 and row 0, so
        // (64, 0).
        const int row = 2 - digit / 4;
        const int x = column * 64;
        const int y = row * 64;
        // The square is 56 wide in a cell of 64. With half of its stroke outside it still ends 2
        // short of the cell's edge, so a plate does not pick up its neighbour's border.
        svg += fmt::format(
            R"(<rect x="{}" y="{}" width="56" height="56" rx="14" fill="#FF5543" stroke="#FFFFFF" stroke-width="4"/>)",
            x + 4, y + 4);
        svg += fmt::format(
            R"(<text x="{}" y="{}" font-family="Noto Sans CJK SC" font-weight="bold" font-size="40" fill="#FFFFFF" text-anchor="middle">{}</text>)",
            x + 32, y + 46, digit);
    }
    svg += "</svg>";
    return SvgRenderer::Render(svg, 2, "the digit atlas").png;
}

// Used both where a model is added and where a template refers to it, so the two cannot drift
// apart: "floor" and "hall" give "Models_floor_hall".
std::string BakedAddress(const char* what, const std::string& room) {
    return fmt::format("Models_{}_{}", what, room);
}

std::string ColumnAddress(const std::string& room, int column) {
    return fmt::format("Models_audience_{}_{}", room, column);
}

// The node has no position, because these models are built in room coordinates: baked light is
// right only at the place it was worked out for.
Json Baked(const std::string& name, const std::string& address) {
    return {{"name", name}, {"components", {{{"type", "Model"}, {"address", address}}}}};
}

// The room's lights: a warm key from the front, an ambient fill and three coloured washes.
constexpr glm::vec3 KeyTurn{40, 15, 0}, KeyColour{1, 0.84f, 0.7f}, AmbientColour{0.3f, 0.22f, 0.28f};
// `Lighting` bakes with these values and `SceneryTemplate` writes them as live lights, so what
// stands still and what moves are lit alike.
constexpr float KeyIntensity = 0.75f, AmbientIntensity = 0.6f, WashIntensity = 1.6f, WashRange = 11;
constexpr glm::vec3 Washes[] = {{-4, 4.5f, 0}, {4, 4.5f, 0}, {0, 3, -4.5f}};

// Where a light turned by `degrees` (z, then x, then y) shines.
glm::vec3 Forward(glm::vec3 degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // Quaternion products act from right to left, so z comes first and y last. The key's {40, 15,
    // 0} tips (0, 0, 1) down to (0, -0.643, 0.766) and then turns it to (0.198, -0.643, 0.740):
    // down, and from the hall towards the stage.
    const auto turn = glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                      glm::angleAxis(radians.z, glm::vec3(0, 0, 1));
    return turn * glm::vec3(0, 0, 1);
}

RoomLighting Lighting(const Room& room) {
    RoomLighting lighting{.ambient = AmbientColour * AmbientIntensity};
    // Here `place` is the direction the light shines in, while for the washes below it is a
    // position. The colours have their intensity multiplied in; the template keeps the two apart.
    lighting.lights.push_back({.place = Forward(KeyTurn), .colour = KeyColour * KeyIntensity});
    for (std::size_t wash = 0; wash < std::size(Washes); ++wash) {
        lighting.lights.push_back(
            {.point = true, .place = Washes[wash], .colour = room.lights[wash] * WashIntensity, .range = WashRange});
    }
    return lighting;
}

// The audience in four rows of six, nearest the stage first. The room shows the first few of
// every row, so each column of four is one mesh, in the first row's place.
constexpr int AudienceRows = 4, AudienceColumns = 6;

std::vector<RoomLighting::Fan> AudienceColumn(const Room& room, int column) {
    std::vector<RoomLighting::Fan> fans;
    for (int row = 0; row < AudienceRows; ++row) {
        // The rows widen with distance, from 0.95 between neighbours in the first to 1.19 in the
        // fourth, and odd rows shift by 0.5 to stand in the gaps. Column 0 of row 1 is at (0 -
        // 2.5) * 1.03 + 0.5 = -2.075, with z = -4.2.
        const float spread = 0.95f + 0.08f * static_cast<float>(row);
        const float x =
            (static_cast<float>(column) - (AudienceColumns - 1) / 2.0f) * spread + (row % 2 == 0 ? 0 : 0.5f);
        const float z = -3.4f - 0.8f * static_cast<float>(row);
        // The colours wrap round the room's lists, which therefore must not be empty. Clothes
        // advance by two for each row, so a column is mixed: with five colours, column 1 takes 1,
        // 3, 0 and 2.
        fans.push_back({.position = {x, 0, z},
                        .turn = x * 4,
                        .scale = 0.66f,
                        .clothes = room.audience[static_cast<std::size_t>(column + row * 2) % room.audience.size()],
                        .glow = room.lights[static_cast<std::size_t>(column + row) % room.lights.size()],
                        .stick = 1.05f + 0.1f * static_cast<float>(column % 2)});
    }
    return fans;
}

Json Chair(int number) {
    // The outer chairs, plates included, stay inside a tall phone's narrower view.
    const float angle = (static_cast<float>(number) - 4.5f) / 3.5f * 0.9f;
    // Numbers 1 to 8 spread evenly from -0.9 to 0.9 radians. Chair 1 stands at x = -0.783 * 2.15 =
    // -1.68 and z = -0.9 - 0.622 * 1.1 = -1.58, the middle ones near z = -2, so the arc bulges
    // towards the hall.
    const glm::vec3 position{std::sin(angle) * 2.15f, 0, -0.9f - std::cos(angle) * 1.1f};
    // Half a turn faces the hall, and 0.6 of the chair's angle turns the outer ones a little
    // inwards: chair 1 gets 180 - 51.6 * 0.6 = 149 degrees. The sitter hangs under the chair and
    // shares its scale, which makes it 0.54 * 1.25 = 0.675.
    return {{"name", fmt::format("zhuanyi_{}", number)},
            {"position", Vec(position)},
            {"rotation", Vec({0, 180 + angle * 180 / Pi * 0.6f, 0})},
            {"scale", Vec({0.54f, 0.54f, 0.54f})},
            {"components",
             {{{"type", "Model"}, {"address", "Models_zhuanyi"}},
              {{"type", "Animator"}, {"controller", "Controllers_zhuanyi"}},
              {{"type", "SeatCell"}}}},
            {"children",
             {{{"name", "model"},
               {"position", Vec({0, 0.62f, 0})},
               {"rotation", Vec({0, 0, 0})},
               {"scale", Vec({1.25f, 1.25f, 1.25f})},
               {"components", {{{"type", "PlayerController"}, {"playerType", 7}}}}}}}};
}

Json Beam(glm::vec3 top, float tilt, glm::vec3 colour) {
    // The tilt is on the outer node and the cylinder hangs below it, so the beam swings about
    // `top`, where the lamp is, and not about its own middle.
    return {{"name", "beam"},
            {"position", Vec(top)},
            {"rotation", Vec({0, 0, tilt})},
            {"children", {Primitive("cone", "cylinder", {0, -3, 0}, {0.55f, 3, 0.55f}, colour, Glow(colour, 0.16f))}}};
}

// The outfit show: while the stage hides, a glowing ring and a fall of sparkles around the
// outfit-show slot, pink for women and blue for men.
Json Sparkles(const std::string& name, glm::vec3 colour, bool male) {
    Json children = Json::array();
    for (int index = 0; index < 14; ++index) {
        const float angle = static_cast<float>(index) / 14 * 2 * Pi;
        // Stepping by 5 modulo 7 scatters the heights without a random source: sparks 0 to 3 are
        // at 0.8, 2.55, 1.85 and 1.15. The output is therefore the same on each run, which matters
        // because a package's version follows its contents.
        const float height = 0.8f + 0.35f * static_cast<float>((index * 5) % 7);
        const glm::vec3 at{std::sin(angle) * 1.5f, height, 1.2f + std::cos(angle) * 0.9f};
        children.push_back(Primitive(fmt::format("spark_{}", index), male ? "cube" : "sphere", at,
                                     glm::vec3(0.09f + 0.03f * static_cast<float>(index % 3)), colour, Glow(colour)));
    }
    // Written inactive, and each set under its own name, so that one can be switched on without
    // the other.
    return {{"name", name}, {"active", false}, {"children", children}};
}

Json ClothesRoom(const Room& room) {
    const glm::vec3 pink{1, 0.45f, 0.65f}, blue{0.45f, 0.7f, 1};
    Json show = {
        {"name", "CJ_heise_01"},
        {"children",
         {Baked("backdrop", BakedAddress("backdrop", room.scene)), Baked("podium", BakedAddress("podium", room.scene)),
          Primitive("halo", "cylinder", {0, 0.51f, 1.2f}, {2.5f, 0.01f, 2.5f}, {1, 0.85f, 0.6f},
                    Glow({1, 0.8f, 0.55f}, 0.5f)),
          Primitive("column", "cylinder", {0, 3, 1.2f}, {1.6f, 3, 1.6f}, {1, 0.8f, 0.45f},
                    Glow({1, 0.75f, 0.4f}, 0.14f)),
          Sparkles("ParticleSystem", pink, false), Sparkles("ParticleSystem_male", blue, true)}}};
    // The outer node is the inactive one, so it hides the backdrop, the podium and the glow
    // together. The stage camera's "CameraAnim" refers to it by this id.
    return {{"name", "clothesRoom"}, {"id", "clothesRoom"}, {"active", false}, {"children", {show}}};
}

Json SceneryTemplate(const Room& room) {
    Json children = Json::array();
    // The floor, the stage and the audience never move: their light is baked into them.
    children.push_back(Baked("floor", BakedAddress("floor", room.scene)));
    // No wall: the camera clears to its colour, which spares software drawing a layer of the
    // whole upper screen.
    children.push_back(Baked("stage_base", BakedAddress("stage", room.scene)));
    // At 0.51 it lies just above 0.5, the height the avatars stand at, so that it does not flicker
    // through the stage's top.
    children.push_back(Primitive("stage_spot", "cylinder", {0, 0.51f, 1.3f}, {2.6f, 0.005f, 2.2f}, {1, 0.85f, 0.6f},
                                 Glow({1, 0.8f, 0.55f}, 0.22f)));
    children.push_back(
        Primitive("stage_rim", "cylinder", {0, 0.08f, 1.6f}, {6.6f, 0.08f, 4.6f}, room.rim, Glow(room.rim * 0.9f)));
    // The stage screen loops its clip; the side screens show the song's video.
    children.push_back({{"name", "wutai_frame"},
                        {"position", Vec({0, 4.6f, 5.8f})},
                        {"children",
                         {Primitive("frame", "quad", {0, 0, 0.02f}, {6.7f, 3.9f, 1}, room.rim, Glow(room.rim * 0.7f)),
                          {{"name", "wutai_screen"},
                           {"id", "wutai"},
                           {"position", Vec({0, 0, -0.02f})},
                           {"scale", Vec({6.4f, 3.6f, 1})},
                           {"components",
                            {{{"type", "Primitive"}, {"shape", "quad"}, {"color", Vec({1, 1, 1})}, {"unlit", true}},
                             {{"type", "VideoPlayer"}, {"loop", true}}}}}}}});
    // `side` mirrors the place and the turn. The left screen has the id that "RoomObject3D" names
    // as its video player; the right one needs an id of its own. Each picture is 0.04 nearer the
    // hall than its frame and 0.15 smaller both ways, which leaves a glowing rim.
    for (int side : {-1, 1}) {
        const auto glow = room.lights[side < 0 ? 0 : 1];
        children.push_back({{"name", side < 0 ? "screen_left" : "screen_right"},
                            {"position", Vec({2.6f * static_cast<float>(side), 1.9f, 4.6f})},
                            {"rotation", Vec({0, 16.0f * static_cast<float>(side), 0})},
                            {"children",
                             {Primitive("frame", "quad", {0, 0, 0.02f}, {1.9f, 1.15f, 1}, glow, Glow(glow * 0.8f)),
                              {{"name", "screen"},
                               {"id", side < 0 ? "video" : "video_right"},
                               {"position", Vec({0, 0, -0.02f})},
                               {"scale", Vec({1.75f, 1.0f, 1})},
                               {"components",
                                {{{"type", "Primitive"}, {"shape", "quad"}, {"color", Vec({1, 1, 1})}, {"unlit", true}},
                                 {{"type", "VideoPlayer"}, {"loop", true}}}}}}}});
    }
    if (room.arch) {
        // The themed room frames its screen with an arch of lamps.
        for (int lamp = 0; lamp <= 14; ++lamp) {
            // Both ends count, so fifteen lamps make a half ellipse that rises from y = 3: lamp 0
            // is at x = 4.3, lamp 7 at the top at y = 6.9, lamp 14 at x = -4.3.
            const float angle = Pi * static_cast<float>(lamp) / 14;
            const auto colour = room.lights[static_cast<std::size_t>(lamp) % room.lights.size()];
            children.push_back(Primitive("arch_lamp", "cube",
                                         {std::cos(angle) * 4.3f, 3.0f + std::sin(angle) * 3.9f, 5.7f},
                                         {0.2f, 0.2f, 0.2f}, colour, Glow(colour)));
        }
    }
    // The truss with its lamps and beams of coloured light.
    Json truss = {{"name", "truss"}, {"position", Vec({0, 8.2f, 2})}, {"children", Json::array()}};
    truss["children"].push_back(Primitive("bar", "cube", {0, 0, 0}, {12, 0.18f, 0.18f}, {0.12f, 0.1f, 0.12f}));
    for (int lamp = 0; lamp < 6; ++lamp) {
        const auto colour = room.lights[static_cast<std::size_t>(lamp) % room.lights.size()];
        // Runs from -4.5 to 4.5 and misses 0, so every lamp has a side for its beam to lean to.
        // The places are relative to the truss.
        const float x = -4.5f + 1.8f * static_cast<float>(lamp);
        truss["children"].push_back(
            Primitive("lamp", "sphere", {x, -0.2f, 0}, {0.32f, 0.32f, 0.32f}, colour, Glow(colour)));
        // The beams fan outwards, more so the farther out the lamp is: 8 + 4 * 0.9 = 11.6 degrees
        // at x = 0.9 and 26 at x = 4.5, with the sign taken from the side.
        truss["children"].push_back(Beam({x, -0.2f, 0}, (x > 0 ? 1.0f : -1.0f) * (8 + 4 * std::abs(x)), colour));
    }
    // This copies the truss, so its lamps and beams have to be added before it; later changes to
    // `truss` would not reach the template. The same holds for `chairs` below.
    children.push_back(truss);
    // Floor lights in two arcs before the stage, where the chairs of the games stand.
    for (int arc = 0; arc < 2; ++arc) {
        for (int lamp = 0; lamp < 11; ++lamp) {
            // Eleven lamps span -0.75 to 0.75 radians about z = 1.6, at radii of 4.4 and 6, so the
            // middle ones lie at z = -2.8 and -4.4. Adding `arc` to the colour's index gives lamps
            // in line with each other different entries of the list.
            const float angle = (static_cast<float>(lamp) - 5) / 5 * 0.75f;
            const float radius = 4.4f + 1.6f * static_cast<float>(arc);
            const auto colour = room.lights[static_cast<std::size_t>(lamp + arc) % room.lights.size()];
            children.push_back(Primitive("floor_light", "cube",
                                         {std::sin(angle) * radius, 0.02f, 1.6f - std::cos(angle) * radius},
                                         {0.2f, 0.04f, 0.2f}, colour, Glow(colour * 0.85f)));
        }
    }
    children.push_back({{"name", "rc_video"}, {"id", "rc"}, {"components", {{{"type", "VideoPlayer"}}}}});
    // The lights, for whatever moves; what never moves has them baked in.
    children.push_back(
        {{"name", "key_light"},
         {"rotation", Vec(KeyTurn)},
         {"components",
          {{{"type", "Light"}, {"light", "directional"}, {"color", Vec(KeyColour)}, {"intensity", KeyIntensity}}}}});
    children.push_back({{"name", "ambient"},
                        {"components",
                         {{{"type", "Light"},
                           {"light", "ambient"},
                           {"color", Vec(AmbientColour)},
                           {"intensity", AmbientIntensity}}}}});
    for (std::size_t wash = 0; wash < std::size(Washes); ++wash) {
        children.push_back({{"name", fmt::format("wash_{}", wash)},
                            {"position", Vec(Washes[wash])},
                            {"components",
                             {{{"type", "Light"},
                               {"light", "point"},
                               {"color", Vec(room.lights[wash])},
                               {"intensity", WashIntensity},
                               {"range", WashRange}}}}});
    }
    Json columns = {{"name", "0"}, {"children", Json::array()}};
    for (int column = 0; column < AudienceColumns; ++column) {
        // One child for each column instead of each person, so showing the first three children
        // shows three people in all four rows.
        columns["children"].push_back(Baked(fmt::format("npc_{}", column), ColumnAddress(room.scene, column)));
    }
    children.push_back({{"name", "npc"}, {"id", "npc"}, {"children", {columns}}});
    // Inactive at first and reached through the id "match". The numbers start at 1 because `Chair`
    // centres its arc on 4.5.
    Json chairs = {{"name", "zhuanyi"}, {"id", "match"}, {"active", false}, {"children", Json::array()}};
    for (int number = 1; number <= 8; ++number) {
        chairs["children"].push_back(Chair(number));
    }
    children.push_back(chairs);
    children.push_back(ClothesRoom(room));
    // The stage camera: a flight of two seconds from high above the hall down to the stage.
    children.push_back(
        {{"name", "stageCamera"},
         {"id", "camera"},
         {"position", Vec({0, 3.5f, -9.5f})},
         {"rotation", Vec({12, 0, 0})},
         {"components",
          {{{"type", "Camera"}, {"fieldOfView", 56}, {"depth", 0}, {"clearColor", Vec(room.wall * 0.8f)}},
           {{"type", "CameraAnim"},
            {"clothesRoom", {{"ref", "clothesRoom"}}},
            {"flight",
             {{{"time", 0}, {"position", Vec({0, 11, -24})}, {"rotation", Vec({24, 0, 0})}},
              {{"time", 1.1}, {"position", Vec({2.2f, 6, -16})}, {"rotation", Vec({15, -6, 0})}},
              {{"time", 2.0}, {"position", Vec({0, 3.5f, -9.5f})}, {"rotation", Vec({12, 0, 0})}}}}}}}});
    // Each ref here has to match an id given above: "video", "wutai", "rc", "camera", "npc" and
    // "match". The last key of the camera's flight repeats the position and rotation of its node,
    // so the two are to be changed together.
    return {{"name", room.templateName},
            {"components",
             {{{"type", "RoomObject3D"},
               {"videoPlayer", {{"ref", "video"}}},
               {"wutaiVideoPlayer", {{"ref", "wutai"}}},
               {"rcVideoPlayer", {{"ref", "rc"}}},
               {"stageCamera", {{"ref", "camera"}}},
               {"npc", {{"ref", "npc"}}},
               {"match", {{"ref", "match"}}}},
              {{"type", "DrawLotsController"}}}},
            {"children", children}};
}

// Avatars stand a little larger than life on the stage, so that a phone shows their faces.
constexpr float AvatarScale = 1.35f;

// An unturned slot looks along +z, away from the camera in the hall, hence the default half turn.
// `type` is written as it is given.
Json Slot(const std::string& name, const std::string& id, glm::vec3 position, int type, float turn = 180) {
    return {{"name", name},
            {"id", id},
            {"position", Vec(position)},
            {"rotation", Vec({0, turn, 0})},
            {"scale", Vec(glm::vec3(AvatarScale))},
            {"components", {{{"type", "PlayerController"}, {"playerType", type}}}}};
}

// The outfit-show slot turns its avatar over (type 4), so the slot itself stands upside down
// and the avatar ends upright, facing the hall.
Json ClothesShowSlot() {
    auto slot = Slot("clothesShow", "clothesShow", {0, 0.5f, 1.2f}, 4);
    // Replaces the rotation that `Slot` wrote, so the half turn about y is gone and only the one
    // about z is left.
    slot["rotation"] = Vec({0, 0, 180});
    return slot;
}

Json PlayerTemplate(const Room& room) {
    Json stage = {{"name", "stage"}, {"children", Json::array()}};
    // A reference, so the pushes below fill `stage` itself, which is copied into the result at the
    // end.
    auto& slots = stage["children"];
    slots.push_back(Slot("singer", "singer", {0, 0.5f, 1.2f}, 2));
    slots.push_back(Slot("giftSenderOppositeSex", "giftOpposite", {-1.4f, 0.5f, 1.7f}, 3, 160));
    slots.push_back(Slot("giftSenderSameSex", "giftSame", {1.4f, 0.5f, 1.7f}, 3, 200));
    // The left and right slots mirror each other in x, and their turns lie as far below 180 as
    // above it, so both sides look slightly inwards: 170 for the left singer, 190 for the right.
    slots.push_back(Slot("leftSinger", "leftSinger", {-0.85f, 0.5f, 1.2f}, 2, 170));
    slots.push_back(Slot("leftGiftSenderOppositeSex", "leftOpposite", {-2.1f, 0.5f, 1.9f}, 3, 160));
    slots.push_back(Slot("leftGiftSenderSameSex", "leftSame", {-1.6f, 0.5f, 2.4f}, 3, 160));
    slots.push_back(Slot("rightSinger", "rightSinger", {0.85f, 0.5f, 1.2f}, 2, 190));
    slots.push_back(Slot("rightGiftSenderOppositeSex", "rightOpposite", {2.1f, 0.5f, 1.9f}, 3, 200));
    slots.push_back(Slot("rightGiftSenderSameSex", "rightSame", {1.6f, 0.5f, 2.4f}, 3, 200));
    Json seats = {{"name", "stagedown"}, {"children", Json::array()}};
    Json seatRefs = Json::array();
    for (int seat = 0; seat < 8; ++seat) {
        // Four a side, leaving the middle to the singer; the first seats are nearest the middle,
        // left and right in turn, so that a small room stays within a phone's width.
        const float side = seat % 2 == 0 ? -1.0f : 1.0f;
        // The whole-number division pairs the seats: 0 and 1 are at -0.42 and 0.42, 6 and 7 at
        // -1.14 and 1.14. Seat 0 ends up at x = -0.408 * 2.4 = -0.98 and z = 1.4 - 0.913 * 2.2 =
        // -0.61.
        const float angle = side * (0.42f + 0.24f * static_cast<float>(seat / 2));
        // Around the front of the stage, facing the hall.
        seats["children"].push_back(Slot(fmt::format("seat{}", seat), fmt::format("seat{}", seat),
                                         {std::sin(angle) * 2.4f, 0.5f, 1.4f - std::cos(angle) * 2.2f}, 7,
                                         180 + angle * 180 / Pi * 0.4f));
        // Pushed in the order of the seats, so an index into "seats" is the seat's number.
        seatRefs.push_back({{"ref", fmt::format("seat{}", seat)}});
    }
    // The refs follow the ids given to the slots above. The "self" slot is set 40 below the floor,
    // apart from everything on the stage.
    return {{"name", room.player},
            {"components",
             {{{"type", "Room3D"},
               {"singer", {{"ref", "singer"}}},
               {"giftSenderOppositeSex", {{"ref", "giftOpposite"}}},
               {"giftSenderSameSex", {{"ref", "giftSame"}}},
               {"leftSinger", {{"ref", "leftSinger"}}},
               {"leftGiftSenderOppositeSex", {{"ref", "leftOpposite"}}},
               {"leftGiftSenderSameSex", {{"ref", "leftSame"}}},
               {"rightSinger", {{"ref", "rightSinger"}}},
               {"rightGiftSenderOppositeSex", {{"ref", "rightOpposite"}}},
               {"rightGiftSenderSameSex", {{"ref", "rightSame"}}},
               {"clothesShow", {{"ref", "clothesShow"}}},
               {"self", {{"ref", "self"}}},
               {"seats", seatRefs}}}},
            {"children", {stage, seats, ClothesShowSlot(), Slot("self", "self", {0, -40, 0}, 1)}}};
}

// A warm light map: light falling off from the middle of each of four cells.
std::string LightmapPng() {
    std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">
<defs><radialGradient id="g"><stop offset="0" stop-color="#FFE2B8"/><stop offset="1" stop-color="#5A3A40"/></radialGradient></defs>)";
    for (int cell = 0; cell < 4; ++cell) {
        // The remainder picks the column and the quotient the row: cell 3 starts at (32, 32). A
        // gradient is placed by the box of the shape it fills unless told otherwise, so the one
        // definition is centred anew in each cell.
        svg += fmt::format(R"svg(<rect x="{}" y="{}" width="32" height="32" fill="url(#g)"/>)svg", cell % 2 * 32,
                           cell / 2 * 32);
    }
    svg += "</svg>";
    return SvgRenderer::Render(svg, 2, "the entrance light map").png;
}

// A short bright chime: the like sound, as 16-bit mono WAV at 48 kHz.
std::string Chime(double frequency) {
    constexpr int Rate = 48000;
    // 0.35 s in whole numbers: 16,800 samples. The sizes in the header depend on this count, which
    // is why it is fixed before anything is written.
    const int samples = Rate * 35 / 100;
    std::string wav;
    // Writes the lowest `bytes` bytes of `value`, the lowest first, as WAV wants its numbers
    // whatever machine this runs on: `put(16, 4)` gives the bytes 16, 0, 0, 0.
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int index = 0; index < bytes; ++index) {
            wav.push_back(static_cast<char>(value >> (8 * index) & 0xFF));
        }
    };
    wav += "RIFF";
    // This size counts all that follows it: 36 more bytes of header and two for each sample, here
    // 36 + 33,600 = 33,636.
    put(36 + samples * 2, 4);
    wav += "WAVEfmt ";
    // The format chunk, whose order and widths are fixed: 16 bytes long, PCM, one channel, the
    // sample rate, bytes a second, bytes for each sample, and bits.
    put(16, 4);
    put(1, 2);
    put(1, 2);
    put(Rate, 4);
    put(Rate * 2, 4);
    put(2, 2);
    put(16, 2);
    wav += "data";
    put(samples * 2, 4);
    for (int index = 0; index < samples; ++index) {
        const double t = static_cast<double>(index) / Rate;
        // Rises over the first 5 ms, so that the sound does not start with a click, then dies
        // away: exp(-3.85) leaves about 2 % at the end, where it is cut off.
        const double envelope = std::min(1.0, t * 200) * std::exp(-t * 11);
        const double tone = std::sin(2 * Pi * frequency * t) + 0.35 * std::sin(2 * Pi * frequency * 2 * t);
        // The two sines reach 1.35 together at most, and 1.35 * 0.45 = 0.61, so the clamp only
        // guards against changed factors.
        const auto value = static_cast<std::int16_t>(std::clamp(tone * envelope * 0.45, -1.0, 1.0) * 32767);
        // Going through the unsigned type keeps the bits of a negative sample: -1 becomes 0xFFFF
        // and is written as two bytes of 255.
        put(static_cast<std::uint16_t>(value), 2);
    }
    return wav;
}

// The stage screen's loop: equaliser bars and a sweeping glow on a warm dark ground, four
// seconds that join end to start.
std::string StageLoop() {
    constexpr int Width = 480, Height = 270, Rate = 15, Frames = 60;
    return VideoWriter::Encode(Width, Height, Rate, Frames, [](int index, std::uint8_t* rgb) {
        // One full turn over the sixty frames. The sweep and the bars move only through sines of
        // this phase times 1, 2 or 3, so a sixty-first frame would equal the first. A multiple
        // that is not whole would make the loop jump.
        const float phase = static_cast<float>(index) / Frames * 2 * Pi;
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const float u = static_cast<float>(x) / Width;
                const float v = static_cast<float>(y) / Height;
                const float sweep = std::exp(-std::pow((u - 0.5f - 0.35f * std::sin(phase)) * 3.2f, 2.0f));
                glm::vec3 colour = glm::mix(glm::vec3(0.25f, 0.05f, 0.2f), glm::vec3(0.05f, 0.02f, 0.12f), v) +
                                   sweep * glm::vec3(0.55f, 0.18f, 0.35f);
                // Sixteen bars of 30 pixels each, numbered 0 to 15.
                const int bar = x * 16 / Width;
                const float level =
                    0.25f + 0.2f * (1 + std::sin(phase * static_cast<float>(1 + bar % 3) + static_cast<float>(bar)));
                // `x * 16 % Width` is the place within the bar in steps of 16, so it passes 80
                // from the seventh pixel on: 6 pixels of gap, then 24 of bar. `v` grows downwards,
                // so `1 - v` is the height above the bottom edge, compared with a level between
                // 0.25 and 0.65.
                const bool inBar = (x * 16 % Width) > Width / 6 && 1 - v < level;
                if (inBar) {
                    // 0 at the foot of the bar and close to 1 at its tip, wherever the tip is just
                    // now, so each bar runs from red to yellow over its whole height.
                    const float heat = (1 - v) / std::max(level, 0.01f);
                    colour = glm::mix(glm::vec3(1.0f, 0.33f, 0.26f), glm::vec3(1.0f, 0.82f, 0.36f), heat);
                }
                auto* pixel = rgb + (static_cast<std::size_t>(y) * Width + x) * 3;
                for (int part = 0; part < 3; ++part) {
                    pixel[part] = static_cast<std::uint8_t>(std::clamp(colour[part], 0.0f, 1.0f) * 255);
                }
            }
        }
    });
}

// Takes its arguments by value and moves them on, so that the bytes of a freshly made model or
// video are not copied.
GeneratedEntry Entry(std::string address, std::vector<std::string> tags, std::string extension, std::string bytes,
                     std::string package = "DefaultPackage") {
    return {.package = std::move(package),
            .address = std::move(address),
            .tags = std::move(tags),
            .extension = std::move(extension),
            .bytes = std::move(bytes)};
}

}  // namespace

std::vector<GeneratedEntry> RoomGenerator::Generate(const fs::path& folder) {
    const auto path = folder / "rooms.json";
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    // Parsing without exceptions marks bad JSON as discarded. An unreadable file gives empty text,
    // which does not parse either, so one check and one message serve both.
    const auto root = Json::parse(text.str(), nullptr, false);
    if (!file || root.is_discarded() || !root.is_object() || !root.contains("rooms") || !root["rooms"].is_array()) {
        throw PackError(fmt::format("{}: must be an object with a \"rooms\" array", path.string()));
    }
    std::vector<GeneratedEntry> entries;
    entries.push_back(Entry("Models_zhuanyi", {"AssetsBundles"}, ".glb", ChairModel(DigitAtlas())));
    // The clip names must be those of the animations in `ChairModel`. "Up" does not loop, or the
    // plates would drop and rise again every second.
    entries.push_back(Entry(
        "Controllers_zhuanyi", {"AssetsBundles"}, ".json",
        Json{{"model", "Models_zhuanyi"},
             {"states", {{{"name", "stay"}, {"clip", "stay"}}, {{"name", "Up"}, {"clip", "Up"}, {"loop", false}}}}}
            .dump(1)));
    for (std::size_t index = 0; index < root["rooms"].size(); ++index) {
        const auto& item = root["rooms"][index];
        const auto where = fmt::format("{}: rooms[{}]", path.string(), index);
        Room room;
        // `at` throws for a missing key and `get` for a wrong type, and the handler adds which
        // room it was. The `PackError` of `Colour` names the room already and passes through. Only
        // "arch" may be left out.
        try {
            room.scene = item.at("scene").get<std::string>();
            room.templateName = item.at("template").get<std::string>();
            room.player = item.at("player").get<std::string>();
            room.tag = item.at("tag").get<std::string>();
            room.floor = Colour(item.at("floor"), where);
            room.wall = Colour(item.at("wall"), where);
            room.stage = Colour(item.at("stage"), where);
            room.rim = Colour(item.at("rim"), where);
            room.arch = item.value("arch", false);
            for (const auto& colour : item.at("lights")) {
                room.lights.push_back(Colour(colour, where));
            }
            for (const auto& colour : item.at("audience")) {
                room.audience.push_back(Colour(colour, where));
            }
        } catch (const Json::exception& error) {
            throw PackError(fmt::format("{}: {}", where, error.what()));
        }
        // Checked before anything is built: the washes and side screens index the first three
        // lights directly, and the audience colours are taken modulo their count.
        if (room.lights.size() < 3 || room.audience.empty()) {
            throw PackError(fmt::format("{}: a room needs three light colours and some audience colours", where));
        }
        // One lighting for all the baked models of the room, so that floor, stage, podium and
        // audience match.
        const auto lighting = Lighting(room);
        entries.push_back(Entry(BakedAddress("floor", room.scene), {room.tag}, ".glb", lighting.Floor(room.floor, 20)));
        entries.push_back(Entry(BakedAddress("stage", room.scene), {room.tag}, ".glb",
                                lighting.Stage({0, 0, 1.6f}, {3.2f, 2.2f}, 0.5f, room.stage)));
        entries.push_back(Entry(BakedAddress("backdrop", room.scene), {room.tag}, ".glb",
                                lighting.Wall({0, 3, 4}, {16, 9}, room.floor * 0.7f)));
        // Centred at z = 1.2, under the "clothesShow" slot, with 0.5 as in the slot's own height.
        entries.push_back(Entry(BakedAddress("podium", room.scene), {room.tag}, ".glb",
                                lighting.Stage({0, 0, 1.2f}, {1.1f, 1.1f}, 0.5f, room.stage)));
        for (int column = 0; column < AudienceColumns; ++column) {
            entries.push_back(Entry(ColumnAddress(room.scene, column), {room.tag}, ".glb",
                                    lighting.Audience(AudienceColumn(room, column))));
        }
        entries.push_back(Entry(room.templateName, {room.tag}, ".json", SceneryTemplate(room).dump(1)));
        entries.push_back(Entry(room.player, {room.tag}, ".json", PlayerTemplate(room).dump(1)));
    }
    entries.push_back(Entry("Lightmap_rc_0", {"AssetsBundles"}, ".png", LightmapPng()));
    int like = 1;
    // A file without the list gives no like sounds. The numbers in the addresses count from 1 in
    // the list's order, so putting a new sound in the middle renames those after it.
    for (const auto& frequency : root.value("likeSounds", Json::array())) {
        // `Chime` adds a tone at twice the frequency, and for 4000 Hz that is 8000, still far
        // below half the sample rate.
        if (!frequency.is_number() || frequency.get<double>() < 100 || frequency.get<double>() > 4000) {
            throw PackError(fmt::format("{}: \"likeSounds\" are frequencies from 100 to 4000 Hz", path.string()));
        }
        entries.push_back(
            Entry(fmt::format("Audio_like_{}", like++), {"AssetsBundles"}, ".wav", Chime(frequency.get<double>())));
    }
    // The one entry that names its package; the others go to the default of `Entry`.
    entries.push_back(Entry("515", {"StreamingAssets"}, ".mp4", StageLoop(), StreamingAssetsPackage));
    return entries;
}

}  // namespace Ulvane::Packer
