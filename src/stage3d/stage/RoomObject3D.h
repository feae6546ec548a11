#pragma once
#include "foundation/Character3DData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"

#include <glm/vec2.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class Camera;
class MeshRenderer;
class RenderTexture;
class TemplateFields;
class Texture;
class VideoPlayer;
}  // namespace Ulvane::Platform

namespace Ulvane {

class DrawLotsController;
class ChatSeat;

// The room around the stage, on the root of the room's scenery template: the audience figures,
// the eight swivel chairs of the seat games with their avatars, tints and number plates, the
// three video players (the room screen, the looping stage screen and the entrance video) and
// the cameras. The scenes reach these only through its operations. Main thread only.
class RoomObject3D : public Platform::Behaviour {
public:
    static constexpr int SeatMax = 8;

    // The folder of the clips shipped with the module; the stage screen plays "/515.mp4" in it.
    static const std::string& StreamingAssetsPath();
    static void SetStreamingAssetsPath(std::string path);

    // The figures show exactly when `state` is false, the chairs exactly when it is true.
    void ChangeRoomMode(bool state);
    // The first `count` figures of each row "0" to "3" show, the rest hide.
    void ShowNpc(int count);
    // The avatar on chair `index` (1 to 8): hidden without a seat, else shown while the seat is
    // in use, wearing its user's outfit (none empties it).
    void ShowSeatUser(int index, const std::shared_ptr<ChatSeat>& seat);
    // The seat-game feedback on chair `index`: marks (3), answers (2), lights (1).
    void UpdateSeatState(int mode, int index, int operate);
    // The cell of the 4 × 3 digit atlas that shows `num`; (0, 0) outside 0 to 9.
    static glm::vec2 GetNumberOffset(int num);
    static void SetNumber(Platform::MeshRenderer& renderer, int num);
    // Dresses the avatar on chair `index` in the suit of `clothesdata`.
    void ChangeClothes(int index, const Character3DData& clothesdata);
    void ResetSeatState();
    // Chair `index` white and at rest.
    void ResetSeatState(int index);
    DrawLotsController* GetDrawlotsController() const;
    // Chair `index` (1 to 8), nullptr without the seat-game group.
    Platform::SceneObject* Chair(int index) const;

    // The room screen: prepares `url` at `startTime` seconds and plays once prepared.
    void PlayVideo(const std::string& url, double startTime);
    void SetLoop(bool loop);
    void Seek(double startTime);
    void StopPlayVideo();
    void PlayWutaiVideo();
    // The entrance video: `onStart` when it starts, `completed` when it ends or cannot play,
    // each once; a later call replaces both. The stage screen pauses meanwhile.
    void PlayRcVideo(const std::string& url, std::function<void()> onStart, std::function<void()> completed);

    // A picture of the stage camera's view, 1350 × 1200 RGB, as PNG bytes for `action` after the
    // cameras of the next frame; a later request before then replaces this one. Without a
    // stage camera or a renderer `action` gets empty bytes.
    void GetScreenShot(std::function<void(std::vector<std::uint8_t>)> action);
    static constexpr int ScreenShotWidth = 1350;
    static constexpr int ScreenShotHeight = 1200;

    // Fits the gift camera's target to a movie of `movieSize_x` × `movieSize_y` (rounded half to
    // even, at least 1).
    void EnsureGiftSvgaTargetTextureSize(float movieSize_x, float movieSize_y);

    Platform::Camera* StageCamera() const;
    Platform::Camera* ImageFrameSvgaCamera() const;
    Platform::Camera* GiftSvgaCamera() const;
    const std::shared_ptr<Platform::RenderTexture>& SvgaRenderTexture() const { return _svgaRenderTxture; }
    Platform::VideoPlayer* VideoPlayer() const;
    Platform::VideoPlayer* WutaiVideoPlayer() const;
    Platform::VideoPlayer* RcVideoPlayer() const;
    // The entrance video's picture, which the room's main screen shows.
    std::shared_ptr<Platform::Texture> RcVideoTexture() const;

    // Template fields: refs "videoPlayer", "wutaiVideoPlayer", "rcVideoPlayer" (objects with a
    // "VideoPlayer"), "stageCamera", "imageFrameSvgaCamera", "giftSvgaCamera" (objects with a
    // "Camera"), "npc", "match".
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnStart() override;
    void OnLateUpdate() override;
    void OnPostRender() override;

private:
    void PauseWutaiVideoForRc();
    void ResumeWutaiVideoAfterRc();
    void EndRcVideo();
    Platform::SceneObject* ChairPart(int index, const char* path) const;

    using ObjectRef = Platform::Ref<Platform::SceneObject>;
    ObjectRef _videoPlayer, _wutaiVideoPlayer, _rcVideoPlayer;
    ObjectRef _stageCamera, _imageFrameSvgaCamera, _giftSvgaCamera;
    ObjectRef _npc, _match;
    std::shared_ptr<Platform::RenderTexture> _svgaRenderTxture;
    std::function<void()> _rcVideoCompletedCallback;
    std::function<void()> _rcVideoStartedCallback;
    bool _resumeWutaiAfterRc = false;
    using ScreenShotAction = std::function<void(std::vector<std::uint8_t>)>;
    ScreenShotAction _action;
    // The request being drawn this frame; still set after the cameras when nothing drew it.
    std::shared_ptr<ScreenShotAction> _capturing;
};

}  // namespace Ulvane
