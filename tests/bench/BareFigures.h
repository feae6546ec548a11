/*
 * Measures the cost of drawing skinned figures and builds the scene to measure. Stage fills an
 * engine with camera, lights, floor and figures, which all share the one model that Figure makes
 * in memory, so no asset file is needed. TimeFrames then runs a caller's frame function, taking
 * wall time for each frame and CPU time over the whole run, and returns the times sorted for the
 * percentiles. Stage does not draw: the caller has to drive the engine in that frame function.
 */
#pragma once
// The figures' cost without a room: N skinned tubes of about 3,200 triangles each, swaying on
// a lit plane under a key light and two point lights, for bench_render3d and for bench_room's
// like-for-like ratio.
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ModelInstance.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <sys/resource.h>

namespace Ulvane::Bench {

// CPU time of every thread of the process (drawing threads included) or of this one, in ms:
// unlike frame times it hardly moves when other work shares the machine.
inline double CpuMilliseconds(int who = RUSAGE_SELF) {
    rusage usage{};
    // RUSAGE_THREAD counts the calling thread alone, so such a figure means something only when
    // both readings are taken on the same thread.
    getrusage(who, &usage);
    const auto ms = [](const timeval& value) { return value.tv_sec * 1000.0 + value.tv_usec / 1000.0; };
    // User and system time together, so work done in the kernel on the process's behalf is
    // counted.
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Frame times in ms and the CPU they took.
struct FrameTimes {
    // In the order of the frames until Sort runs; the three readers below index by rank and need
    // it sorted.
    std::vector<double> times;
    double cpuMs = 0;   // a frame, on all threads
    double mainMs = 0;  // a frame, on the drawing thread
    void Sort() { std::sort(times.begin(), times.end()); }
    // The upper middle for an even count: of four times it takes index 2, the third.
    double P50() const { return times.empty() ? 0 : times[times.size() / 2]; }
    // With 200 times this is index 198, the second slowest. With 100 or fewer it is the last
    // index, the same value as Worst.
    double P99() const { return times.empty() ? 0 : times[std::min(times.size() - 1, times.size() * 99 / 100)]; }
    double Worst() const { return times.empty() ? 0 : times.back(); }
};

// Times `frames` calls of `frame`, which must wait for the GPU itself.
template <typename Frame>
FrameTimes TimeFrames(int frames, Frame&& frame) {
    FrameTimes result;
    const double cpu = CpuMilliseconds();
    // Read on the calling thread, so TimeFrames has to be called from the thread that draws.
    const double main = CpuMilliseconds(RUSAGE_THREAD);
    for (int index = 0; index < frames; ++index) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        result.times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    // An average over the whole run, which includes the small cost of the timing itself. `frames`
    // must be at least 1, as both averages divide by it.
    result.cpuMs = (CpuMilliseconds() - cpu) / frames;
    result.mainMs = (CpuMilliseconds(RUSAGE_THREAD) - main) / frames;
    result.Sort();
    return result;
}

namespace BareFigures {

using namespace Platform;

// Each of the 40 bands between rings has 40 quads of two triangles: 40 * 40 * 2 = 3200.
inline constexpr int Bones = 16, Sides = 40, Rings = 40;

// A tube on a chain of bones that sways: a stand-in for a figure's cost.
inline std::shared_ptr<const Model> Figure() {
    auto model = std::make_shared<Model>();
    for (int bone = 0; bone < Bones; ++bone) {
        Model::Node node;
        node.name = "bone" + std::to_string(bone);
        // Bone 0 gets -1, which marks it as having no parent; each later bone hangs 0.1 above the
        // one before.
        node.parent = bone - 1;
        node.translation = {0, bone == 0 ? 0.0f : 0.1f, 0};
        if (bone + 1 < Bones) {
            node.children.push_back(bone + 1);
        }
        model->nodes.push_back(node);
    }
    Model::Node body;
    body.name = "body";
    body.mesh = 0;
    body.skin = 0;
    model->nodes.push_back(body);
    // The body was pushed after the bones, so its index equals Bones. It is a root of its own,
    // beside the chain and not under it.
    model->roots = {0, Bones};
    std::string path;
    for (int bone = 0; bone < Bones; ++bone) {
        // `path` grows through the loop, so bone 2 gets "bone0/bone1/bone2". The clip's channels
        // find their bones by these strings.
        path += (bone == 0 ? "" : "/") + model->nodes[static_cast<std::size_t>(bone)].name;
        model->nodes[static_cast<std::size_t>(bone)].path = path;
    }
    MeshData data;
    // One ring more than there are bands, to close the top: 41 rings of 40 vertices make 1640.
    for (int ring = 0; ring <= Rings; ++ring) {
        const float height = 1.6f * static_cast<float>(ring) / Rings;
        const float radius = 0.18f + 0.06f * std::sin(static_cast<float>(ring) * 0.4f);
        // The top ring lies at 1.6, which divides to 16, one past the last bone; the clamp brings
        // it back to 15.
        const int bone = std::min(Bones - 1, static_cast<int>(height / 0.1f));
        for (int side = 0; side < Sides; ++side) {
            const float angle = glm::two_pi<float>() * static_cast<float>(side) / Sides;
            data.positions.emplace_back(radius * std::cos(angle), height, radius * std::sin(angle));
            // Every vertex leans on its bone and the next one up, with weights that sum to 1. On
            // the last bone both entries name bone 15.
            data.joints.emplace_back(bone, std::min(bone + 1, Bones - 1), 0, 0);
            data.weights.emplace_back(0.7f, 0.3f, 0, 0);
        }
    }
    for (int ring = 0; ring < Rings; ++ring) {
        for (int side = 0; side < Sides; ++side) {
            const auto a = static_cast<std::uint32_t>(ring * Sides + side);
            // The remainder joins the last side to the first, so no vertices are doubled at the
            // seam: after side 39 comes side 0.
            const auto b = static_cast<std::uint32_t>(ring * Sides + (side + 1) % Sides);
            // For ring 0 and side 0, `a` is 0 and `b` is 1, giving the triangles 0, 40, 1 and 1,
            // 40, 41. Both wind the same way round.
            data.indices.insert(data.indices.end(), {a, a + Sides, b, b, a + Sides, b + Sides});
        }
    }
    std::string error;
    Model::MeshPart part{.name = "body", .mesh = Mesh::Create(std::move(data), error)};
    part.materials.push_back(std::make_shared<const Material>(Material{.baseColor = {0.9f, 0.6f, 0.5f, 1}}));
    model->meshes.push_back(part);
    Model::Skin skin;
    for (int bone = 0; bone < Bones; ++bone) {
        skin.joints.push_back(bone);
        // Undoes the bone's rest position: bone 5 rests at height 0.5, so its matrix moves down by
        // 0.5. It has to change along with the 0.1 spacing of the nodes above.
        skin.inverseBindMatrices.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f * bone, 0)));
    }
    model->skins.push_back(skin);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Sway";
    clip->duration = 2;
    // Bone 0 gets no channel, so the foot of the tube stays still.
    for (int bone = 1; bone < Bones; ++bone) {
        AnimationClip::Channel channel;
        channel.target = model->nodes[static_cast<std::size_t>(bone)].path;
        channel.property = AnimationClip::Channel::Property::Rotation;
        for (int key = 0; key <= 4; ++key) {
            // The five keys turn by about 0, 0.08, 0, -0.08 and 0 radians at 0, 0.5, 1, 1.5 and 2
            // seconds, so the loop closes without a jump. The turns add up along the chain: at the
            // widest, the top bone leans by 15 * 0.08 = 1.2 radians.
            const auto turn = glm::angleAxis(0.08f * std::sin(static_cast<float>(key) * 1.57f), glm::vec3(0, 0, 1));
            channel.times.push_back(0.5f * static_cast<float>(key));
            channel.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
        }
        clip->channels.push_back(channel);
    }
    model->clips.push_back(clip);
    return model;
}

// The plain stage with `count` figures in an arc before the camera.
inline void Stage(Engine& engine, int count) {
    auto& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({0, 1.2f, -5});
    cameraObject.AddBehaviour<Camera>();
    auto& key = engine.CreateObject("Key");
    key.GetTransform().SetEulerAngles({40, 20, 0});
    key.AddBehaviour<Light>().intensity = 0.7f;
    for (const float x : {-2.0f, 2.0f}) {
        auto& spot = engine.CreateObject("Spot");
        spot.GetTransform().SetPosition({x, 2.5f, -1});
        auto& light = spot.AddBehaviour<Light>();
        light.type = Light::Type::Point;
        light.color = x < 0 ? Color{1, 0.4f, 0.6f, 1} : Color{0.4f, 0.6f, 1, 1};
        light.range = 6;
    }
    auto& floor = engine.CreateObject("Floor");
    floor.AddBehaviour<MeshRenderer>().SetMesh(Primitives::Plane());
    // Built once for all the figures, so a higher count adds instances and not meshes.
    const auto model = Figure();
    for (int index = 0; index < count; ++index) {
        auto& figure = engine.CreateObject("Figure");
        // Centres the row on the camera's axis: three figures get -0.22, 0 and 0.22, and a single
        // one gets 0.
        const float angle = (static_cast<float>(index) - (count - 1) / 2.0f) * 0.22f;
        figure.GetTransform().SetPosition({3.2f * std::sin(angle), 0, 3.2f * std::cos(angle) - 1.5f});
        figure.AddBehaviour<ModelInstance>().Build(model);
        figure.AddBehaviour<ClipPlayer>().Play(model->clips[0], true, 0.1 * index);
    }
}

}  // namespace BareFigures
}  // namespace Ulvane::Bench
