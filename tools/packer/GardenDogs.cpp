/*
 * Builds two dog models that differ only in coat colour, plus one JSON controller listing their
 * animation states. Each model is assembled from coloured ellipsoids hung on a small node tree,
 * without a skin: the clips move whole parts. Poses are plain values derived from a standing pose,
 * clips turn timed poses into one channel per moving node, and the finished document is written
 * out as GLB bytes. Node numbers, leg order and clip names are shared by position or spelling
 * between these steps, so a change to one has to be carried through the others.
 */
#include "GardenDogs.h"

#include "GlbWriter.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;
constexpr float Pi = 3.14159265f;

// An ellipsoid of `radii` around `centre`, smooth, in `colour`.
void Ellipsoid(GlbDocument::Primitive& primitive, glm::vec3 centre, glm::vec3 radii, glm::vec3 colour) {
    // Both loops below run to the limit inclusive, giving 9 rows of 13 vertices, 117 in all. The
    // last column repeats the first one's positions, so the index code never has to wrap around.
    constexpr int Columns = 12;
    constexpr int Rows = 8;
    // A primitive may already hold other ellipsoids, so indices start from its current vertex
    // count. For a second ellipsoid that is 117; without the offset its triangles would join the
    // first one's vertices.
    const auto first = static_cast<std::uint32_t>(primitive.positions.size());
    for (int row = 0; row <= Rows; ++row) {
        // Runs from 0 at the top pole to Pi at the bottom one. All 13 vertices of a pole row
        // coincide, so half of the triangles touching a pole have no area.
        const float polar = Pi * static_cast<float>(row) / Rows;
        for (int column = 0; column <= Columns; ++column) {
            const float around = 2 * Pi * static_cast<float>(column) / Columns;
            const glm::vec3 unit{std::sin(polar) * std::cos(around), std::cos(polar),
                                 std::sin(polar) * std::sin(around)};
            primitive.positions.push_back(centre + unit * radii);
            // Dividing by the radii gives the surface gradient, which is the true normal of a
            // stretched sphere; `unit` alone would shade flat shapes such as the collar wrongly.
            // No radius may be zero.
            primitive.normals.push_back(glm::normalize(unit / radii));
            primitive.colors.emplace_back(colour, 1.0f);
        }
    }
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            // `a` is this row's vertex and `b` the one directly below it, one row of 13 further
            // on.
            const auto a = first + static_cast<std::uint32_t>(row * (Columns + 1) + column);
            const auto b = a + Columns + 1;
            // Counter-clockwise seen from outside.
            primitive.indices.insert(primitive.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    }
}

struct Coat {
    const char* name;
    glm::vec3 fur, ears;
};

// Nodes, in this order, each turned about its pivot.
enum Part { Root, Body, Head, Tail, LegFrontLeft, LegFrontRight, LegBackLeft, LegBackRight, PartCount };
constexpr float StandHeight = 0.78f;  // of the body's centre

// Where every part is at one key: the body's height, and turns in degrees (pitch about x tips
// the part's front or foot down and back; yaw about y turns it sideways).
struct Pose {
    float height = StandHeight;
    float bodyPitch = 0, headPitch = 0, headYaw = 0, tailYaw = 0;
    // The legs are children of the body, so these turns add to `bodyPitch`. To keep a leg upright,
    // its turn has to cancel the body's.
    std::array<float, 4> legs{};  // front left, front right, back left, back right

    // Changes a copy and returns it, so the shared poses stay as they are and a variant states
    // only what differs.
    Pose With(auto change) const {
        Pose pose = *this;
        change(pose);
        return pose;
    }
};

// The poses below copy this one while they are initialised, so it has to be defined before them.
const Pose Stand{};
// The body tips up by 32 degrees. The front legs at 32 come out vertical, and the back legs at -62
// reach -94 in all, so they lie forward along the ground.
const Pose Sit = Stand.With([](Pose& p) {
    p.height = 0.6f;
    p.bodyPitch = -32;
    p.legs = {32, 32, -62, -62};
});
const Pose Find = Stand.With([](Pose& p) {
    p.bodyPitch = 8;
    p.headPitch = 42;
    p.legs = {-8, -8, -8, -8};
});
const Pose Dig = Stand.With([](Pose& p) {
    p.height = 0.8f;
    p.bodyPitch = 10;
    p.headPitch = 18;
    p.legs = {-10, -10, -10, -10};
});

struct Key {
    float time;
    Pose pose;
};

// Pitch is applied first, then yaw about the parent's upright axis. The order matters for the
// tail: it is round and points along y, so yaw before pitch would merely spin it in place instead
// of wagging it. The result is in glTF's x, y, z, w order.
glm::vec4 Turn(float pitch, float yaw) {
    const auto q =
        glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    return {q.x, q.y, q.z, q.w};
}

// Every clip gets channels for all the moving nodes, even those that hold still, so no part keeps
// a turn from the clip played before. The root has no channel. Keys must come in rising time, in
// seconds.
GlbDocument::Animation Clip(const char* name, const std::vector<Key>& keys) {
    GlbDocument::Animation clip{.name = name};
    std::vector<float> times;
    for (const auto& key : keys) {
        times.push_back(key.time);
    }
    const auto channel = [&](int node, bool rotation, auto value) {
        GlbDocument::Channel made{.node = node, .rotation = rotation, .times = times};
        for (const auto& key : keys) {
            made.values.push_back(value(key.pose));
        }
        clip.channels.push_back(std::move(made));
    };
    // A translation replaces the node's own rather than adding to it, so the height is absolute
    // and not an offset from `StandHeight`.
    channel(Body, false, [](const Pose& p) { return glm::vec4(0, p.height, 0, 0); });
    channel(Body, true, [](const Pose& p) { return Turn(p.bodyPitch, 0); });
    channel(Head, true, [](const Pose& p) { return Turn(p.headPitch, p.headYaw); });
    // The fixed -35 leans the tail backwards and repeats the rest rotation that `DogModel` gives
    // the node.
    channel(Tail, true, [](const Pose& p) { return Turn(-35, p.tailYaw); });
    for (int leg = 0; leg < 4; ++leg) {
        channel(LegFrontLeft + leg, true,
                [leg](const Pose& p) { return Turn(p.legs[static_cast<std::size_t>(leg)], 0); });
    }
    return clip;
}

std::vector<GlbDocument::Animation> Clips() {
    std::vector<GlbDocument::Animation> clips;
    // Sits down, then bows its head to its chest twice and stays sitting.
    const auto bow = Sit.With([](Pose& p) { p.headPitch = 38; });
    // The last two keys are equal, which holds the sitting pose from 3 to 5 seconds.
    clips.push_back(Clip("golden_head_touchchest",
                         {{0, Stand}, {0.4f, Sit}, {1.0f, bow}, {1.6f, Sit}, {2.4f, bow}, {3.0f, Sit}, {5.0f, Sit}}));
    clips.push_back(Clip("golden_sit01_stand_p", {{0, Sit}, {0.7f, Stand}}));
    // Stands, breathing, looking about and wagging.
    const auto left = Stand.With([](Pose& p) {
        p.headYaw = 24;
        p.tailYaw = 20;
    });
    const auto right = Stand.With([](Pose& p) {
        p.headYaw = -24;
        p.tailYaw = -20;
        p.height = StandHeight + 0.015f;
    });
    clips.push_back(
        Clip("golden_skateboard_idle", {{0, Stand}, {0.7f, left}, {1.4f, Stand}, {2.1f, right}, {2.8f, Stand}}));
    // Diagonal legs swing together; the body bobs at each step.
    const auto stride = [](float swing, float height) {
        return Stand.With([=](Pose& p) {
            p.legs = {swing, -swing, -swing, swing};
            p.height = height;
            p.tailYaw = swing * 0.6f;
            p.headPitch = 4;
        });
    };
    clips.push_back(Clip("golden_move_walk", {{0, stride(28, StandHeight)},
                                              {0.15f, stride(0, StandHeight + 0.05f)},
                                              {0.3f, stride(-28, StandHeight)},
                                              {0.45f, stride(0, StandHeight + 0.05f)},
                                              {0.6f, stride(28, StandHeight)}}));
    clips.push_back(Clip("golden_stand_find_p", {{0, Stand}, {0.5f, Find}}));
    // Nose to the ground, sniffing from side to side.
    std::vector<Key> sniff;
    // Nine keys, 0.2 seconds apart. Yaw goes 0, 14, 0, -14 and round again, while the head dips
    // from 42 to 50 on odd steps. Steps 0 and 8 give the same pose, which closes the loop after
    // 1.6 seconds.
    for (int step = 0; step <= 8; ++step) {
        const float yaw = step % 4 == 1 ? 14.0f : step % 4 == 3 ? -14.0f : 0.0f;
        const float pitch = step % 2 == 0 ? Find.headPitch : Find.headPitch + 8;
        sniff.push_back({0.2f * static_cast<float>(step), Find.With([=](Pose& p) {
                             p.headYaw = yaw;
                             p.headPitch = pitch;
                             p.tailYaw = step % 2 == 0 ? -30.0f : 30.0f;
                         })});
    }
    clips.push_back(Clip("golden_find_idle", sniff));
    clips.push_back(Clip("golden_find_stand_p", {{0, Find}, {0.5f, Stand}}));
    clips.push_back(Clip("golden_stand_dig_p", {{0, Stand}, {0.5f, Dig}}));
    // The front paws scratch the ground in turn.
    const auto scratch = [](float left, float right, float tail) {
        // A paw at -50 on a body pitched by 10 reaches 40 degrees forward; one at 12 is drawn 22
        // degrees back.
        return Dig.With([=](Pose& p) {
            p.legs[0] = left;
            p.legs[1] = right;
            p.tailYaw = tail;
        });
    };
    clips.push_back(Clip("golden_dig_idle", {{0, scratch(-10, -10, -25)},
                                             {0.1f, scratch(-50, 12, 25)},
                                             {0.2f, scratch(-10, -10, -25)},
                                             {0.3f, scratch(12, -50, 25)},
                                             {0.4f, scratch(-10, -10, -25)}}));
    clips.push_back(Clip("golden_dig_stand_p", {{0, Dig}, {0.2f, Stand}}));
    return clips;
}

std::string DogModel(const Coat& coat) {
    GlbDocument document;
    // Vertex colours carry the coat, so that each part is one draw.
    document.materials.push_back({.name = coat.name});
    const glm::vec3 muzzle{0.95f, 0.88f, 0.75f};
    const glm::vec3 dark{0.08f, 0.06f, 0.06f};
    GlbDocument::Primitive body{.material = 0};
    Ellipsoid(body, {0, 0, 0}, {0.38f, 0.35f, 0.68f}, coat.fur);
    Ellipsoid(body, {0, 0.27f, 0.5f}, {0.24f, 0.06f, 0.14f}, {0.9f, 0.2f, 0.2f});  // collar
    // The head turns about the neck.
    GlbDocument::Primitive head{.material = 0};
    Ellipsoid(head, {0, 0.1f, 0.05f}, {0.31f, 0.3f, 0.31f}, coat.fur);
    Ellipsoid(head, {0, 0, 0.36f}, {0.17f, 0.14f, 0.2f}, muzzle);
    Ellipsoid(head, {0, 0.07f, 0.55f}, {0.07f, 0.055f, 0.05f}, dark);
    Ellipsoid(head, {-0.14f, 0.2f, 0.3f}, {0.045f, 0.055f, 0.04f}, dark);
    Ellipsoid(head, {0.14f, 0.2f, 0.3f}, {0.045f, 0.055f, 0.04f}, dark);
    Ellipsoid(head, {-0.31f, 0.05f, 0.0f}, {0.08f, 0.23f, 0.15f}, coat.ears);
    Ellipsoid(head, {0.31f, 0.05f, 0.0f}, {0.08f, 0.23f, 0.15f}, coat.ears);
    GlbDocument::Primitive tail{.material = 0};
    Ellipsoid(tail, {0, 0.2f, 0}, {0.07f, 0.22f, 0.07f}, coat.fur);
    // A leg hangs from its hip.
    GlbDocument::Primitive leg{.material = 0};
    Ellipsoid(leg, {0, -0.2f, 0}, {0.09f, 0.25f, 0.09f}, coat.fur);
    Ellipsoid(leg, {0, -0.43f, 0.04f}, {0.1f, 0.05f, 0.13f}, muzzle);
    // The meshes take copies of the primitives, so every ellipsoid has to be added before this.
    // All four legs share mesh 3.
    document.meshes = {{"body", {body}}, {"head", {head}}, {"tail", {tail}}, {"leg", {leg}}};
    // Listed in the order of `Part`, since parents and animation channels refer to nodes by
    // position.
    document.nodes = {
        {.name = "dog"},
        {.name = "body", .parent = Root, .translation = {0, StandHeight, 0}, .mesh = 0},
        {.name = "head", .parent = Body, .translation = {0, 0.5f, 0.7f}, .mesh = 1},
        {.name = "tail", .parent = Body, .translation = {0, 0.2f, -0.64f}, .mesh = 2},
        {.name = "leg_front_left", .parent = Body, .translation = {-0.22f, -0.3f, 0.42f}, .mesh = 3},
        {.name = "leg_front_right", .parent = Body, .translation = {0.22f, -0.3f, 0.42f}, .mesh = 3},
        {.name = "leg_back_left", .parent = Body, .translation = {-0.22f, -0.3f, -0.42f}, .mesh = 3},
        {.name = "leg_back_right", .parent = Body, .translation = {0.22f, -0.3f, -0.42f}, .mesh = 3},
    };
    // Checks the enum's count alone; the order of the list above is kept by hand.
    static_assert(PartCount == 8);
    document.nodes[Tail].rotation = Turn(-35, 0);
    document.animations = Clips();
    return document.Write();
}

GeneratedEntry Entry(std::string address, const char* extension, std::string bytes) {
    return {.package = GardenDogs::Package,
            .address = std::move(address),
            .tags = {"Garden"},
            .extension = extension,
            .bytes = std::move(bytes)};
}

}  // namespace

// These must match the names given in `Clips` letter for letter, as the controller's states refer
// to clips by name. The list is built on the first call and lives until the program ends, so the
// reference stays valid.
const std::vector<const char*>& GardenDogs::ClipNames() {
    static const std::vector<const char*> names = {
        "golden_head_touchchest", "golden_sit01_stand_p", "golden_skateboard_idle", "golden_move_walk",
        "golden_stand_find_p",    "golden_find_idle",     "golden_find_stand_p",    "golden_stand_dig_p",
        "golden_dig_idle",        "golden_dig_stand_p"};
    return names;
}

// Returns three entries: the two models, then the controller.
std::vector<GeneratedEntry> GardenDogs::Generate() {
    std::vector<GeneratedEntry> entries;
    for (const auto& coat : {Coat{"dog_1", {0.88f, 0.66f, 0.33f}, {0.7f, 0.45f, 0.2f}},
                             Coat{"dog_2", {0.62f, 0.62f, 0.65f}, {0.32f, 0.3f, 0.32f}}}) {
        entries.push_back(Entry(fmt::format("Models_{}", coat.name), ".glb", DogModel(coat)));
    }
    // The clips bind by node name, so the first coat's clips pose the second coat too.
    auto states = Json::array();
    for (const auto* name : ClipNames()) {
        // Four states loop: the three idles and the walk. The others play a change from one pose
        // to another, or the bow, whose end differs from its start.
        const bool loops = std::string_view(name).ends_with("_idle") || std::string_view(name) == "golden_move_walk";
        states.push_back({{"name", name}, {"clip", name}, {"loop", loops}});
    }
    // The default state has to be one of the names listed in `states`.
    entries.push_back(
        Entry(Controller, ".json",
              Json{{"model", "Models_dog_1"}, {"defaultState", "golden_skateboard_idle"}, {"states", states}}.dump(1)));
    return entries;
}

}  // namespace Ulvane::Packer
