#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/EmptyCmdData.h"

namespace Ulvane {

// Travels as the body, whatever its name says. The price is the client's, as the back end
// expects; a repeat from the combo button sends 0 and 0.
struct GiftClothesQueries {
    int room_id = 0;
    int receive_id = 0;  // the buyer's own id when bought for oneself
    int outfit_id = 0;
    int gift_id = 0;
    int price = 0;   // diamonds
    int expire = 0;  // days
};
ULVANE_RECORD(GiftClothesQueries, room_id, receive_id, outfit_id, gift_id, price, expire)

// Gives or buys an outfit. Answer: EmptyCmdData.
class GiftClothesRequest : public BaseKaraokeRequireAccountRequest {
public:
    GiftClothesRequest(int roomId, int receiveid, int outfitid, int giftid, int price, int expire)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/send/outfit", {.body = GiftClothesQueries{
                                                                            .room_id = roomId,
                                                                            .receive_id = receiveid,
                                                                            .outfit_id = outfitid,
                                                                            .gift_id = giftid,
                                                                            .price = price,
                                                                            .expire = expire,
                                                                        }}) {}
};

}  // namespace Ulvane
