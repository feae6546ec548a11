/*
 * Builds in memory the package entries for two staged effects, a gift room and a car entrance,
 * plus a short drawn video. Small helpers return JSON fragments for pieces, groups, slots and
 * camera rigs, and the scene functions nest these into whole prefabs that are dumped as text.
 * Camera moves are tables of timed keys, which become the clips of one GLB model, with a
 * controller per clip and an inactive holder object per controller. These parts find each other by
 * strings alone (addresses, ids, clip names, the lens node's name), so a rename has to be made on
 * both sides. The two flight tables are the only shared state; they are built on first use and not
 * changed afterwards.
 */
#include "EffectSceneGenerator.h"

#include "GlbWriter.h"
#include "VideoWriter.h"

#include <fmt/format.h>

#include <glm/common.hpp>
#include <glm/gtc/quaternion.hpp>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace Ulvane::Packer {
namespace {

using Json = nlohmann::json;

// Serves both as the address of the flights' GLB entry and as the model that each flight
// controller names, so the two cannot drift apart.
constexpr const char* FlightModel = "Models_flights";
constexpr const char* Lens = "lens";  // the node that every flight moves, and the camera's object

// JSON numbers are held as doubles, so a float is dumped with its widened value: 0.9f comes out as
// 0.8999999761581421.
Json Vec(glm::vec3 value) {
    return Json::array({value.x, value.y, value.z});
}

Json Piece(const std::string& name, const char* shape, glm::vec3 position, glm::vec3 scale, glm::vec3 colour,
           glm::vec3 rotation = glm::vec3(0), float glow = 0) {
    Json component = {{"type", "Primitive"}, {"shape", shape}, {"color", Vec(colour)}};
    // The glow multiplies the colour and may take it past 1: {1, 0.36, 0.5} with a glow of 1.2
    // gives an emissive of about {1.2, 0.43, 0.6}. At zero neither key is written.
    if (glow > 0) {
        component["emissive"] = Vec(colour * glow);
        component["unlit"] = true;
    }
    // The JSON library turns a brace list into an object when all its items are pairs that start
    // with a string, and into an array otherwise. `{component}` is therefore an array of one, and
    // a lone component written inline elsewhere needs triple braces: array, object, pair.
    return {{"name", name},
            {"position", Vec(position)},
            {"rotation", Vec(rotation)},
            {"scale", Vec(scale)},
            {"components", {component}}};
}

// The children's positions are relative to the group. Callers that give pieces in room coordinates
// leave the group at zero, since a position here would shift them a second time.
Json Group(const std::string& name, Json children, glm::vec3 position = glm::vec3(0), bool active = true) {
    Json group = {{"name", name}, {"position", Vec(position)}, {"children", std::move(children)}};
    if (!active) {
        group["active"] = false;
    }
    return group;
}

// `turn` is a yaw in degrees: 0 looks along +z and 180 along -z, where the cameras stand. `type`
// is passed through unchecked as the controller's player type.
Json Slot(const std::string& name, glm::vec3 position, float turn, int type) {
    return {{"name", name},
            {"position", Vec(position)},
            {"rotation", Vec({0, turn, 0})},
            {"components", {{{"type", "PlayerController"}, {"playerType", type}}}}};
}

// The engine's Euler order: Z first, then X, then Y.
glm::quat Rotation(glm::vec3 degrees) {
    // The key's angles are in degrees while angleAxis takes radians. In the product the rightmost
    // factor acts first, so swapping factors changes any pose that turns about more than one axis.
    const auto r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// One camera pose. Times are seconds from the clip's start and must rise within a flight, as glTF
// samplers require; the rotation holds pitch, yaw and roll in degrees.
struct Key {
    float time;
    glm::vec3 position;
    glm::vec3 rotation;
};

// The clip name is used for the animation in the GLB, for the controller's clip and, after
// "Controllers_", for the controller's address. It must also equal a holder's id, which is a
// prefix and an index such as "giftcam_2".
struct Flight {
    std::string clip;
    std::vector<Key> keys;
};

// Every flight of both cameras, as the clips of one model that moves the node `Lens`.
std::string FlightsModel(const std::vector<Flight>& flights) {
    GlbDocument document;
    // The model has no mesh, just this one node, so both channels of every clip point to node
    // index 0.
    document.nodes = {{.name = Lens}};
    for (const auto& flight : flights) {
        GlbDocument::Animation animation{.name = flight.clip};
        GlbDocument::Channel move{.node = 0, .rotation = false};
        GlbDocument::Channel turn{.node = 0, .rotation = true};
        // Written in the file's right-handed axes, which the engine mirrors on x when it reads them.
        for (const auto& key : flight.keys) {
            move.times.push_back(key.time);
            // Mirroring x negates the position's x here, while a rotation keeps its x and w and
            // negates y and z. A yaw of 45 degrees, about (0, 0.38, 0, 0.92), is written as (0,
            // -0.38, 0, 0.92). Both lines must change together, or the lens would travel one way
            // and look the other. A translation has three parts, so the fourth number is a filler.
            move.values.emplace_back(-key.position.x, key.position.y, key.position.z, 0);
            turn.times.push_back(key.time);
            const auto q = Rotation(key.rotation);
            turn.values.emplace_back(q.x, -q.y, -q.z, q.w);
        }
        animation.channels = {move, turn};
        document.animations.push_back(std::move(animation));
    }
    return document.Write();
}

// The clip must be one that FlightsModel wrote; Generate takes both names from the same flight.
// Looping is off so that the flight does not start over from its first key.
Json FlightController(const std::string& clip) {
    return {{"model", FlightModel}, {"states", {{{"name", "fly"}, {"clip", clip}, {"loop", false}}}}};
}

// A camera whose animator moves its lens; the flights' holders are inactive objects whose
// animators only keep the controllers.
Json CameraRig(const std::string& name, const Key& start, float fieldOfView, glm::vec3 clear) {
    return {{"name", name},
            {"components", {{{"type", "Animator"}}}},
            {"children",
             {{{"name", Lens},
               {"position", Vec(start.position)},
               {"rotation", Vec(start.rotation)},
               {"components",
                {{{"type", "Camera"}, {"fieldOfView", fieldOfView}, {"depth", 4}, {"clearColor", Vec(clear)}}}}}}}};
}

// Gives two results: the holder objects, and in `refs` a reference to each, in index order, so
// that entry i of a scene's camera controllers stands for flight i. `count` must not exceed the
// number of flights with that prefix, or a holder would name a controller that Generate does not
// write.
Json Holders(const std::string& prefix, int count, Json& refs) {
    Json holders = Json::array();
    for (int index = 0; index < count; ++index) {
        const auto id = fmt::format("{}{}", prefix, index);
        holders.push_back({{"name", id},
                           {"id", id},
                           {"active", false},
                           {"components", {{{"type", "Animator"}, {"controller", "Controllers_" + id}}}}});
        // The double braces make the object {"ref": id}; a single pair would append the array
        // ["ref", id] instead.
        refs.push_back({{"ref", id}});
    }
    return holders;
}

// --- The gift room, around (-16.4, 3.5, 0) of its own space, where the scenes place the sender.

const std::vector<Flight>& GiftFlights() {
    // The screen is tall and narrow: each flight ends where its gift's props and both avatars fit.
    static const std::vector<Flight> flights = {
        {"giftcam_0", {{0, {-16.3f, 5.3f, -6.4f}, {12, 0, 0}}, {2.4f, {-16.2f, 5.0f, -5.4f}, {7, 0, 0}}}},
        {"giftcam_1",
         {{0, {-19.8f, 5.2f, -3.6f}, {12, 45, 0}},
          {1.2f, {-18.2f, 5, -4.6f}, {11, 22, 0}},
          {2.4f, {-16.2f, 5.0f, -5.4f}, {7, 0, 0}}}},
        {"giftcam_2",
         {{0, {-13.2f, 5.4f, -3.8f}, {15, -45, 0}},
          {1.2f, {-14.8f, 5.1f, -4.8f}, {12, -20, 0}},
          {2.4f, {-16.2f, 5.0f, -5.5f}, {7, 0, 0}}}},
        // The throne stands left of the pair.
        {"giftcam_3",
         {{0, {-20.6f, 5.6f, -5.2f}, {14, 35, 0}},
          {1.2f, {-18.8f, 5.4f, -7}, {12, 12, 0}},
          {2.4f, {-17.3f, 5.3f, -7.8f}, {7, 0, 0}}}},
        // The cake's table stands in front of the pair.
        {"giftcam_4",
         {{0, {-13, 6.2f, -6}, {24, -30, 0}},
          {1.2f, {-14.8f, 5.6f, -7.6f}, {16, -10, 0}},
          {2.4f, {-16, 5.3f, -8.2f}, {7, 0, 0}}}},
    };
    // The static table outlives every caller, so returning a reference is sound. Its first flight
    // also sets the gift camera's resting pose, so it needs at least one key.
    return flights;
}

// Builds one decoration group from nine fixed spots: nine turned cubes for stars, or 27 pieces for
// hearts, three to a heart. The spots are in room coordinates, so the groups above these pieces
// stay at zero.
Json Hearts(const std::string& name, bool active, glm::vec3 colour, bool stars) {
    Json children = Json::array();
    // Behind and around the pair, inside every flight's last frame.
    const std::array<glm::vec3, 9> spots = {{{-17.6f, 5.5f, 1.8f},
                                             {-17.0f, 6.2f, 2.2f},
                                             {-16.3f, 5.9f, 2.0f},
                                             {-15.6f, 6.3f, 2.2f},
                                             {-15.0f, 5.6f, 1.8f},
                                             {-17.8f, 4.6f, 1.4f},
                                             {-14.8f, 4.7f, 1.4f},
                                             {-16.7f, 5.2f, 1.5f},
                                             {-15.9f, 5.3f, 1.5f}}};
    for (std::size_t index = 0; index < spots.size(); ++index) {
        // Sizes cycle through 0.22, 0.28 and 0.34, so neighbours differ without any randomness.
        const float size = 0.22f + 0.06f * static_cast<float>(index % 3);
        const auto at = spots[index];
        if (stars) {
            children.push_back(
                Piece(fmt::format("star_{}", index), "cube", at, glm::vec3(size), colour, {0, 0, 45}, 0.9f));
        } else {
            // Two lobes and a point: a heart.
            children.push_back(Piece(fmt::format("heart_{}_l", index), "sphere", at + glm::vec3(-size * 0.35f, 0, 0),
                                     glm::vec3(size * 0.75f), colour, {}, 1.2f));
            children.push_back(Piece(fmt::format("heart_{}_r", index), "sphere", at + glm::vec3(size * 0.35f, 0, 0),
                                     glm::vec3(size * 0.75f), colour, {}, 1.2f));
            // The cube turned by 45 degrees stands on a corner and forms the tip. For size 0.28 it
            // is about 0.17 wide and sits 0.084 below the spot, between lobes of 0.21 placed 0.098
            // to either side.
            children.push_back(Piece(fmt::format("heart_{}_p", index), "cube", at + glm::vec3(0, -size * 0.3f, 0),
                                     glm::vec3(size * 0.62f), colour, {0, 0, 45}, 1.2f));
        }
    }
    return Group(name, children, glm::vec3(0), active);
}

Json GiftRoom() {
    // The floor's middle under the pair, at the same height of 3.5 as the two avatar slots. The
    // room's shell, bulbs and lights are offsets from it, but the slots, hearts and camera flights
    // are absolute, so changing this value alone would pull the room away from them.
    const glm::vec3 centre{-16.4f, 3.5f, 0};
    Json children = Json::array();
    // Deep enough to reach under the farthest camera.
    children.push_back(Piece("floor", "plane", centre + glm::vec3(0, 0, -3), {0.9f, 1, 1.3f}, {0.42f, 0.25f, 0.22f}));
    children.push_back(
        Piece("rug", "cylinder", centre + glm::vec3(0, 0.01f, 0), {3.4f, 0.005f, 2.4f}, {1, 0.56f, 0.67f}));
    children.push_back(Piece("wall", "quad", centre + glm::vec3(0, 3, 3), {9, 6, 1}, {0.55f, 0.32f, 0.45f}));
    children.push_back(
        Piece("wall_left", "quad", centre + glm::vec3(-4.5f, 3, 0), {7, 6, 1}, {0.48f, 0.27f, 0.4f}, {0, -90, 0}));
    children.push_back(
        Piece("wall_right", "quad", centre + glm::vec3(4.5f, 3, 0), {7, 6, 1}, {0.48f, 0.27f, 0.4f}, {0, 90, 0}));
    // The window sits 0.02 in front of the wall at z +3 and its bar another 0.02 nearer, because
    // surfaces in one plane would flicker through each other.
    const glm::vec3 window = centre + glm::vec3(0.2f, 2.3f, 2.98f);
    children.push_back(Piece("window", "quad", window, {2.2f, 1.4f, 1}, {1, 0.78f, 0.5f}, {}, 0.9f));
    children.push_back(
        Piece("window_bar", "quad", window - glm::vec3(0, 0, 0.02f), {0.06f, 1.4f, 1}, {0.4f, 0.22f, 0.3f}));
    // The window is 1.4 high, so its lower edge is 0.7 below the centre; another 0.04, half the
    // sill's thickness, puts the sill's top exactly on that edge.
    children.push_back(
        Piece("window_sill", "cube", window - glm::vec3(0, 0.74f, 0.06f), {2.4f, 0.08f, 0.12f}, {0.95f, 0.86f, 0.8f}));
    // String lights across the wall above the pair's heads.
    for (int bulb = 0; bulb < 13; ++bulb) {
        // Thirteen bulbs 0.38 apart run from -2.2 to 2.36 beside the centre.
        const float x = -2.2f + 0.38f * static_cast<float>(bulb);
        const glm::vec3 colour = bulb % 3 == 0   ? glm::vec3(1, 0.82f, 0.4f)
                                 : bulb % 3 == 1 ? glm::vec3(1, 0.45f, 0.55f)
                                                 : glm::vec3(0.6f, 0.8f, 1);
        // The sine of the bulb's number, in radians, gives an uneven sag that is the same in each
        // run: bulb 0 hangs at 3.45 and bulb 2 at about 3.30.
        children.push_back(
            Piece(fmt::format("bulb_{}", bulb), "sphere",
                  centre + glm::vec3(x, 3.45f - 0.16f * std::abs(std::sin(static_cast<float>(bulb))), 2.9f),
                  glm::vec3(0.1f), colour, {}, 1.3f));
    }
    children.push_back({{"name", "warm"},
                        {"position", Vec(centre + glm::vec3(0, 3.6f, -1.5f))},
                        {"components",
                         {{{"type", "Light"},
                           {"light", "point"},
                           {"color", Vec({1, 0.8f, 0.66f})},
                           {"intensity", 2.2},
                           {"range", 10}}}}});
    children.push_back({{"name", "rose"},
                        {"position", Vec(centre + glm::vec3(-3, 2.5f, 1))},
                        {"components",
                         {{{"type", "Light"},
                           {"light", "point"},
                           {"color", Vec({1, 0.45f, 0.6f})},
                           {"intensity", 1.4},
                           {"range", 7}}}}});
    // Both decorations occupy the same spots, so just one of the two groups starts active.
    children.push_back(Group("Default", {Hearts("Effect_Default", true, {1, 0.36f, 0.5f}, false),
                                         Hearts("Effect_Xxxy", false, {1, 0.85f, 0.35f}, true)}));
    // The receiver faces the camera; the sender comes from her right (or, turned, her left).
    children.push_back(Slot("Gift_Receive", {-16.5f, 3.5f, 0.1f}, 180, 3));
    children.push_back(Slot("Gift_Send", {-15.7f, 3.5f, 0}, -90, 3));
    children.push_back(CameraRig("fullScreenCamera", GiftFlights()[0].keys.front(), 48, {0.2f, 0.1f, 0.14f}));
    // Holders fills `refs` while the group is built, so this has to run before the component below
    // copies the list. Starting from an array keeps it a list even if the count were zero.
    Json refs = Json::array();
    children.push_back(Group("cameras", Holders("giftcam_", EffectSceneGenerator::GiftFlightCount, refs)));
    return {{"name", "Prefabs_giftRoom"},
            {"components", {{{"type", "GiftCameraAnim"}, {"cameraControllers", refs}}}},
            {"children", children}};
}

// Furniture is placed turned by -90 degrees about x, so its pieces stand inside a child that
// turns them back.
Json Furniture(const std::string& address, Json pieces) {
    // The root has no rotation of its own, since placing sets that; the 90 degrees sit on the
    // child, where they cancel the -90. The pieces can then be written upright, with y as height.
    return {{"name", address},
            {"children", {{{"name", "model"}, {"rotation", Vec({90, 0, 0})}, {"children", pieces}}}}};
}

Json Throne() {
    const glm::vec3 gold{1, 0.76f, 0.2f};
    const glm::vec3 velvet{0.6f, 0.2f, 0.75f};
    // The back stands at x -0.36 and the arms at z -0.38 and 0.38, so the seat faces +x.
    return Furniture("Prefabs_yizi_02", {Piece("seat", "cube", {0, 0.45f, 0}, {0.8f, 0.16f, 0.7f}, velvet),
                                         Piece("back", "cube", {-0.36f, 1.1f, 0}, {0.12f, 1.3f, 0.8f}, velvet),
                                         Piece("crest", "sphere", {-0.36f, 1.85f, 0}, glm::vec3(0.28f), gold, {}, 0.6f),
                                         Piece("arm_l", "cube", {0, 0.7f, -0.38f}, {0.8f, 0.1f, 0.1f}, gold),
                                         Piece("arm_r", "cube", {0, 0.7f, 0.38f}, {0.8f, 0.1f, 0.1f}, gold),
                                         Piece("legs", "cube", {0, 0.18f, 0}, {0.7f, 0.36f, 0.6f}, gold)});
}

// A low table for the cake. The stage camera sets it down in front of the pair, nearer the
// camera than they stand, so its pieces sit towards them and keep below their waists.
Json CakeTable() {
    // Each piece adds this offset itself, including those inside the "cake" group, which stays at
    // zero. To move the table, change this value and not the group's position, or the cake would
    // leave the top.
    const glm::vec3 at{-0.44f, 0, 1.5f};
    return Furniture(
        "Prefabs_zhuozi_01",
        {Piece("top", "cylinder", at + glm::vec3(0, 0.5f, 0), {0.7f, 0.04f, 0.7f}, {1, 0.95f, 0.9f}),
         Piece("cloth", "cylinder", at + glm::vec3(0, 0.47f, 0), {0.74f, 0.03f, 0.74f}, {1, 0.56f, 0.67f}),
         Piece("leg", "cylinder", at + glm::vec3(0, 0.25f, 0), {0.08f, 0.25f, 0.08f}, {0.5f, 0.32f, 0.22f}),
         Group(
             "cake",
             {Piece("layer_1", "cylinder", at + glm::vec3(0, 0.6f, 0), {0.36f, 0.08f, 0.36f}, {1, 0.56f, 0.67f}),
              Piece("layer_2", "cylinder", at + glm::vec3(0, 0.73f, 0), {0.24f, 0.06f, 0.24f}, {1, 0.96f, 0.9f}),
              Piece("candle", "cylinder", at + glm::vec3(0, 0.84f, 0), {0.025f, 0.06f, 0.025f}, {0.74f, 0.88f, 1}),
              Piece("flame", "sphere", at + glm::vec3(0, 0.93f, 0), glm::vec3(0.045f), {1, 0.72f, 0.2f}, {}, 1.5f)})});
}

// --- The entrance object.

// A key of a car flight, turned to the car and the avatar beside it.
Key Towards(float time, glm::vec3 position) {
    // Lies between the car's centre at the origin and the driver's slot at x 1.6, to keep both in
    // the picture. If that slot moves, this point should move with it.
    constexpr glm::vec3 target{0.8f, 1, -0.6f};
    const auto to = target - position;
    // Yaw is measured from +z towards +x, and pitch is positive when looking down, hence the
    // negated y. From {5, 2.8, -9} the way to the target is {-4.2, -1.8, 8.4}, which gives a yaw
    // of about -26.6 and a pitch of about 10.9.
    const float yaw = glm::degrees(std::atan2(to.x, to.z));
    const float pitch = glm::degrees(std::atan2(-to.y, std::hypot(to.x, to.z)));
    return {time, position, {pitch, yaw, 0}};
}

// Positions are relative to the entrance's root, so they leave out its shift of -30 on z. All five
// flights last 4.5 seconds and end within a small area in front of the car's nose, on the avatar's
// side.
const std::vector<Flight>& CarFlights() {
    static const std::vector<Flight> flights = {
        {"carcam_0", {Towards(0, {5, 2.8f, -9}), Towards(4.5f, {4, 2.2f, -6.8f})}},
        {"carcam_1",
         {Towards(0, {-6, 2.4f, -3.5f}), Towards(2.2f, {-1.6f, 2.2f, -7.4f}), Towards(4.5f, {4, 2.2f, -6.8f})}},
        {"carcam_2", {Towards(0, {0.5f, 8, -6}), Towards(2.5f, {2.4f, 3.8f, -7}), Towards(4.5f, {4, 2.2f, -6.8f})}},
        {"carcam_3", {Towards(0, {0.5f, 0.6f, -10}), Towards(4.5f, {3.6f, 2, -7})}},
        {"carcam_4",
         {Towards(0, {8, 2.4f, -1}), Towards(2.2f, {6.4f, 2.2f, -4.6f}), Towards(4.5f, {4.2f, 2.2f, -6.6f})}},
    };
    return flights;
}

// What differs between the cars; widths and heights are fixed in Car. The length runs along z, and
// the parts' z positions are fractions of it, so a longer car keeps its proportions.
struct CarLook {
    glm::vec3 paint;
    glm::vec3 trim;
    bool open;  // a convertible: no cabin
    float length;
};

// The car's nose points to -z, towards the car camera's flights.
Json Car(int index, const CarLook& look) {
    const float l = look.length;
    Json parts = Json::array();
    parts.push_back(Piece("body", "cube", {0, 0.5f, 0}, {1.8f, 0.55f, l}, look.paint));
    parts.push_back(Piece("hood", "cube", {0, 0.72f, -l * 0.3f}, {1.7f, 0.2f, l * 0.35f}, look.paint));
    if (!look.open) {
        parts.push_back(Piece("cabin", "cube", {0, 1.05f, l * 0.08f}, {1.55f, 0.55f, l * 0.45f}, {0.2f, 0.26f, 0.36f}));
        parts.push_back(Piece("roof", "cube", {0, 1.35f, l * 0.08f}, {1.6f, 0.08f, l * 0.47f}, look.paint));
    } else {
        parts.push_back(
            Piece("screen", "cube", {0, 1.0f, -l * 0.12f}, {1.5f, 0.36f, 0.05f}, {0.6f, 0.8f, 0.95f}, {20, 0, 0}));
        parts.push_back(Piece("seats", "cube", {0, 0.85f, l * 0.12f}, {1.5f, 0.3f, l * 0.3f}, look.trim));
    }
    // Slightly wider and longer than the body (1.84 against 1.8, and 1% on the length), so it
    // shows as a band around it and does not share the body's faces.
    parts.push_back(Piece("stripe", "cube", {0, 0.62f, 0}, {1.84f, 0.08f, l * 1.01f}, look.trim));
    parts.push_back(Piece("grille", "cube", {0, 0.5f, -l * 0.505f}, {1.1f, 0.22f, 0.04f}, look.trim));
    parts.push_back(Piece("bumper", "cube", {0, 0.26f, -l * 0.51f}, {1.8f, 0.1f, 0.08f}, {0.75f, 0.76f, 0.8f}));
    for (int wheel = 0; wheel < 4; ++wheel) {
        // Odd and even pick the side, the first two and last two pick the axle: wheel 0 is at x
        // -0.92 in front, wheel 3 at x 0.92 behind. The turn of 90 degrees about z lays the
        // upright cylinder on its side, with its axis across the car.
        const float x = wheel % 2 == 0 ? -0.92f : 0.92f;
        const float z = wheel < 2 ? -l * 0.32f : l * 0.32f;
        parts.push_back(Piece(fmt::format("wheel_{}", wheel), "cylinder", {x, 0.34f, z}, {0.62f, 0.12f, 0.62f},
                              {0.12f, 0.12f, 0.14f}, {0, 0, 90}));
        parts.push_back(Piece(fmt::format("hub_{}", wheel), "cylinder", {x * 1.08f, 0.34f, z}, {0.3f, 0.02f, 0.3f},
                              look.trim, {0, 0, 90}));
    }
    for (int lamp = 0; lamp < 2; ++lamp) {
        const float x = lamp == 0 ? -0.6f : 0.6f;
        parts.push_back(Piece(fmt::format("lamp_{}", lamp), "sphere", {x, 0.62f, -l * 0.5f}, glm::vec3(0.2f),
                              {1, 0.93f, 0.7f}, {}, 1.4f));
        parts.push_back(Piece(fmt::format("tail_{}", lamp), "cube", {x * 1.2f, 0.62f, l * 0.5f}, {0.3f, 0.1f, 0.04f},
                              {1, 0.15f, 0.12f}, {}, 1.2f));
    }
    // The entering avatar steps out beside the car, turned to the camera.
    Json slot = Slot("driver", {1.6f, 0, -1}, 200, EffectSceneGenerator::CarSlotType);
    parts.push_back(slot);
    // Shares x and z with the driver's slot so that the text floats above the avatar; move them
    // together. The yaw of -25 is close to that of the cameras' last keys, about -27 for the first
    // three flights, so the text faces the viewer.
    parts.push_back({{"name", "name"},
                     {"position", Vec({1.6f, 2.15f, -1})},
                     {"rotation", Vec({0, -25, 0})},
                     {"components", {{{"type", "WorldText"}, {"size", 20}, {"color", Vec({1, 1, 1})}}}}});
    // The id is what the entrance's list of cars refers to. All cars stand on the same spot, so
    // they start inactive.
    return {{"name", fmt::format("car_{}", index)},
            {"id", fmt::format("car{}", index)},
            {"active", false},
            {"children", parts}};
}

// The figure's front is +z, where the buttons and badge sit. A yaw of 150 turns that front to
// about (0.5, -0.87) in x and z, towards the side where the flights end.
Json DoorMan() {
    const glm::vec3 uniform{0.16f, 0.18f, 0.32f};
    const glm::vec3 skin{0.98f, 0.8f, 0.68f};
    return {{"name", "doorman"},
            {"id", "doorman"},
            {"active", false},
            {"position", Vec({-1.7f, 0, 1.2f})},
            {"rotation", Vec({0, 150, 0})},
            {"children",
             {Piece("legs", "cylinder", {0, 0.45f, 0}, {0.34f, 0.45f, 0.26f}, {0.1f, 0.1f, 0.14f}),
              Piece("coat", "cylinder", {0, 1.1f, 0}, {0.44f, 0.34f, 0.32f}, uniform),
              Piece("buttons", "cube", {0, 1.1f, 0.16f}, {0.05f, 0.5f, 0.02f}, {1, 0.78f, 0.25f}),
              Piece("head", "sphere", {0, 1.6f, 0}, glm::vec3(0.3f), skin),
              Piece("cap", "cylinder", {0, 1.78f, 0}, {0.3f, 0.07f, 0.3f}, uniform),
              Piece("badge", "sphere", {0, 1.8f, 0.15f}, glm::vec3(0.06f), {1, 0.78f, 0.25f}, {}, 0.8f),
              Piece("arm", "cylinder", {0.3f, 1.05f, 0.12f}, {0.12f, 0.32f, 0.12f}, uniform, {-50, 0, 0})}}};
}

Json Entrance() {
    // The position in this table is the car's index, and so its id and its place in the "cars"
    // list; reordering rows changes which car an index shows. Raising CarCount without adding a
    // row still compiles, but gives a car of zero length.
    const std::array<CarLook, EffectSceneGenerator::CarCount> looks = {{
        {{0.95f, 0.33f, 0.26f}, {1, 0.85f, 0.4f}, false, 3.6f},   // 0: privilege 1
        {{0.3f, 0.6f, 0.95f}, {0.9f, 0.9f, 0.95f}, false, 3.6f},  // 1
        {{0.4f, 0.8f, 0.5f}, {1, 1, 1}, false, 3.6f},             // 2
        {{0.98f, 0.8f, 0.3f}, {0.3f, 0.2f, 0.2f}, false, 3.6f},   // 3
        {{0.62f, 0.3f, 0.85f}, {1, 0.82f, 0.35f}, true, 3.9f},    // 4: privilege 2
        {{0.12f, 0.12f, 0.16f}, {1, 0.76f, 0.25f}, false, 4.6f},  // 5: privilege 3, a limousine
        {{1, 0.5f, 0.68f}, {1, 1, 1}, true, 4.0f},                // 6: privilege 4, women
        {{0.2f, 0.3f, 0.6f}, {0.85f, 0.88f, 0.95f}, true, 4.0f},  // 7: privilege 4, men
    }};
    Json children = Json::array();
    // Written out by hand because Piece sets neither an id nor the static flag, and the light map
    // component below refers to the floor by its id.
    children.push_back(
        {{"name", "floor"},
         {"id", "floor"},
         {"static", true},
         {"components", {{{"type", "Primitive"}, {"shape", "plane"}, {"color", Vec({0.22f, 0.12f, 0.16f})}}}}});
    children.push_back(Piece("carpet", "cube", {1.4f, 0.01f, -2.5f}, {1.4f, 0.02f, 8}, {0.85f, 0.16f, 0.2f}));
    children.push_back(Piece("turntable", "cylinder", {0, 0.02f, 0}, {3.2f, 0.03f, 3.2f}, {0.35f, 0.22f, 0.28f}));
    children.push_back(Piece("ring", "cylinder", {0, 0.04f, 0}, {3.4f, 0.01f, 3.4f}, {1, 0.7f, 0.4f}, {}, 0.5f));
    for (int post = 0; post < 6; ++post) {
        // Six posts 1.6 apart, from z -5.5 to 2.5, line the side beyond the avatar.
        const float z = -5.5f + 1.6f * static_cast<float>(post);
        children.push_back(
            Piece(fmt::format("post_{}", post), "cylinder", {2.4f, 0.45f, z}, {0.1f, 0.45f, 0.1f}, {1, 0.78f, 0.3f}));
        children.push_back(Piece(fmt::format("post_light_{}", post), "sphere", {2.4f, 0.98f, z}, glm::vec3(0.14f),
                                 {1, 0.85f, 0.5f}, {}, 1.4f));
    }
    children.push_back(Piece("backdrop", "quad", {0, 4, 6}, {22, 9, 1}, {0.3f, 0.14f, 0.24f}));
    for (int beam = 0; beam < 5; ++beam) {
        const float x = -6 + 3 * static_cast<float>(beam);
        const glm::vec3 colour = beam % 2 == 0 ? glm::vec3(1, 0.5f, 0.4f) : glm::vec3(0.7f, 0.5f, 1);
        // The tilt fans out from the middle beam: -16, -8, 0, 8 and 16 degrees. The beams hang 0.1
        // in front of the backdrop so that they are not in its plane.
        children.push_back(Piece(fmt::format("beam_{}", beam), "quad", {x, 4, 5.9f}, {0.5f, 9, 1}, colour,
                                 {0, 0, 8.0f * (beam - 2)}, 0.5f));
    }
    children.push_back({{"name", "key"},
                        {"position", Vec({3, 4, 3})},
                        {"components",
                         {{{"type", "Light"},
                           {"light", "point"},
                           {"color", Vec({1, 0.85f, 0.7f})},
                           {"intensity", 2.4},
                           {"range", 12}}}}});
    children.push_back({{"name", "fill"},
                        {"position", Vec({-4, 3, 1})},
                        {"components",
                         {{{"type", "Light"},
                           {"light", "point"},
                           {"color", Vec({0.7f, 0.5f, 1})},
                           {"intensity", 1.4},
                           {"range", 10}}}}});
    Json cars = Json::array();
    for (int index = 0; index < EffectSceneGenerator::CarCount; ++index) {
        children.push_back(Car(index, looks[static_cast<std::size_t>(index)]));
        cars.push_back({{"ref", fmt::format("car{}", index)}});
    }
    children.push_back(DoorMan());
    Json rig = CameraRig("carCamera", CarFlights()[0].keys.front(), 50, {0.16f, 0.08f, 0.12f});
    // CameraRig gives no id, so it is added here for the "carCamera" reference below. It must be
    // set before the push, which stores a copy.
    rig["id"] = "camera";
    children.push_back(rig);
    Json refs = Json::array();
    children.push_back(Group("flights", Holders("carcam_", EffectSceneGenerator::CarFlightCount, refs)));
    return {{"name", "Prefabs_RC"},
            {"static", true},
            {"position", Vec({0, 0, -30})},
            {"components",
             {{{"type", "SceneLightMapData"},
               {"startIndex", 0},
               {"subExrLightMaps", {"Lightmap_rc_0"}},
               {"renderers", {{{"ref", "floor"}}}},
               {"lightmapIndices", {0}},
               {"lightmapScaleOffsets", {{0.5, 0.5, 0, 0}}}},
              {{"type", "Car3D"},
               {"cars", cars},
               {"openDoorMan", {{"ref", "doorman"}}},
               {"carCamera", {{"ref", "camera"}}},
               {"cameraControllers", refs}}}},
            {"children", children}};
}

// The entering avatar waves beside the car; the clip's end closes the entrance.
Json CarAvatarController(const std::string& sex) {
    // The default state has to name an entry of the list below. The event sits at normalized time
    // 1.0, the clip's very end, and looping is off so that the end comes once.
    return {{"model", "Models_" + sex},
            {"defaultState", "car_enter"},
            {"states",
             {{{"name", "car_enter"},
               {"clip", "car_enter"},
               {"loop", false},
               {"events", {{{"name", "EnterAnimEnd"}, {"normalizedTime", 1.0}}}}}}}};
}

// The entrance video: three seconds of a golden burst opening on a warm dark ground, with
// rays turning and sparks flying out, for the main screen to write the name over.
std::string WelcomeVideo() {
    constexpr int Width = 360, Height = 640, Rate = 15, Frames = 45;
    constexpr float Pi = 3.14159265f;
    // The callback computes each frame from its index alone and carries nothing over from the
    // frame before.
    return VideoWriter::Encode(Width, Height, Rate, Frames, [](int index, std::uint8_t* rgb) {
        const float t = static_cast<float>(index) / Frames;
        // An ease-out that is complete at t = 0.4, frame 18. At frame 9, t is 0.2, the inner term
        // is 0.5 and `open` is already 1 - 0.125 = 0.875.
        const float open = 1 - std::pow(1 - std::min(t * 2.5f, 1.0f), 3.0f);
        for (int y = 0; y < Height; ++y) {
            for (int x = 0; x < Width; ++x) {
                const float u = (static_cast<float>(x) - Width * 0.5f) / Width;
                // Dividing by the width on both axes keeps circles round in the tall picture. The
                // burst's centre is 42% down the frame, a little above the middle.
                const float v = (static_cast<float>(y) - Height * 0.42f) / Width;
                const float r = std::sqrt(u * u + v * v);
                const float angle = std::atan2(v, u);
                glm::vec3 colour =
                    glm::mix(glm::vec3(0.3f, 0.08f, 0.18f), glm::vec3(0.1f, 0.03f, 0.08f), std::min(r * 1.6f, 1.0f));
                // Twelve rays, narrowed by the sixth power. The factor must be a whole number, or
                // a seam would show where the angle jumps from pi to -pi. Over the clip the phase
                // grows by about 4 pi, which turns the rays by about 60 degrees.
                const float rays = std::pow(0.5f + 0.5f * std::cos(angle * 12 + t * 4 * Pi), 6.0f);
                colour += rays * open * std::exp(-r * 2.2f) * glm::vec3(0.9f, 0.55f, 0.25f);
                // A soft ring whose radius grows to 0.42 of the width; its brightness falls to 1/e
                // about 13 pixels from that radius.
                const float ring = std::exp(-std::pow((r - open * 0.42f) * 28, 2.0f));
                colour += ring * (1 - t * 0.6f) * glm::vec3(1, 0.8f, 0.45f);
                // The lower bound of 0.05 keeps the divisor above zero in frame 0, where `open` is
                // 0.
                colour += std::exp(-r * r * 60 / std::max(open, 0.05f)) * glm::vec3(1, 0.85f, 0.6f);
                // Sparks on twelve spokes, flying out as the burst opens.
                const float spoke = std::round(angle / (2 * Pi) * 12) / 12 * 2 * Pi;
                // Rounding has picked the nearest spoke, so each pixel tests one spark and not
                // twelve. Spokes are 30 degrees apart, so the sine runs through 0, 1, 0, -1 and
                // the sparks end at 0.55, 0.60, 0.55 and 0.50 of the width.
                const float along = open * 0.55f + 0.05f * std::sin(spoke * 3);
                const float du = u - std::cos(spoke) * along;
                const float dv = v - std::sin(spoke) * along;
                colour += std::exp(-(du * du + dv * dv) * 9000) * glm::vec3(1, 0.95f, 0.8f);
                auto* pixel = rgb + (static_cast<std::size_t>(y) * Width + x) * 3;
                for (int part = 0; part < 3; ++part) {
                    // The added lights can pass 1, and converting a float beyond the byte's range
                    // is undefined, so the clamp must come before the cast.
                    pixel[part] = static_cast<std::uint8_t>(std::clamp(colour[part], 0.0f, 1.0f) * 255);
                }
            }
        }
    });
}

GeneratedEntry Entry(std::string address, std::vector<std::string> tags, std::string extension, std::string bytes) {
    return {.package = "DefaultPackage",
            .address = std::move(address),
            .tags = std::move(tags),
            .extension = std::move(extension),
            .bytes = std::move(bytes)};
}

}  // namespace

std::vector<GeneratedEntry> EffectSceneGenerator::Generate() {
    std::vector<GeneratedEntry> entries;
    const std::vector<std::string> bundles = {"AssetsBundles"};
    // `auto` makes a copy here, so appending the car flights leaves the shared gift table as it
    // was.
    auto flights = GiftFlights();
    flights.insert(flights.end(), CarFlights().begin(), CarFlights().end());
    entries.push_back(Entry(FlightModel, bundles, ".glb", FlightsModel(flights)));
    for (const auto& flight : flights) {
        entries.push_back(Entry("Controllers_" + flight.clip, bundles, ".json", FlightController(flight.clip).dump(1)));
    }
    entries.push_back(Entry("Prefabs_giftRoom", bundles, ".json", GiftRoom().dump(1)));
    entries.push_back(Entry("Prefabs_yizi_02", bundles, ".json", Throne().dump(1)));
    entries.push_back(Entry("Prefabs_zhuozi_01", bundles, ".json", CakeTable().dump(1)));
    entries.push_back(Entry("Prefabs_RC", bundles, ".json", Entrance().dump(1)));
    for (const char* sex : {"male", "female"}) {
        entries.push_back(
            Entry(fmt::format("Controllers_{}_car", sex), bundles, ".json", CarAvatarController(sex).dump(1)));
    }
    auto video = Entry("welcome", {}, ".mp4", WelcomeVideo());
    // Entry always fills in the default package, so the video's own package is set afterwards,
    // before the entry is moved into the list.
    video.package = EntranceVideoPackage;
    entries.push_back(std::move(video));
    return entries;
}

}  // namespace Ulvane::Packer
