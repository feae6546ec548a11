#pragma once
#include "foundation/GiftSendCmdDataUser.h"
#include "foundation/Model.h"
#include "room/core/GiftSendCmdDataGift.h"
#include "room/core/GiftSendCmdDataLuckyBag.h"
#include "room/core/GiftSendCmdDataSong.h"
#include "room/core/OutfitCmdData.h"

#include <optional>

namespace Ulvane {

// Data of "/gift/send" and "/outfit/send". `gift` comes with every gift and `outfit` with
// every outfit; an outfit decides the catalogue entry.
struct GiftSendCmdData {
    GiftSendCmdDataUser sender;
    GiftSendCmdDataUser receiver;
    std::optional<GiftSendCmdDataUser> singer;  // carried only
    std::optional<GiftSendCmdDataUser> owner;   // carried only
    std::optional<GiftSendCmdDataSong> song;    // carried only
    std::optional<GiftSendCmdDataGift> gift;
    std::optional<OutfitCmdData> outfit;
    std::optional<GiftSendCmdDataLuckyBag> lucky_bag;
    std::optional<GiftSendCmdDataUser> cp_info;  // the sender's CP partner
    bool is_cp = false;
    int cp_grade = 0;         // picks the badge "cp_v{0}"
    int intimacy_amount = 0;  // intimacy points the gift added; 0 for none
};
ULVANE_RECORD(GiftSendCmdData, sender, receiver, singer, owner, song, gift, outfit, lucky_bag, cp_info, is_cp, cp_grade,
              intimacy_amount)

}  // namespace Ulvane
