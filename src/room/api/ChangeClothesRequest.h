#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Travels as the body, whatever its name says.
struct ChangeClothesQueries {
    int room_id = 0;
    int outfit_id = 0;
};
ULVANE_RECORD(ChangeClothesQueries, room_id, outfit_id)

// Puts on an owned outfit. Answer: EmptyModel.
class ChangeClothesRequest : public BaseKaraokeRequireAccountRequest {
public:
    ChangeClothesRequest(int roomId, int outfitid)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/changeOutfit",
                                           {.body = ChangeClothesQueries{.room_id = roomId, .outfit_id = outfitid}}) {}
};

}  // namespace Ulvane
