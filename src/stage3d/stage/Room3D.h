#pragma once
#include "foundation/Character3DData.h"
#include "platform/engine/Behaviour.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "stage3d/stage/StageCharacter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class TemplateFields;
}

namespace Ulvane {

class CameraAnim;
class IPlayerSlot;

// The karaoke room's stage: three stage positions (middle for a solo singer, left and right for
// a chorus), each a singer and two gift senders, plus the own-avatar slot, the private room's
// seat slots and the outfit-show slot, all placed in the stage's template. It passes the song
// stage's cues to whoever stands on the stage. Main thread only.
class Room3D : public Platform::Behaviour {
public:
    StageCharacter MiddleStageChacracter;
    StageCharacter LeftStageChacracter;
    StageCharacter RightStageChacracter;
    Room3DSingerMode Mode = Room3DSingerMode::Single;

    // The position for `type` in the current mode, or none (the chorus in Single mode).
    std::optional<StageCharacter> GetStageCharacter(StageCharacterType type) const;
    // Stages the current song: solo in the middle, or a chorus left and right.
    void SetModel(std::optional<Character3DData> singer, std::optional<Character3DData> chorusSinger, int singerId,
                  std::optional<int> chorusSingerId);
    // Cues to the singers of the current mode (in Chorus mode the left one first).
    void Greeting();
    void Sing();
    void SingIdle();
    void Farewell();
    void ClearGiftModel();

    // The private room's seat slot at `seatIndex`; nullptr outside the seats.
    IPlayerSlot* GetSeat(int seatIndex) const;
    int SeatCount() const { return static_cast<int>(_seats.size()); }
    IPlayerSlot* Self() const;
    IPlayerSlot* ShowClothesController() const;
    CameraAnim* StageCamera() const;

    // The stage camera's gift scene (see `CameraAnim::PlayCAnim`).
    void PlayCAnim(int giftid, int state, std::function<void(Platform::SceneObject&)> callback);
    // The stage hides for the outfit show (61) and shows for any other state.
    void PlayClothesAnim(int state, const std::string& sex);
    // "stagedown/seat3" and "stagedown/seat5" show exactly when `heigh` is 1.
    void ShowSeatPlayer(int heigh);
    // Each singer slot (middle, left, right) showing `userId` changes its suit.
    void SingerChangeClothes(int userId, const Character3DData& clothesdata);

    // Template fields, each a ref to a slot object: "singer", "giftSenderOppositeSex",
    // "giftSenderSameSex", the same with "left" and "right" in front ("leftSinger", ...),
    // "clothesShow", "self" and "seats" (a list).
    void ReadFields(const Platform::TemplateFields& fields);

protected:
    void OnCreate() override;

private:
    template <typename Cue>
    void ToSingers(Cue cue);

    using SlotRef = Platform::Ref<Platform::SceneObject>;
    SlotRef _singer, _giftSenderOppositeSex, _giftSenderSameSex;
    SlotRef _leftSinger, _leftGiftSenderOppositeSex, _leftGiftSenderSameSex;
    SlotRef _rightSinger, _rightGiftSenderOppositeSex, _rightGiftSenderSameSex;
    SlotRef _clothesShow;
    SlotRef _self;
    std::vector<SlotRef> _seats;
    SlotRef _stageObject;
};

}  // namespace Ulvane
