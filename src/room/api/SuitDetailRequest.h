#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Travels as the body, whatever its name says.
struct SuitDetailQueries {
    int room_id = 0;
    int gift_id = 0;
};
ULVANE_RECORD(SuitDetailQueries, room_id, gift_id)

// A validity option of an outfit.
struct PriceItem {
    int price = 0;   // diamonds
    int expire = 0;  // days
};
ULVANE_RECORD(PriceItem, price, expire)

// An outfit of a suit gift; `icon` names a picture of the gift package.
struct SuitDetailItem {
    int id = 0;
    int gift_id = 0;
    std::string name;
    std::string icon;
    int sub_type = 0;
    List<PriceItem> price;
};
ULVANE_RECORD(SuitDetailItem, id, gift_id, name, icon, sub_type, price)

struct SuitDetailResponse {
    List<SuitDetailItem> list;  // in the order shown; the first is preselected
};
ULVANE_RECORD(SuitDetailResponse, list)

// The outfits and validity options of a suit gift. Answer: SuitDetailResponse.
class SuitDetailRequest : public BaseKaraokeRequireAccountRequest {
public:
    SuitDetailRequest(int room_id, int gift_id)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/outfitDetail",
                                           {.body = SuitDetailQueries{.room_id = room_id, .gift_id = gift_id}}) {}
};

}  // namespace Ulvane
