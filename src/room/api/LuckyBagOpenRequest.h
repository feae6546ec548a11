#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/LuckyBagModel.h"

#include <optional>

namespace Ulvane {

// "luckbag" without the y, as on the wire.
struct LuckyBagOpenRequestBody {
    int room_id = 0;
    int luckbag_id = 0;
    int luckbag_type = 0;
};
ULVANE_RECORD(LuckyBagOpenRequestBody, room_id, luckbag_id, luckbag_type)

struct LuckyBagOpenResponse {
    int flower_count = 0;  // flowers the bag brought
    std::optional<LuckyBagModel> next_lucky_bag;
};
ULVANE_RECORD(LuckyBagOpenResponse, flower_count, next_lucky_bag)

// Opens a bag whose countdown has ended. Answer: LuckyBagOpenResponse.
class LuckyBagOpenRequest : public BaseKaraokeAccountRequest {
public:
    LuckyBagOpenRequest(int roomId, int luckbagId, int luckbagType)
        : BaseKaraokeAccountRequest("karaoke/room/luckybag/open",
                                    {.body = LuckyBagOpenRequestBody{
                                         .room_id = roomId, .luckbag_id = luckbagId, .luckbag_type = luckbagType}}) {}
};

}  // namespace Ulvane
