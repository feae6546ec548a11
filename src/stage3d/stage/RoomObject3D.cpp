/*
 * Drives the room's scenery through objects that may be missing, in which case an operation does
 * nothing or reports the failure. OnStart hooks up the players, so the room screen and the
 * entrance video start from their prepared events, not from the methods that set the url. The
 * entrance video pauses the stage screen, and EndRcVideo closes it after an end, an error or a
 * missing player. A screenshot request is stored first, taken in OnLateUpdate, and answered by the
 * camera's capture or, if nothing was drawn, by OnPostRender.
 */
#include "stage3d/stage/RoomObject3D.h"

#include "platform/base/Log.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Camera.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/VideoPlayer.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/PngEncoder.h"
#include "platform/render/RenderTexture.h"
#include "room/core/ChatSeat.h"
#include "stage3d/stage/DrawLotsController.h"
#include "stage3d/stage/IPlayerSlot.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace Ulvane {

using namespace Platform;

namespace {

// One path shared by all rooms, created on first use. PlayWutaiVideo reads it when it builds its
// url, so a new path has to be set before OnStart to affect the first clip.
std::string& StreamingAssets() {
    static std::string path = "StreamingAssets";
    return path;
}

constexpr Color White{1, 1, 1, 1};

template <typename T>
T* BehaviourOf(const Ref<SceneObject>& object) {
    auto* found = object.Get();
    return found != nullptr ? found->GetBehaviour<T>() : nullptr;
}

// A chair without an animator, or whose animator has no controller, is left as it is.
void PlayState(SceneObject* chair, const char* state) {
    if (auto* animator = chair != nullptr ? chair->GetBehaviour<Animator>() : nullptr;
        animator != nullptr && animator->Controller() != nullptr) {
        animator->Play(state);
    }
}

void Tint(SceneObject* part, Color color) {
    if (auto* renderer = part != nullptr ? part->GetBehaviour<MeshRenderer>() : nullptr) {
        renderer->EditMaterial().baseColor = color;
    }
}

}  // namespace

const std::string& RoomObject3D::StreamingAssetsPath() {
    return StreamingAssets();
}

void RoomObject3D::SetStreamingAssetsPath(std::string path) {
    StreamingAssets() = std::move(path);
}

void RoomObject3D::ReadFields(const TemplateFields& fields) {
    _videoPlayer = ObjectRef(fields.Object("videoPlayer"));
    _wutaiVideoPlayer = ObjectRef(fields.Object("wutaiVideoPlayer"));
    _rcVideoPlayer = ObjectRef(fields.Object("rcVideoPlayer"));
    _stageCamera = ObjectRef(fields.Object("stageCamera"));
    _imageFrameSvgaCamera = ObjectRef(fields.Object("imageFrameSvgaCamera"));
    _giftSvgaCamera = ObjectRef(fields.Object("giftSvgaCamera"));
    _npc = ObjectRef(fields.Object("npc"));
    _match = ObjectRef(fields.Object("match"));
}

void RoomObject3D::OnStart() {
    _svgaRenderTxture = std::make_shared<RenderTexture>(256, 256);
    if (auto* camera = ImageFrameSvgaCamera()) {
        camera->target = _svgaRenderTxture;
    }
    if (auto* room = VideoPlayer()) {
        room->isLooping = true;
        room->prepareCompleted = [](Platform::VideoPlayer& player) { player.Play(); };
    }
    // The entrance player's handlers work on the callbacks PlayRcVideo stored. The stage screen is
    // paused only once the entrance video is prepared, so it keeps running while that loads.
    if (auto* rc = RcVideoPlayer()) {
        rc->prepareCompleted = [this](Platform::VideoPlayer& player) {
            PauseWutaiVideoForRc();
            player.Play();
            // The callback is taken out of the member before it runs. It is therefore called once,
            // and a callback that itself calls PlayRcVideo does not have its new callbacks wiped
            // afterwards.
            if (const auto started = std::exchange(_rcVideoStartedCallback, nullptr)) {
                started();
            }
        };
        rc->loopPointReached = [this](Platform::VideoPlayer&) { EndRcVideo(); };
        // An entrance video that cannot be played ends at once, so the entrance queue goes on.
        rc->errorReceived = [this](Platform::VideoPlayer&, const std::string&) {
            _rcVideoStartedCallback = nullptr;
            EndRcVideo();
        };
    }
    PlayWutaiVideo();
}

// The stage screen resumes before the callback runs, so if `completed` starts the next entrance
// video, that one finds the screen playing and can pause it again.
void RoomObject3D::EndRcVideo() {
    ResumeWutaiVideoAfterRc();
    if (const auto completed = std::exchange(_rcVideoCompletedCallback, nullptr)) {
        completed();
    }
}

Camera* RoomObject3D::StageCamera() const {
    return BehaviourOf<Camera>(_stageCamera);
}

Camera* RoomObject3D::ImageFrameSvgaCamera() const {
    return BehaviourOf<Camera>(_imageFrameSvgaCamera);
}

Camera* RoomObject3D::GiftSvgaCamera() const {
    return BehaviourOf<Camera>(_giftSvgaCamera);
}

Platform::VideoPlayer* RoomObject3D::VideoPlayer() const {
    return BehaviourOf<Platform::VideoPlayer>(_videoPlayer);
}

Platform::VideoPlayer* RoomObject3D::WutaiVideoPlayer() const {
    return BehaviourOf<Platform::VideoPlayer>(_wutaiVideoPlayer);
}

Platform::VideoPlayer* RoomObject3D::RcVideoPlayer() const {
    return BehaviourOf<Platform::VideoPlayer>(_rcVideoPlayer);
}

std::shared_ptr<Texture> RoomObject3D::RcVideoTexture() const {
    auto* player = RcVideoPlayer();
    return player != nullptr ? player->TargetTexture() : nullptr;
}

void RoomObject3D::ChangeRoomMode(bool state) {
    if (auto* npc = _npc.Get()) {
        npc->SetActive(!state);
    }
    if (auto* match = _match.Get()) {
        match->SetActive(state);
    }
}

// `count` applies to each row separately: 2 shows children 0 and 1 of every row found. Zero or
// less hides them all, and a count above the row's size shows the whole row.
void RoomObject3D::ShowNpc(int count) {
    auto* npc = _npc.Get();
    if (npc == nullptr) {
        return;
    }
    for (const char* name : {"0", "1", "2", "3"}) {
        auto* row = npc->FindChild(name);
        if (row == nullptr) {
            continue;
        }
        for (std::size_t index = 0; index < row->ChildCount(); ++index) {
            row->Child(index).SetActive(static_cast<int>(index) < count);
        }
    }
}

// The index goes into the child's name unchecked, so chair 3 is "zhuanyi_3"; callers have to
// handle nullptr.
SceneObject* RoomObject3D::Chair(int index) const {
    auto* match = _match.Get();
    return match != nullptr ? match->FindChild(fmt::format("zhuanyi_{}", index)) : nullptr;
}

SceneObject* RoomObject3D::ChairPart(int index, const char* path) const {
    auto* chair = Chair(index);
    return chair != nullptr ? chair->FindChild(path) : nullptr;
}

void RoomObject3D::ShowSeatUser(int index, const std::shared_ptr<ChatSeat>& seat) {
    auto* model = ChairPart(index, "model");
    auto* slot = FindPlayerSlot(model);
    if (model == nullptr || slot == nullptr) {
        return;
    }
    // Without a seat the avatar is only hidden and its model stays as it was. With a seat the
    // model is always set, so a seat in use without a user shows an empty slot.
    if (!seat) {
        model->SetActive(false);
        return;
    }
    model->SetActive(seat->State != ChatState::None);
    std::optional<Character3DData> character;
    if (seat->ChattingUser) {
        character = seat->ChattingUser->character;
    }
    slot->SetModel(std::move(character));
}

// The range check also protects the index into Rows. For 6 the column is 6 % 4 = 2 and the row 6 /
// 4 = 1, giving (0.5, 0.33); for 9 it is column 1 of row 2, giving (0.25, 0).
glm::vec2 RoomObject3D::GetNumberOffset(int num) {
    if (num < 0 || num > 9) {
        return {0, 0};
    }
    constexpr float Rows[] = {0.66f, 0.33f, 0.0f};
    return {0.25f * static_cast<float>(num % 4), Rows[num / 4]};
}

void RoomObject3D::SetNumber(MeshRenderer& renderer, int num) {
    renderer.EditMaterial().textureOffset = GetNumberOffset(num);
}

void RoomObject3D::UpdateSeatState(int mode, int index, int operate) {
    switch (mode) {
        case 3: {
            Log::Info("seat game marks: chair {} shows {}", index, operate);
            auto* bone = ChairPart(index, "Bones_zhuanyi/Bone001");
            auto* first = bone != nullptr ? bone->FindChild("shuzi1") : nullptr;
            auto* second = bone != nullptr ? bone->FindChild("shuzi2") : nullptr;
            auto* firstRenderer = first != nullptr ? first->GetBehaviour<MeshRenderer>() : nullptr;
            auto* secondRenderer = second != nullptr ? second->GetBehaviour<MeshRenderer>() : nullptr;
            // Two plates show a number from 10 on: 37 puts 3 on the first and 7 on the second,
            // moved apart to -0.35 and 0.35.
            if (operate >= 10) {
                if (first != nullptr) {
                    first->GetTransform().SetLocalPosition({-1.77f, -0.35f, 0});
                }
                if (firstRenderer != nullptr) {
                    SetNumber(*firstRenderer, operate / 10);
                }
                if (second != nullptr) {
                    second->GetTransform().SetLocalPosition({-1.77f, 0.35f, 0});
                    second->SetActive(true);
                }
                if (secondRenderer != nullptr) {
                    SetNumber(*secondRenderer, operate % 10);
                }
            } else {
                // A single digit uses the first plate alone. It has to be moved back to the middle
                // and the second one hidden, since an earlier two-digit number may have left both
                // set.
                if (first != nullptr) {
                    first->GetTransform().SetLocalPosition({-1.77f, 0, 0});
                }
                if (firstRenderer != nullptr) {
                    SetNumber(*firstRenderer, operate);
                }
                if (second != nullptr) {
                    second->SetActive(false);
                }
            }
            PlayState(Chair(index), "Up");
            break;
        }
        case 2:
            Tint(ChairPart(index, "Bones_zhuanyi/zhuanyi_D"), {0.68f, 0.25f, 0.68f, 1});
            break;
        // `operate` matters here, unlike in mode 2: 2 tints the part green and any other value
        // red. The tint stays until another one or ResetSeatState replaces it.
        case 1:
            Tint(ChairPart(index, "Bones_zhuanyi/zhuanyi_D"),
                 operate == 2 ? Color{0.25f, 1, 0.27f, 1} : Color{1, 0.13f, 0, 1});
            break;
        default:
            break;
    }
}

void RoomObject3D::ChangeClothes(int index, const Character3DData& clothesdata) {
    if (auto* slot = FindPlayerSlot(ChairPart(index, "model"))) {
        slot->ChangeClothes(IPlayerSlot::Suit, clothesdata);
    }
}

void RoomObject3D::ResetSeatState() {
    for (int index = 1; index <= SeatMax; ++index) {
        ResetSeatState(index);
    }
}

// Undoes the tint and the raised state. The number plates keep their last digits, which the next
// mode 3 update overwrites.
void RoomObject3D::ResetSeatState(int index) {
    if (!_match) {
        return;
    }
    Tint(ChairPart(index, "Bones_zhuanyi/zhuanyi_D"), White);
    PlayState(Chair(index), "stay");
}

DrawLotsController* RoomObject3D::GetDrawlotsController() const {
    return Object().GetBehaviour<DrawLotsController>();
}

// Play is not called here: the prepareCompleted handler set in OnStart does that, so OnStart has
// to come first.
void RoomObject3D::PlayVideo(const std::string& url, double startTime) {
    if (auto* player = VideoPlayer()) {
        player->url = url;
        player->Prepare();
        player->SetTime(startTime);
    }
}

void RoomObject3D::SetLoop(bool loop) {
    if (auto* player = VideoPlayer()) {
        player->isLooping = loop;
    }
}

void RoomObject3D::Seek(double startTime) {
    if (auto* player = VideoPlayer()) {
        player->SetTime(startTime);
    }
}

void RoomObject3D::StopPlayVideo() {
    if (auto* player = VideoPlayer()) {
        player->Stop();
    }
}

void RoomObject3D::PlayWutaiVideo() {
    if (auto* player = WutaiVideoPlayer()) {
        player->url = StreamingAssetsPath() + "/515.mp4";
        player->Play();
    }
}

// The flag is set only if the screen was playing, so one that was stopped before stays stopped. If
// a second entrance video starts while the screen is still paused, the flag keeps its value and
// the screen resumes after the last one.
void RoomObject3D::PauseWutaiVideoForRc() {
    if (auto* player = WutaiVideoPlayer(); player != nullptr && player->IsPlaying()) {
        player->Pause();
        _resumeWutaiAfterRc = true;
    }
}

void RoomObject3D::ResumeWutaiVideoAfterRc() {
    if (auto* player = WutaiVideoPlayer(); player != nullptr && _resumeWutaiAfterRc) {
        player->Play();
        _resumeWutaiAfterRc = false;
    }
}

// The callbacks of an earlier call are replaced without being called. With no entrance player,
// `completed` runs before this method returns, so the caller's state has to be ready by then.
void RoomObject3D::PlayRcVideo(const std::string& url, std::function<void()> onStart, std::function<void()> completed) {
    _rcVideoStartedCallback = std::move(onStart);
    _rcVideoCompletedCallback = std::move(completed);
    auto* player = RcVideoPlayer();
    if (player == nullptr) {
        Log::Warning("entrance video: the room has no entrance player");
        _rcVideoStartedCallback = nullptr;
        EndRcVideo();
        return;
    }
    player->url = url;
    player->Prepare();
}

// A movie of 0.4 × 300.5 gives 1 × 300: 0.4 rounds to 0 and is raised to 1, and 300.5 goes to the
// even neighbour. A target that already has the size is not resized.
void RoomObject3D::EnsureGiftSvgaTargetTextureSize(float movieSize_x, float movieSize_y) {
    auto* camera = GiftSvgaCamera();
    if (camera == nullptr || !camera->target) {
        return;
    }
    // nearbyint rounds half to even in the default rounding mode.
    const int width = std::max(1, static_cast<int>(std::nearbyint(movieSize_x)));
    const int height = std::max(1, static_cast<int>(std::nearbyint(movieSize_y)));
    if (camera->target->Width() == width && camera->target->Height() == height) {
        return;
    }
    camera->target->Resize(width, height);
}

// Only stores the request; a request it replaces is never called.
void RoomObject3D::GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action) {
    _action = std::move(action);
}

void RoomObject3D::OnLateUpdate() {
    if (!_action) {
        return;
    }
    // Taking the request out first lets `action` ask for another screenshot, which then waits for
    // the next OnLateUpdate.
    auto action = std::exchange(_action, nullptr);
    auto* camera = StageCamera();
    if (camera == nullptr) {
        Log::Warning("screenshot: the room has no stage camera");
        action({});
        return;
    }
    // Shared with the camera's capture, which may outlive this object: whichever comes first,
    // the drawing or the frame's end, takes the request.
    _capturing = std::make_shared<ScreenShotAction>(std::move(action));
    auto target = std::make_shared<RenderTexture>(ScreenShotWidth, ScreenShotHeight);
    // The lambda holds the target and the shared request but not `this`, so it can still run after
    // the room is gone. Emptying the shared request tells OnPostRender that it has been answered.
    camera->RenderOnce(target, [target, capturing = _capturing] {
        auto request = std::exchange(*capturing, nullptr);
        if (!request) {
            return;
        }
        auto bytes = PngEncoder::Encode(*target->ReadPixels(), false);
        if (bytes.empty()) {
            Log::Warning("screenshot: the picture cannot be encoded");
        }
        request(std::move(bytes));
    });
}

// Runs after the cameras and lets go of `_capturing` in any case. A null pointer means no capture
// this frame, an empty function that the camera has already answered.
void RoomObject3D::OnPostRender() {
    // Nothing drew the camera this frame (no renderer in this host): the request fails.
    if (auto capturing = std::exchange(_capturing, nullptr); capturing && *capturing) {
        Log::Warning("screenshot: nothing draws the stage camera");
        std::exchange(*capturing, nullptr)({});
    }
}

}  // namespace Ulvane
