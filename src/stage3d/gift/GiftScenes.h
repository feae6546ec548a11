#pragma once
#include "foundation/Character3DData.h"
#include "platform/base/Lifetime.h"
#include "room/api/Gift3DDataAnimationUnity.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Platform {
class SceneObject;
}

namespace Ulvane {

class IStageScene;
class SendGiftData;

// The short full-screen scenes of the gift queue: the 3D gift room, where the sender's avatar
// hands the gift to the receiver's, and the outfit show. They reach the stage through the
// karaoke scene, or the live scene when `live`, looked up at each step. Every scene ends by
// calling its completion exactly once, also when the room, an avatar or the scene itself is
// missing, so the queue never waits for ever. Owned by the gift queue; destroying it drops the
// scenes under way silently. Main thread only.
class GiftScenes {
public:
    using Completion = std::function<void()>;

    // An open gift room that has not ended after this long is closed as if it had ended.
    static constexpr double SceneLimitSeconds = 30;
    // The gift whose receiver always wears `Gift37Suit` in the scene.
    static constexpr int SuitGift = 37;
    static constexpr const char* Gift37Suit = "suit44_1_1_1_1";

    explicit GiftScenes(bool live) : _live(live) {}

    // Plays the 3D scene of `data`; without a 3D configuration, or in the live room before its
    // scenery exists, completes at once.
    void TriggerGiftAction(std::shared_ptr<SendGiftData> data, Completion completed);
    // Fills the open gift room: receiver on "Gift_Receive", sender on "Gift_Send".
    void PlayCameraAnimCallback(std::shared_ptr<SendGiftData> data, Platform::SceneObject& giftroom, int giftId,
                                int recvstate, int sendstate, std::optional<Prop3DData> prop, Completion completed);
    // Places the sender's avatar object in the gift room (local position and rotation).
    static void UpdateSenderPosition(const std::optional<std::string>& sex, Platform::SceneObject& obj, int giftid,
                                     const std::optional<Gift3DDataAnimationUnity>& config);

    // Loads `clothesdata` into the stage's outfit-show slot and opens the show; `loaded` gets
    // true once the avatar shows, false when it cannot (no stage, no slot, a failed load).
    // Closing the show is the caller's.
    void TriggerClothesAction(Character3DData clothesdata, std::function<void(bool)> loaded);
    // Empties the outfit-show slot and shows the stage again.
    void CloseClothesShow();

private:
    IStageScene* Scene() const;
    // Closes the gift room, empties both slots and completes; runs once per scene.
    struct Running;
    void Fill(const std::shared_ptr<Running>& running, std::shared_ptr<SendGiftData> data,
              Platform::SceneObject& giftroom, int giftId, int recvstate, int sendstate,
              std::optional<Prop3DData> prop);
    void Finish(const std::shared_ptr<Running>& running);

    bool _live;
    std::vector<std::shared_ptr<Running>> _running;
    Platform::Lifetime _lifetime;
};

}  // namespace Ulvane
