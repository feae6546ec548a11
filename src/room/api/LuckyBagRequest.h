#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/LuckyBagModel.h"

#include <optional>

namespace Ulvane {

struct LuckyBagRequestBody {
    int room_id = 0;
};
ULVANE_RECORD(LuckyBagRequestBody, room_id)

struct LuckyBagResponse {
    std::optional<LuckyBagModel> lucky_bag;  // none: the room offers no bag
};
ULVANE_RECORD(LuckyBagResponse, lucky_bag)

// The room's current lucky bag. Answer: LuckyBagResponse.
class LuckyBagRequest : public BaseKaraokeAccountRequest {
public:
    explicit LuckyBagRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/room/luckybag", {.body = LuckyBagRequestBody{.room_id = roomId}}) {}
};

}  // namespace Ulvane
