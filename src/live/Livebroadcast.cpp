/*
 * Runs the live room's scene from creation to teardown and passes the room's requests on to
 * whoever carries them out. `OnCreate` registers the instance and makes the beauty manager,
 * `OnStart` builds the video engine around it and starts two loads, one for the movie package and
 * one for the canvas. Movie and camera requests go to the scenery found in that canvas; image
 * gifts, messages and the local picture go to the video manager. Either target can be absent, so
 * the forwarding methods test for it first.
 */
#include "live/Livebroadcast.h"

#include "room/core/Gift3DInfo.h"
#include "stage3d/SendGiftData.h"
#include "stage3d/overlay/LivebroadcastBubbleView.h"
#include "stage3d/stage/CameraAnim.h"
#include "stage3d/stage/RoomObject3D.h"

#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BaseException.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/Package.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "ui/Toast.h"

#include <exception>
#include <utility>

namespace Ulvane {
namespace {

using Platform::Log;

// A static inside a function is built on first use, so the maker can be set before a scene exists
// and outlives each scene.
std::function<LivebroadcastVideoManager::Options()>& VideoOptionsMaker() {
    static std::function<LivebroadcastVideoManager::Options()> maker;
    return maker;
}

}  // namespace

// Read in `OnStart`, so a maker set later counts from the next scene start.
void Livebroadcast::SetVideoOptions(std::function<LivebroadcastVideoManager::Options()> maker) {
    VideoOptionsMaker() = std::move(maker);
}

// The shared pointer owns a dummy `char` but points at this object. Weak holders can therefore
// tell when the scene is gone, while letting go of the last reference never deletes the scene,
// which has another owner.
Livebroadcast::Livebroadcast() : _self(std::shared_ptr<Livebroadcast>(std::make_shared<char>(), this)) {}

Livebroadcast::~Livebroadcast() {
    // Dropped before the video manager, so that code run by the manager's destruction can no
    // longer reach this half-destroyed scene through a weak pointer.
    _self.reset();
    _videoManager.reset();
    // If a newer scene has already registered itself, it must stay registered.
    if (_instance == this) {
        _instance = nullptr;
        IStageScene::SetLive(nullptr);
    }
}

void Livebroadcast::OnCreate() {
    _instance = this;
    IStageScene::SetLive(this);
    // Made before the video engine, which hands it the engine during its set-up.
    _beauty = std::make_unique<LivebroadcastBeautyManager>();
    try {
        Gift3DInfo::Load();
    } catch (...) {
        // Without the catalogue 3D gifts are skipped; the room itself goes on.
        Log::Warning("The gift catalogue did not load: {}", MessageOf(std::current_exception()));
    }
}

void Livebroadcast::OnStart() {
    // The maker is called anew at each start. The beauty manager and scene are filled in
    // afterwards and replace whatever it put in those two members.
    auto options = VideoOptionsMaker() ? VideoOptionsMaker()() : LivebroadcastVideoManager::Options{};
    options.beauty = _beauty.get();
    options.scene = _self;
    _videoManager = std::make_unique<LivebroadcastVideoManager>(std::move(options));
    _videoManager->SetUp();
    // The two loads run independently: the canvas does not wait for the package, and a failure in
    // one leaves the other going.
    _lifetime.Start([this]() -> Platform::Task<> { co_await LoadSvgaPackage(); });
    _lifetime.Start([this]() -> Platform::Task<> { co_await Load(); });
}

void Livebroadcast::OnDestroy() {
    // The load routines use `this`, so they are let go before the members they work with are
    // emptied.
    _lifetime.Clear();
    _effects.Clear();
    // The engine goes with the scene: released once, here.
    _videoManager.reset();
    _canvasObject = {};
    if (_instance == this) {
        _instance = nullptr;
        IStageScene::SetLive(nullptr);
    }
    _self.reset();
}

Platform::Task<> Livebroadcast::LoadSvgaPackage() {
    // Each step's failure is only logged: the routine goes on to its end.
    Package* package = nullptr;
    // `package` is assigned before the initialisation starts. If only the initialisation throws,
    // the pointer is set and the download below is still tried; if the lookup itself throws, it
    // stays null and the download is skipped.
    try {
        package = &AssetsManager::Instance().SvgaPackgaeg();
        const auto& config = BuildConfigManager::Instance();
        if (auto initialised = package->InitializeAsync(
                AssetsPackageInfo::GetSvgaCDNUrl(config.GetAppPlatform(), config.GetBuildConfigs().Environment))) {
            co_await *initialised;
        }
    } catch (...) {
        Log::Warning("The movie package did not start: {}", MessageOf(std::current_exception()));
    }
    co_await Platform::Delay(0.1);
    try {
        if (package != nullptr) {
            co_await package->DownloadAsync("Svga")->RunAsync();
        }
    } catch (...) {
        Log::Warning("The movie package did not load: {}", MessageOf(std::current_exception()));
    }
    co_await Platform::NextFrame();
    Log::Info("礼物资源包加载完毕!");
}

Platform::Task<> Livebroadcast::Load() {
    try {
        // `_canvasObject` is assigned only when the load succeeds. After a failure it stays empty,
        // and the scenery requests take their no-scenery path.
        _canvasObject = co_await AssetsManager::Instance().LivePackage().InstantiateSceneObjectTask(
            std::string(CanvasTemplateName));
    } catch (...) {
        Log::Error("The live canvas did not load: {}", MessageOf(std::current_exception()));
        co_return;
    }
    // Only logged: the canvas is kept even when it has no scenery.
    if (GetRoomObject3D() == nullptr) {
        Log::Error("The live canvas has no scenery");
    }
}

// Looked up on each call and not cached, so the answer follows the canvas: null until it has
// loaded. Callers must test the result and should not keep it.
RoomObject3D* Livebroadcast::GetRoomObject3D() {
    auto* canvas = _canvasObject.Get();
    return canvas != nullptr ? canvas->GetBehaviour<RoomObject3D>() : nullptr;
}

// `action` runs in both cases when there is no scenery to ask: an empty picture tells the caller
// that none was taken.
void Livebroadcast::GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->GetScreenShot(std::move(action));
    } else if (action) {
        action({});
    }
}

void Livebroadcast::GameModeOperateState(int /*mode*/, int /*userId*/, int /*operate*/) {}

// Only shows a message; the callback is not run, so nothing should wait for it.
void Livebroadcast::DrawLotsOperate(std::function<void(int)> /*callback*/) {
    Toast::Show("直播间暂无游戏");
}

bool Livebroadcast::ResetDrawLots() {
    SetIsSongSing(false);
    return true;
}

void Livebroadcast::PlayVideo(std::string url, double startTime) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->PlayVideo(url, startTime);
    }
}

void Livebroadcast::Seek(double startTime) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->Seek(startTime);
    }
}

void Livebroadcast::StopPlayVideo() {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->StopPlayVideo();
    }
}

void Livebroadcast::SetLoop(bool loop) {
    if (auto* scenery = GetRoomObject3D()) {
        scenery->SetLoop(loop);
    }
}

void Livebroadcast::OpenSendMessage(std::string userInfo) {
    if (_videoManager) {
        _videoManager->OpenSendMessage(std::move(userInfo));
    }
}

// `completed` may be empty, hence the test before the direct call. With scenery present,
// `_effects` takes over the duty of calling it.
void Livebroadcast::PlaySvga(bool isreceiver, std::string svgaAssetName, std::function<void()> completed) {
    if (GetRoomObject3D() == nullptr) {
        // The queue waits for the end of every movie, so one that cannot play ends at once.
        Log::Warning("No live scenery for the movie \"Svga_{}\"", svgaAssetName);
        if (completed) {
            completed();
        }
        return;
    }
    _effects.Play(isreceiver, svgaAssetName, std::move(completed));
}

// Takes the same path as a movie with `isreceiver` false, so it also ends at once without scenery.
void Livebroadcast::PlaySvgaImage(std::string svgaAssetName, std::function<void()> completed) {
    PlaySvga(false, std::move(svgaAssetName), std::move(completed));
}

void Livebroadcast::ShowImageGift(std::shared_ptr<SendGiftData> sendGiftData, std::string imgname,
                                  std::function<void(LivebroadcastBubbleView&)> completed) {
    if (_videoManager) {
        _videoManager->ShowImageGift(std::move(sendGiftData), std::move(imgname), std::move(completed));
        return;
    }
    // Without a video manager a temporary bubble is made just to give `completed` its argument. It
    // is destroyed when this block ends, so the callback must not keep the reference. An exception
    // from the bubble or the callback stops here.
    try {
        LivebroadcastBubbleView bubble(std::move(sendGiftData), std::move(imgname), true);
        if (completed) {
            completed(bubble);
        }
    } catch (...) {
        Log::Warning("An image gift could not end: {}", MessageOf(std::current_exception()));
    }
}

void Livebroadcast::RemoveImageGift(LivebroadcastBubbleView& view) {
    if (_videoManager) {
        _videoManager->RemoveImageGift(view);
    }
}

std::vector<std::shared_ptr<LivebroadcastBubbleView>> Livebroadcast::GetImageGiftViewList() {
    return _videoManager ? _videoManager->GetImageGiftViewList()
                         : std::vector<std::shared_ptr<LivebroadcastBubbleView>>{};
}

void Livebroadcast::ShowComboGiftButton(std::shared_ptr<SendGiftData> sendGiftData, bool isshow) {
    if (_videoManager) {
        _videoManager->ShowComboGiftButton(std::move(sendGiftData), isshow);
    }
}

// The name and the show flag are ignored. Without scenery `completed` runs at once, so a caller
// waiting for the end is not held up.
void Livebroadcast::PlayRcVideo(std::string url, std::string /*name*/, bool /*isRcShow*/,
                                std::function<void()> completed) {
    auto* scenery = GetRoomObject3D();
    if (scenery == nullptr) {
        if (completed) {
            completed();
        }
        return;
    }
    scenery->PlayRcVideo(url, {}, std::move(completed));
}

// The animation sits on the stage camera's object. Scenery, camera and behaviour are tested in
// turn, and a gap at any step leaves `anim` null.
void Livebroadcast::PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback) {
    auto* scenery = GetRoomObject3D();
    auto* camera = scenery != nullptr ? scenery->StageCamera() : nullptr;
    auto* anim = camera != nullptr ? camera->Object().GetBehaviour<CameraAnim>() : nullptr;
    if (anim == nullptr) {
        // Nothing to open: the gift is over at once, and the live picture stays.
        if (state == 5) {
            Log::Warning("No live scenery for the 3D gift {}", giftid);
            ShowLocalVideoView(true);
        }
        return;
    }
    anim->PlayCAnim(giftid, state, std::move(callback));
}

// Follows the same chain as `PlayCAnim`; if a link is absent, the request is dropped.
void Livebroadcast::ShowFurniture(std::string childname) {
    auto* scenery = GetRoomObject3D();
    auto* camera = scenery != nullptr ? scenery->StageCamera() : nullptr;
    if (auto* anim = camera != nullptr ? camera->Object().GetBehaviour<CameraAnim>() : nullptr) {
        anim->ShowFurnitureItem(childname, true);
    }
}

void Livebroadcast::ShowLocalVideoView(bool isshow) {
    if (_videoManager) {
        _videoManager->ShowLocalVideoView(isshow);
    }
}

// Needs neither canvas nor video manager: the source is made from this scene's own object.
Platform::AudioSourceComponent* Livebroadcast::CreateAudioSource(std::string location) {
    return RoomSceneEffects::CreateAudioSource(Object(), location);
}

}  // namespace Ulvane
