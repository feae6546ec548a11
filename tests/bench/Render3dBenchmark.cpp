// N animated skinned figures of about 3,200 triangles each on a lit stage, drawn at 720×1560
// in the headless GL context. Reports the median and 99th percentile frame times (engine frame
// with animation, all cameras, and the GPU finished), and the same with the screen read back.
// The third argument dresses the figures: 0 plain colour, 1 a base texture, 2 a base texture
// with emissive and occlusion textures as artists' models carry them.
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer3D.h"
#include "platform/render/Texture.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <sys/resource.h>

using namespace Ulvane::Platform;

namespace {

// CPU time of every thread of the process so far.
double ProcessCpuMilliseconds() {
    // Zero-initialised, so the sum below is 0 if the call fails to fill it.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds both become milliseconds: 1 s and 250000 µs give 1250.
    const auto ms = [](const timeval& value) { return value.tv_sec * 1000.0 + value.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The tube has Rings × Sides quads of two triangles: 40 × 40 × 2 = 3200. Its Rings + 1 circles of
// vertices make 41 × 40 = 1640 vertices.
constexpr int Bones = 16, Sides = 40, Rings = 40;

// A tube on a chain of bones that sways: a stand-in for a figure's cost.
// A 64×64 picture of stripes in `color` (0xAARRGGBB) and black.
std::shared_ptr<const Texture> Stripes(std::uint32_t color) {
    std::vector<std::uint32_t> pixels(64 * 64);
    for (std::size_t index = 0; index < pixels.size(); ++index) {
        // Dividing by 64 gives the row, and by 8 the band of eight rows: pixel 600 is in row 9,
        // band 1, so it is black. Colour never changes along a row.
        pixels[index] = (index / 64 / 8) % 2 == 0 ? color : 0xFF000000;
    }
    return std::make_shared<const Texture>(Image::FromPixels(64, 64, std::move(pixels)));
}

// Builds the whole model in code. Its parts refer to each other by index or path, so the node
// order, the skin's joints and the clip's targets have to change together. `textures` is 0, 1 or
// 2, and each step adds to the one before.
std::shared_ptr<const Model> Figure(int textures) {
    auto model = std::make_shared<Model>();
    for (int bone = 0; bone < Bones; ++bone) {
        Model::Node node;
        node.name = "bone" + std::to_string(bone);
        // Bone 0 gets parent -1 and is listed in the roots below; every other bone hangs from the
        // one before it, 0.1 higher.
        node.parent = bone - 1;
        node.translation = {0, bone == 0 ? 0.0f : 0.1f, 0};
        if (bone + 1 < Bones) {
            node.children.push_back(bone + 1);
        }
        model->nodes.push_back(node);
    }
    Model::Node body;
    body.name = "body";
    // These are indices into the model's meshes and skins, whose first entries are pushed further
    // down.
    body.mesh = 0;
    body.skin = 0;
    model->nodes.push_back(body);
    // The body was pushed after the bones, so its index is Bones. It is a second root beside the
    // chain, not a child of it.
    model->roots = {0, Bones};
    std::string path;
    for (int bone = 0; bone < Bones; ++bone) {
        // The path grows through the loop, so bone 2 gets "bone0/bone1/bone2". The clip's channels
        // copy these paths, so they must be filled in first.
        path += (bone == 0 ? "" : "/") + model->nodes[static_cast<std::size_t>(bone)].name;
        model->nodes[static_cast<std::size_t>(bone)].path = path;
    }
    MeshData data;
    for (int ring = 0; ring <= Rings; ++ring) {
        const float height = 1.6f * static_cast<float>(ring) / Rings;
        const float radius = 0.18f + 0.06f * std::sin(static_cast<float>(ring) * 0.4f);
        // Each bone covers 0.1 of height: ring 11 is at 0.44 and belongs to bone 4. The top ring,
        // at 1.6, would give 16 and is held to bone 15.
        const int bone = std::min(Bones - 1, static_cast<int>(height / 0.1f));
        for (int side = 0; side < Sides; ++side) {
            const float angle = glm::two_pi<float>() * static_cast<float>(side) / Sides;
            data.positions.emplace_back(radius * std::cos(angle), height, radius * std::sin(angle));
            if (textures > 0) {
                data.uvs.emplace_back(static_cast<float>(side) / Sides, static_cast<float>(ring) / Rings);
            }
            // The second influence is the next bone up, which softens the bend between them. At
            // the top both slots name bone 15, so the weights still add up to 1.
            data.joints.emplace_back(bone, std::min(bone + 1, Bones - 1), 0, 0);
            data.weights.emplace_back(0.7f, 0.3f, 0, 0);
        }
    }
    for (int ring = 0; ring < Rings; ++ring) {
        for (int side = 0; side < Sides; ++side) {
            const auto a = static_cast<std::uint32_t>(ring * Sides + side);
            // The modulo closes the tube: in ring 0, side 39 joins vertex 39 to vertex 0. Those
            // seam vertices are shared, so u falls from 39/40 to 0 there, which doesn't show
            // because the stripes depend on v alone.
            const auto b = static_cast<std::uint32_t>(ring * Sides + (side + 1) % Sides);
            data.indices.insert(data.indices.end(), {a, a + Sides, b, b, a + Sides, b + Sides});
        }
    }
    std::string error;
    Model::MeshPart part{.name = "body", .mesh = Mesh::Create(std::move(data), error)};
    Material material{.baseColor = {0.9f, 0.6f, 0.5f, 1}};
    if (textures > 0) {
        material.baseTexture = Stripes(0xFFFFFFFF);
    }
    if (textures > 1) {
        material.emissive = {1, 0.8f, 0.3f, 1};
        material.emissiveTexture = Stripes(0xFF806040);
        material.occlusionTexture = Stripes(0xFFC0C0C0);
    }
    part.materials.push_back(std::make_shared<const Material>(std::move(material)));
    model->meshes.push_back(part);
    Model::Skin skin;
    for (int bone = 0; bone < Bones; ++bone) {
        skin.joints.push_back(bone);
        // Undoes the bone's rest position, the sum of the 0.1 steps below it: bone 3 rests at 0.3
        // and gets -0.3. Changing the node translations without this would deform the tube even at
        // rest.
        skin.inverseBindMatrices.push_back(glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.1f * bone, 0)));
    }
    model->skins.push_back(skin);
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "Sway";
    clip->duration = 2;
    // Bone 0 has no channel, so the foot of the tube stays still. Rotations add up along the
    // chain: 15 bones at 0.08 radians turn the tip by about 1.2.
    for (int bone = 1; bone < Bones; ++bone) {
        AnimationClip::Channel channel;
        channel.target = model->nodes[static_cast<std::size_t>(bone)].path;
        channel.property = AnimationClip::Channel::Property::Rotation;
        for (int key = 0; key <= 4; ++key) {
            // 1.57 is about a quarter turn, so the five keys are roughly 0, 0.08, 0, -0.08 and 0
            // radians. The last matches the first, so repeating the clip makes no jump.
            const auto turn = glm::angleAxis(0.08f * std::sin(static_cast<float>(key) * 1.57f), glm::vec3(0, 0, 1));
            channel.times.push_back(0.5f * static_cast<float>(key));
            channel.values.emplace_back(turn.x, turn.y, turn.z, turn.w);
        }
        clip->channels.push_back(channel);
    }
    model->clips.push_back(clip);
    return model;
}

void Figures(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool readBack = state.range(1) != 0;
    const auto textures = static_cast<int>(state.range(2));
    std::string error;
    auto context = GlContext::CreateHeadless(error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    ManualClock clock;
    Clock::Install(&clock);
    MainScheduler::Instance().Reset();
    {
        // Declared before the renderer that is created from it, so it is destroyed after it.
        Engine engine;
        auto renderer = SceneRenderer::Create(engine, error);
        if (!renderer) {
            state.SkipWithError(error.c_str());
            return;
        }
        renderer->Screen().Resize(720, 1560);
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
        // Built once and shared, so the figures differ in their instances and players, not in
        // their model data.
        const auto model = Figure(textures);
        for (int index = 0; index < count; ++index) {
            auto& figure = engine.CreateObject("Figure");
            // Centres the row on angle 0: eleven figures span -1.1 to 1.1 radians and a single one
            // stands in the middle. On the arc of radius 3.2, the middle figure is at z 1.7 and
            // the outer ones near x ±2.85, z -0.05.
            const float angle = (static_cast<float>(index) - (count - 1) / 2.0f) * 0.22f;
            figure.GetTransform().SetPosition({3.2f * std::sin(angle), 0, 3.2f * std::cos(angle) - 1.5f});
            figure.AddBehaviour<ModelInstance>().Build(model);
            figure.AddBehaviour<ClipPlayer>().Play(model->clips[0], true, 0.1 * index);
        }
        std::vector<double> times;
        // Read after the scene is built, so setup stays out of the CPU figure.
        const double cpuBefore = ProcessCpuMilliseconds();
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            // The scene's time moves by a fixed step however long the frame takes, while the
            // measurement uses the real steady clock. Slow and fast machines therefore draw the
            // same poses.
            clock.Advance(1.0 / 30);
            engine.Frame();
            if (readBack) {
                benchmark::DoNotOptimize(renderer->Screen().ReadPixels());
            } else {
                // Waits for the drawing itself; without it the interval could end with commands
                // merely queued.
                renderer->GetRenderer().Finish();
            }
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        std::sort(times.begin(), times.end());
        // With no samples the indexing and the division below would be invalid.
        if (!times.empty()) {
            state.counters["p50_ms"] = times[times.size() / 2];
            // For 200 samples this is index 198, the second slowest frame, so a single outlier
            // does not set it.
            state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
            state.counters["triangles"] = static_cast<double>(renderer->LastTriangleCount());
            // The drawing threads' work too, which the frame times hide while they run in parallel.
            state.counters["cpu_ms"] = (ProcessCpuMilliseconds() - cpuBefore) / static_cast<double>(times.size());
        }
    }
    // The scope above has already destroyed the renderer and engine, while the context and clock
    // still existed.
    MainScheduler::Instance().Reset();
    Clock::Install(nullptr);
}

}  // namespace

// Arguments are figure count, read-back and texture level. Every other case differs from {11, 0,
// 0} in one argument, so each difference has one cause. The fixed 200 iterations cover the same
// 6.7 seconds of animation in each.
BENCHMARK(Figures)
    ->Args({1, 0, 0})
    ->Args({11, 0, 0})
    ->Args({11, 1, 0})
    ->Args({11, 0, 1})
    ->Args({11, 0, 2})
    ->Iterations(200)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
