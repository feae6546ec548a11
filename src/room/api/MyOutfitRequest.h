#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

// Travels as the body, whatever its name says.
struct MyOutfitQueries {
    int room_id = 0;
};
ULVANE_RECORD(MyOutfitQueries, room_id)

// An outfit the signed-in user owns. `model` is the outfit's parts joined by "_", the third
// giving the sex it fits ("1" male, "0" female); `icon` names a picture of the gift package.
struct MyOutfitResponseItem {
    int id = 0;
    std::string name;
    int expire = 0;  // days left; 0 shows none
    std::string model;
    std::string icon;
};
ULVANE_RECORD(MyOutfitResponseItem, id, name, expire, model, icon)

struct MyOutfitResponse {
    List<MyOutfitResponseItem> list;
};
ULVANE_RECORD(MyOutfitResponse, list)

// The outfits the signed-in user owns. Answer: MyOutfitResponse.
class MyOutfitRequest : public BaseKaraokeRequireAccountRequest {
public:
    explicit MyOutfitRequest(int roomId)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/myOutfit", {.body = MyOutfitQueries{.room_id = roomId}}) {}
};

}  // namespace Ulvane
