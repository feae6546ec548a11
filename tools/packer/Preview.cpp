/*
 * Turns one content file into a PNG and a short text about it. `Main` parses the command line into
 * `Options` and calls `Run`, which reads the file, chooses the model or the movie path by its
 * bytes, and encodes and writes the picture. Both paths check the time, load, draw a single moment
 * and hand back a `Drawn`. What goes wrong on the way is thrown and becomes exit code 1 in `Main`;
 * a malformed command line gives 2. The movie path has to run the main scheduler's queue itself,
 * or its load would not finish.
 */
#include "Preview.h"

#include "PackError.h"
#include "ReadFile.h"

#include "platform/base/Lifetime.h"
#include "platform/base/MainScheduler.h"
#include "platform/base/Task.h"
#include "platform/engine/Camera.h"
#include "platform/engine/ClipPlayer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Light.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ModelInstance.h"
#include "platform/engine/SceneRenderer.h"
#include "platform/render/AnimationClip.h"
#include "platform/render/Canvas.h"
#include "platform/render/GlContext.h"
#include "platform/render/Image.h"
#include "platform/render/Mesh.h"
#include "platform/render/Model.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTexture.h"
#include "stage3d/movie/SvgaPlayer.h"

#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string_view>
#include <thread>

namespace Ulvane::Packer {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view Usage =
    "usage: ulvane-packer preview FILE --out PICTURE.png [--time SECONDS] [--clip NAME]\n"
    "  FILE     a glTF model (.glb or .gltf) or a movie (.svga)\n"
    "  --time   seconds into the model's clip or the movie's play (default 0)\n"
    "  --clip   the model's clip to pose it by (default its first)\n";

// Loading runs on the thread pool and finishes on the main thread's queue, which nothing else
// runs here.
void RunUntil(const std::function<bool()>& done) {
    // A steady clock, so that a change of the system time neither shortens nor stretches the wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!done()) {
        // The load finishes on this thread's queue, so without this call `done` would stay false
        // until the deadline.
        Platform::MainScheduler::Instance().RunPending();
        if (std::chrono::steady_clock::now() > deadline) {
            throw PackError("the file took more than two minutes to load");
        }
        // The short sleep keeps the wait from taking a whole core while the pool works.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

std::string Seconds(double seconds) {
    return fmt::format("{:.2f} s", seconds);
}

std::string ClipNames(const Platform::Model& model) {
    std::string names;
    for (const auto& clip : model.clips) {
        names += (names.empty() ? "" : ", ") + clip->name;
    }
    return names.empty() ? "none" : names;
}

// Gives null only for a model without clips when neither a name nor a time was asked for; the
// caller then draws it unposed. Otherwise the result is a clip that reaches `time`.
std::shared_ptr<const Platform::AnimationClip> ChooseClip(const Platform::Model& model, const std::string& name,
                                                          double time) {
    if (model.clips.empty()) {
        if (!name.empty() || time != 0) {
            throw PackError("the model has no clips to pose it by");
        }
        return nullptr;
    }
    auto clip = name.empty() ? model.clips.front() : model.FindClip(name);
    if (clip == nullptr) {
        throw PackError(fmt::format("the model has no clip '{}' (its clips: {})", name, ClipNames(model)));
    }
    // The small allowance lets a clip's end through when its stored duration is rounded down: with
    // a duration of 1.9999995, a time of 2 is still accepted.
    if (time > clip->duration + 1e-6) {
        throw PackError(fmt::format("the clip '{}' lasts {}, so {} is past its end", clip->name,
                                    Seconds(clip->duration), Seconds(time)));
    }
    return clip;
}

// A camera on the model's front, far enough back that the box's front face fills most of the
// view and its depth stays in front of the camera.
void PlaceCamera(Platform::Engine& engine, const Platform::Bounds& box) {
    const glm::vec3 centre = (box.min + box.max) * 0.5f;
    // A flat model has no size along one axis. The floor of 0.001 keeps the distance and the depth
    // range above zero even for a box that is a single point.
    const glm::vec3 half = glm::max((box.max - box.min) * 0.5f, glm::vec3(1e-3f));
    auto& object = engine.CreateObject("Preview camera");
    auto& camera = object.AddBehaviour<Platform::Camera>();
    camera.fieldOfView = 30;
    const float aspect = static_cast<float>(Preview::ModelWidth) / Preview::ModelHeight;
    const float tanHalfHeight = std::tan(glm::radians(camera.fieldOfView) / 2);
    // At distance d the view reaches d * tan(15°) = 0.268 d up and 0.75 of that sideways, so the
    // larger quotient fits both. 1.15 leaves a margin, and `half.z` makes the fit hold at the
    // front face instead of the centre. A box 2 high, 1 wide and 1 deep gives max(3.73, 2.49) *
    // 1.15 + 0.5 = 4.79.
    const float distance = std::max(half.y / tanHalfHeight, half.x / (tanHalfHeight * aspect)) * 1.15f + half.z;
    object.GetTransform().SetPosition(centre - glm::vec3(0, 0, distance));
    // The front face is at `distance - half.z`, so this leaves another `half.z` before it. For a
    // box much deeper than it is wide or high the difference falls below zero, and a hundredth of
    // the distance takes over, as a near plane must be positive.
    camera.nearPlane = std::max(distance - 2 * half.z, distance * 0.01f);
    camera.farPlane = distance + 2 * half.z + 1;
    camera.clearColor = {0.12f, 0.08f, 0.1f, 1};
}

// The ambient fill lifts the sides that the key light leaves dark. Both must be in the scene
// before the frame is drawn.
void AddLights(Platform::Engine& engine) {
    auto& key = engine.CreateObject("Preview key light");
    key.GetTransform().SetEulerAngles({35, 25, 0});
    key.AddBehaviour<Platform::Light>().intensity = 0.75f;
    auto& fill = engine.CreateObject("Preview fill light");
    auto& ambient = fill.AddBehaviour<Platform::Light>();
    ambient.type = Platform::Light::Type::Ambient;
    ambient.color = {0.5f, 0.45f, 0.5f, 1};
}

}  // namespace

// A binary model is known by its first four bytes, a text one by an opening brace after white
// space, so "\n  {" is a model. Anything else, empty or blank input included, counts as a movie,
// and the movie path then gives the reason it is refused.
bool Preview::IsModel(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "glTF") {
        return true;
    }
    for (const auto byte : bytes) {
        if (byte != ' ' && byte != '\t' && byte != '\r' && byte != '\n') {
            return byte == '{';
        }
    }
    return false;
}

Preview::Drawn Preview::DrawMovie(std::span<const std::uint8_t> bytes, const std::string& name, double time) {
    // Negated so that NaN, which fails every comparison, is refused together with negative times.
    if (!(time >= 0)) {
        throw PackError(fmt::format("a time of {} is before the start", time));
    }
    SvgaPlayer player;
    std::optional<std::string> error;
    // Declared after `player` and `error`, which the task uses by reference, so it is destroyed
    // before them when the wait throws.
    Platform::Lifetime lifetime;
    lifetime.Start([&, file = std::vector<std::uint8_t>(bytes.begin(), bytes.end())]() -> Platform::Task<> {
        error = co_await player.LoadSvgaFileData(file, name, "Svga");
    });
    // `error` has no value while the load runs, and an empty text in it means success, so having a
    // value is the signal, not having a message.
    RunUntil([&] { return error.has_value(); });
    if (!error->empty()) {
        throw PackError("the movie is refused: " + *error);
    }
    // The code below dereferences the parameters and the canvas and counts on at least one frame:
    // with none, the last frame would be -1.
    if (!player.MovieParams() || player.TotalFrame() <= 0 || player.Canvas() == nullptr) {
        throw PackError("the movie has no frames");
    }
    // As a play shows it: frame k from k intervals after the start until the next.
    const double interval = SvgaPlayer::FrameInterval(player.MovieParams()->fps);
    const int frames = player.TotalFrame();
    const double length = frames * interval;
    // The end itself is refused, since no frame begins there: 60 frames of 0.05 s play for 3 s,
    // and a time of 3 is past the last one.
    if (time >= length) {
        throw PackError(fmt::format("the movie plays for {} ({} frames at {} each), so {} is past its end",
                                    Seconds(length), frames, Seconds(interval), Seconds(time)));
    }
    // The tiny addition mends a quotient that rounds to just under a whole number: 0.15 / 0.05 can
    // come out as 2.9999999999999996 and must give frame 3. The minimum holds the last frame when
    // the same addition carries a time just before the end over it.
    const int frame = std::min(frames - 1, static_cast<int>(std::floor(time / interval + 1e-9)));
    player.DrawFrame(frame);
    const auto& canvas = *player.Canvas();
    const auto pixels = canvas.Pixels();
    // The pixels are copied, because the canvas belongs to `player`, which ends with this function
    // while the picture is returned.
    auto picture = Platform::Image::FromPixels(canvas.Width(), canvas.Height(), {pixels.begin(), pixels.end()});
    int shown = 0;
    for (const auto& sprite : player.SubSprites()) {
        // A visible sprite with an alpha of zero does not count, so "0 of 12" in the summary
        // explains a blank picture.
        shown += sprite->Visible() && sprite->Alpha() > 0 ? 1 : 0;
    }
    return {.picture = std::move(picture),
            .summary =
                fmt::format("movie {}: {} × {}, frame {} of {} at {}; {} of {} sprites showing", name, canvas.Width(),
                            canvas.Height(), frame, frames, Seconds(time), shown, player.SubSprites().size())};
}

Preview::Drawn Preview::DrawModel(std::span<const std::uint8_t> bytes, const std::string& name, double time,
                                  const std::string& clipName, const Platform::Model::FileReader& files) {
    if (!(time >= 0)) {
        throw PackError(fmt::format("a time of {} is before the start", time));
    }
    // With no reader given, the overload without one is called instead of passing on an empty
    // function.
    auto loaded = files ? Platform::Model::Load(bytes, name, files) : Platform::Model::Load(bytes, name);
    if (!loaded.model) {
        throw PackError("the model is refused: " + loaded.error);
    }
    const auto& model = *loaded.model;
    // Chosen before there is a context, so a wrong clip name or time is reported even where OpenGL
    // ES cannot start.
    const auto clip = ChooseClip(model, clipName, time);

    std::string error;
    auto context = Platform::GlContext::CreateHeadless(error);
    if (!context) {
        throw PackError("no OpenGL ES context to draw in: " + error);
    }
    std::shared_ptr<const Platform::Image> picture;
    std::size_t triangles = 0;
    {
        // The engine and the renderer end with this block, before the context they draw in; the
        // picture and the triangle count are carried out of it.
        Platform::Engine engine;
        auto renderer = Platform::SceneRenderer::Create(engine, error);
        if (!renderer) {
            throw PackError("the renderer does not start: " + error);
        }
        // Must be the size `PlaceCamera` takes its aspect from, or the model would not fit the
        // view as worked out there.
        renderer->ResizeScreen(ModelWidth, ModelHeight);
        auto& root = engine.CreateObject("Preview model");
        root.GetTransform().SetEulerAngles({0, 180, 0});  // facing the camera, as figures face the room
        root.AddBehaviour<Platform::ModelInstance>().Build(loaded.model);
        if (clip != nullptr) {
            // Posing comes before measuring, so that the camera is fitted to where the clip puts
            // the parts.
            Platform::ClipPlayer::SampleClip(root, *clip, time);
        }
        Platform::Bounds box;
        for (const auto* mesh : engine.FindBehaviours<Platform::MeshRenderer>()) {
            const auto bounds = mesh->WorldBounds();
            // Empty bounds mark no place and would spoil the box. For the others, two opposite
            // corners are enough to enclose them.
            if (!bounds.Empty()) {
                box.Add(bounds.min);
                box.Add(bounds.max);
            }
        }
        if (box.Empty()) {
            throw PackError("the model has nothing to draw (no active node with a mesh)");
        }
        PlaceCamera(engine, box);
        AddLights(engine);
        engine.Frame();
        // Read after the frame has been drawn and while the renderer still exists; the triangle
        // count belongs to the same frame.
        picture = renderer->Screen().ReadPixels();
        triangles = renderer->LastTriangleCount();
    }
    std::string summary = fmt::format("model {}: {} triangles drawn", name, triangles);
    if (clip != nullptr) {
        summary += fmt::format(", posed by '{}' at {} of {} (clips: {})", clip->name, Seconds(time),
                               Seconds(clip->duration), ClipNames(model));
    }
    for (const auto& warning : model.warnings) {
        summary += "\n  left out: " + warning;
    }
    return {.picture = std::move(picture), .summary = std::move(summary)};
}

std::string Preview::Run(const Options& options) {
    if (!fs::exists(options.file)) {
        throw PackError("no such file");
    }
    if (!fs::is_regular_file(options.file)) {
        throw PackError("not a file");
    }
    const auto text = ReadFile(options.file);
    // A view into `text`, which has to live until the drawing is done.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    const auto name = options.file.filename().string();
    // A .gltf names its separate files relative to itself, hence a reader on its own folder. The
    // clip name goes to models only.
    auto drawn = IsModel(bytes) ? DrawModel(bytes, name, options.time, options.clip,
                                            Platform::Model::FolderReader(options.file.parent_path()))
                                : DrawMovie(bytes, name, options.time);
    const auto png = Platform::PngEncoder::Encode(*drawn.picture);
    // Opening empties an existing picture. It happens after drawing and encoding, so a file that
    // cannot be drawn leaves the old picture alone.
    std::ofstream out(options.out, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing writes out what is still buffered, so an error that shows only then, such as a full
    // disk, is caught by the check below.
    out.close();
    if (png.empty() || !out) {
        throw PackError(fmt::format("{}: the picture could not be written", options.out.string()));
    }
    return drawn.summary + "\n  written to " + options.out.string();
}

int Preview::Main(std::span<char* const> arguments) {
    Options options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (!argument.starts_with("--")) {
            if (!options.file.empty()) {
                fmt::print(stderr, "ulvane-packer preview: one file at a time\n{}", Usage);
                return 2;
            }
            options.file = argument;
            continue;
        }
        if (i + 1 >= arguments.size()) {
            fmt::print(stderr, "ulvane-packer preview: {} needs a value\n{}", argument, Usage);
            return 2;
        }
        // Steps past the value, so that it is not read as the next argument, even when it begins
        // with dashes.
        const std::string value = arguments[++i];
        if (argument == "--out") {
            options.out = value;
        } else if (argument == "--clip") {
            options.clip = value;
        } else if (argument == "--time") {
            // The number must use up the whole value: "1.5s" stops at the s and is refused, and so
            // are "inf" and "nan", which parse but are not finite. A negative number passes here
            // and is refused when drawing.
            const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), options.time);
            if (failure != std::errc() || end != value.data() + value.size() || !std::isfinite(options.time)) {
                fmt::print(stderr, "ulvane-packer preview: --time takes seconds, not '{}'\n{}", value, Usage);
                return 2;
            }
        } else {
            fmt::print(stderr, "ulvane-packer preview: unknown option {}\n{}", argument, Usage);
            return 2;
        }
    }
    if (options.file.empty() || options.out.empty()) {
        fmt::print(stderr, "{}", Usage);
        return 2;
    }
    try {
        fmt::print("{}\n", Run(options));
    } catch (const std::exception& error) {
        fmt::print(stderr, "ulvane-packer preview: {}: {}\n", options.file.string(), error.what());
        return 1;
    }
    return 0;
}

}  // namespace Ulvane::Packer
