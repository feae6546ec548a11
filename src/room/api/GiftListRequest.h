#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct GiftListQueries {
    int room_id = 0;
};
ULVANE_RECORD(GiftListQueries, room_id)

// A gift a room offers. `price` is in flowers for `gift_type` 1 and in diamonds otherwise;
// `gift_type`: 1 flower, 2 diamond, 3 outfit, 4 partner gift; `sub_type` 1 marks a lucky-bag
// gift, and 2 to 4 tell an outfit's receivers.
struct GiftListResponseItem {
    int id = 0;
    std::string name;
    int price = 0;
    int gift_type = 0;
    int sub_type = 0;
};
ULVANE_RECORD(GiftListResponseItem, id, name, price, gift_type, sub_type)

struct GiftListResponse {
    List<GiftListResponseItem> list;  // in the order offered
};
ULVANE_RECORD(GiftListResponse, list)

// The gifts a room offers. Answer: GiftListResponse.
class GiftListRequest : public BaseKaraokeRequireAccountRequest {
public:
    explicit GiftListRequest(int roomId)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/list", {.queries = GiftListQueries{.room_id = roomId}}) {}
};

}  // namespace Ulvane
