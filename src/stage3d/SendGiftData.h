#pragma once
#include "room/api/Gift3DData.h"
#include "room/core/GiftSendCmdData.h"
#include "stage3d/stage/StageCharacter.h"

#include <optional>

namespace Ulvane {

class SongManager;

enum class GiftActionState { None = 0, Playing = 1, Completed = 2 };

// One gift or outfit waiting in, or playing from, the gift queue. Jobs are compared by
// identity: the queue and the bubbles share them through `shared_ptr`.
class SendGiftData {
public:
    // Takes the catalogue entry of the message's definition id from the loaded catalogue.
    explicit SendGiftData(GiftSendCmdData giftData);
    SendGiftData(GiftSendCmdData giftData, std::optional<Gift3DData> giftInfo)
        : GiftSendInfo(std::move(giftData)), GiftInfo(std::move(giftInfo)) {}

    // The catalogue id of a message: an outfit's gift id × 10 + colour, else the gift's id, 0
    // with neither.
    static int DefinitionId(const GiftSendCmdData& giftData);

    // Singer when the receiver sings the current song, Chorus when the receiver is its chorus
    // partner, none otherwise (also without a current song).
    std::optional<StageCharacterType> GetStageCharacterType(const SongManager& songManager) const;
    // The sender's slot beside `stateCharacter`: the opposite-sex one when the sexes differ
    // (two users without outfit records count as the same sex).
    Platform::Ref<Platform::SceneObject> GetGiftSender(const StageCharacter& stateCharacter) const;
    // The sender's animator state: chosen by the receiver's sex, by the sender's own for gift 34.
    int GetGiftSendState(const GiftState3DData& state) const;
    // The receiver's animator state, chosen by the sender's sex.
    int GetGiftReceiveState(const GiftState3DData& state) const;
    bool ShouldPlayUnityAnimation(const SongManager& songManager) const;

    // The `sex` of the sender's or receiver's outfit, none without one.
    std::optional<std::string> SenderSex() const;
    std::optional<std::string> ReceiverSex() const;

    float CurrentTime = 0;  // engine seconds when it started playing
    GiftActionState State = GiftActionState::None;
    GiftSendCmdData GiftSendInfo;
    std::optional<Gift3DData> GiftInfo;
};

}  // namespace Ulvane
