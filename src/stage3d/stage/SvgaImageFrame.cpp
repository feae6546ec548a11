/*
 * Plays a seat's looping frame movie by building a canvas object and a dedicated camera, then
 * loading the movie's bytes into the canvas. The work runs as a coroutine on the component's
 * lifetime, and its failures go through one helper that logs the reason and calls the callback.
 * The canvas and its camera are paired by layer and mask, both chosen from the seat index. The
 * canvas reference and the raw canvas pointer are set together and cleared together, and removal
 * relies on them to tell whether there is a movie.
 */
#include "stage3d/stage/SvgaImageFrame.h"

#include "foundation/AssetsManager.h"
#include "foundation/BaseException.h"
#include "foundation/Package.h"
#include "platform/assets/AssetPackage.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "stage3d/IStageScene.h"
#include "stage3d/movie/SvgaCanvas3D.h"
#include "stage3d/stage/RoomObject3D.h"

#include <fmt/format.h>

#include <exception>
#include <vector>

namespace Ulvane {

using namespace Platform;

namespace {

constexpr int FirstSeat = 1;
constexpr float CameraDistance = 10;  // in front of the canvas, looking at it

}  // namespace

std::string SvgaImageFrame::LayerName(int index) {
    return fmt::format("ImageFrame_{}", index);
}

int SvgaImageFrame::LayerOf(int index) {
    // Seat 1 gets layer 12, filmed with mask 4096; seat 4, like any other index, gets 13 with mask
    // 8192. Play picks its mask by the same test, and the two must agree or the camera would not
    // see the sprites.
    return index == FirstSeat ? FirstSeatLayer : OtherSeatLayer;
}

void SvgaImageFrame::PlaySvga(int index, std::string svgaAssetsName, std::function<void()> callback) {
    // The name and callback are moved into by-value parameters, so the coroutine owns them across
    // its suspensions.
    GetLifetime().Start(Play(index, std::move(svgaAssetsName), std::move(callback)));
}

Task<> SvgaImageFrame::Play(int index, std::string svgaAssetsName, std::function<void()> callback) {
    co_await NextFrame();  // never inline: the caller finishes first
    // Capturing by reference is sound here because the parameters live in the coroutine frame, as
    // this lambda does.
    const auto fail = [&](const std::string& why) {
        Log::Error("frame movie \"{}\" for seat {}: {}", svgaAssetsName, index, why);
        if (callback) {
            callback();
        }
    };
    std::string bytes;
    try {
        auto& store = (moviePackage != nullptr ? *moviePackage : AssetsManager::Instance().SvgaPackgaeg()).Store();
        const auto address = "Svga_" + svgaAssetsName;
        // A movie that is not stored leaves `bytes` empty and ends in the "no movie" branch below,
        // just like a stored but empty one; only exceptions take the catch path.
        if (store.IsStored(address)) {
            bytes = store.Load(address);
        }
    } catch (...) {
        fail(MessageOf(std::current_exception()));
        co_return;
    }
    if (bytes.empty()) {
        fail("no movie");
        co_return;
    }
    const auto layerName = LayerName(index);
    const int layer = LayerOf(index);
    auto& canvasObject = Object().GetEngine().CreateObject("SvgaImageFrameCanvas");
    canvasObject.SetLayer(layer);
    svgaCanvasObject = canvasObject.GetRef();
    svgaCanvas3D = &canvasObject.AddBehaviour<SvgaCanvas3D>();
    auto& camera = GetSvgaCamera(index == FirstSeat ? FirstSeatMask : OtherSeatMask);
    camera.Object().GetTransform().SetPosition(canvasObject.GetTransform().Position() +
                                               glm::vec3(0, 0, -CameraDistance));
    const auto error =
        co_await svgaCanvas3D->Load(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), svgaAssetsName, layer);
    if (!error.empty()) {
        // The members are cleared before the object is destroyed, so RemoveCanvasObject finds no
        // movie after a failed load.
        svgaCanvas3D = nullptr;
        svgaCanvasObject.Reset();
        canvasObject.Destroy();
        fail(error);
        co_return;
    }
    const auto size = svgaCanvas3D->Player().MovieSize();
    Log::Info("frame movie {} on {}: {} × {}", svgaAssetsName, layerName, size.x, size.y);
    // The view follows the movie's width: one 450 wide gives an orthographic size of 5.
    camera.orthographicSize = size.x / 90;
    if (!svgaCanvas3D->Player().Play(0, nullptr, [] {})) {
        fail("the movie has no parameters");
    }
}

Camera& SvgaImageFrame::GetSvgaCamera(std::uint32_t mask) {
    auto& object = Object().GetEngine().CreateObject("New Camera");
    auto& camera = object.AddBehaviour<Camera>();
    camera.clearColor = {0, 0, 0, 1};
    camera.clear = Camera::Clear::DepthOnly;
    camera.projection = Camera::Projection::Orthographic;
    camera.cullingMask = mask;
    camera.depth = 1;
    auto* scene = IStageScene::Karaoke();
    auto* scenery = scene != nullptr ? scene->GetRoomObject3D() : nullptr;
    camera.target = scenery != nullptr ? scenery->SvgaRenderTexture() : nullptr;
    if (!camera.target) {
        // Without the seat-frame texture it would draw over the whole screen.
        Log::Warning("frame movie camera: the room has no seat-frame texture");
        object.SetActive(false);
    }
    return camera;
}

void SvgaImageFrame::RemoveCanvasObject() {
    auto* canvas = svgaCanvasObject.Get();
    if (canvas == nullptr) {
        return;
    }
    if (svgaCanvas3D != nullptr) {
        // The player is reached through the canvas, so its sprites are cleared while the canvas
        // still exists. Destroying the carrying object comes last, after the final use of this
        // component's members.
        svgaCanvas3D->Player().ClearSubSpritesList();
    }
    svgaCanvas3D = nullptr;
    canvas->Destroy();
    svgaCanvasObject.Reset();
    Object().Destroy();
}

}  // namespace Ulvane
