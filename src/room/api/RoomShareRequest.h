#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>

namespace Ulvane {

struct RoomShareRequestQueries {
    int room_id = 0;
};
ULVANE_RECORD(RoomShareRequestQueries, room_id)

// What a room invitation shows; `url` is its link.
struct RoomShareResponse {
    std::string user_icon;
    std::string user_name;
    std::string desc;
    std::string url;
};
ULVANE_RECORD(RoomShareResponse, user_icon, user_name, desc, url)

// The content of an invitation to a room. Answer: RoomShareResponse.
class RoomShareRequest : public BaseKaraokeAccountRequest {
public:
    explicit RoomShareRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/share", {.queries = RoomShareRequestQueries{.room_id = room_id}}) {}
};

}  // namespace Ulvane
