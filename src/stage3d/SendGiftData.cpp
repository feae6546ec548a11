/*
 * Answers what the queue asks about one gift message: which catalogue entry it plays, which singer
 * it goes to, and which slot and animator states its two avatars take. Slots and states rest on
 * the sexes in the users' outfit records, which may be missing.
 */
#include "stage3d/SendGiftData.h"

#include "room/core/Gift3DInfo.h"
#include "room/core/SongManager.h"

#include <cstdint>
#include <limits>

namespace Ulvane {

namespace {

constexpr int SenderSexGift = 34;  // the one gift whose sender state follows the sender's own sex

std::optional<std::string> SexOf(const GiftSendCmdDataUser& user) {
    if (!user.character) {
        return std::nullopt;
    }
    return user.character->sex;
}

// A missing sex, like any text other than "female", takes the male value.
int BySex(const GiftState3DDataItem& item, const std::optional<std::string>& sex) {
    return sex == "female" ? item.female : item.male;
}

}  // namespace

// GiftSendInfo is declared before GiftInfo, so the message already sits in the member when the id
// is read from it. Swapping the two fields would read a message not yet constructed.
SendGiftData::SendGiftData(GiftSendCmdData giftData)
    : GiftSendInfo(std::move(giftData)), GiftInfo(Gift3DInfo::Instance()->GetGift3DData(DefinitionId(GiftSendInfo))) {}

int SendGiftData::DefinitionId(const GiftSendCmdData& giftData) {
    if (giftData.outfit) {
        // Ids come from the network: a key past the int range finds nothing rather than overflowing.
        const std::int64_t key = std::int64_t{giftData.outfit->gift_id} * 10 + giftData.outfit->colour;
        // Gift 12 in colour 3 looks up 123; a negative key gives 0 as well.
        return key >= 0 && key <= std::numeric_limits<int>::max() ? static_cast<int>(key) : 0;
    }
    return giftData.gift ? giftData.gift->id : 0;
}

std::optional<StageCharacterType> SendGiftData::GetStageCharacterType(const SongManager& songManager) const {
    const auto& song = songManager.CurrentSong();
    if (!song) {
        return std::nullopt;
    }
    // Tested before the chorus partner, so a user who is both counts as the singer.
    if (GiftSendInfo.receiver.id == song->user.id) {
        return StageCharacterType::Singer;
    }
    if (song->chrous_user && GiftSendInfo.receiver.id == song->chrous_user->id) {
        return StageCharacterType::Chorus;
    }
    return std::nullopt;
}

Platform::Ref<Platform::SceneObject> SendGiftData::GetGiftSender(const StageCharacter& stateCharacter) const {
    // Two optionals are compared, so a known sex against a missing one counts as different.
    return SenderSex() != ReceiverSex() ? stateCharacter.GiftSenderOppositeSex : stateCharacter.GiftSenderSameSex;
}

int SendGiftData::GetGiftSendState(const GiftState3DData& state) const {
    const bool ownSex = GiftSendInfo.gift && GiftSendInfo.gift->id == SenderSexGift;
    return BySex(state.send, ownSex ? SenderSex() : ReceiverSex());
}

int SendGiftData::GetGiftReceiveState(const GiftState3DData& state) const {
    return BySex(state.recv, SenderSex());
}

bool SendGiftData::ShouldPlayUnityAnimation(const SongManager& /*songManager*/) const {
    return GiftInfo && GiftInfo->animation_type == Gift3DInfo::AnimationTypeUnity;
}

std::optional<std::string> SendGiftData::SenderSex() const {
    return SexOf(GiftSendInfo.sender);
}

std::optional<std::string> SendGiftData::ReceiverSex() const {
    return SexOf(GiftSendInfo.receiver);
}

}  // namespace Ulvane
