#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"

#include <optional>
#include <string>

namespace Ulvane {

struct RoomListRequestQueries {
    int count = 1;
    std::optional<std::string> seq;  // none is sent as the name with an empty value
};
ULVANE_RECORD(RoomListRequestQueries, count, seq)

struct RoomListResponseItem {
    int id = 0;
};
ULVANE_RECORD(RoomListResponseItem, id)

struct RoomListResponse {
    List<RoomListResponseItem> list;
};
ULVANE_RECORD(RoomListResponse, list)

// The rooms one may enter, one at a time. Answer: RoomListResponse.
class RoomListRequest : public BaseKaraokeAccountRequest {
public:
    RoomListRequest() : BaseKaraokeAccountRequest("karaoke/room/list/v2", {.queries = RoomListRequestQueries{}}) {}
};

}  // namespace Ulvane
