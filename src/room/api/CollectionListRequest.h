#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/SongItem.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace Ulvane {

struct CollectionListRequestQueries {
    int room_id = 0;
    std::optional<std::string> seq;  // the paging cursor: none for the first page
};
ULVANE_RECORD(CollectionListRequestQueries, room_id, seq)

struct CollectionListResponse {
    List<std::shared_ptr<SongItem>> list;
    std::optional<std::string> seq;  // the cursor of the next page; none at the end
};
ULVANE_RECORD(CollectionListResponse, list, seq)

// The signed-in user's collected songs, one page per cursor.
class CollectionListRequest : public BaseKaraokeAccountRequest {
public:
    CollectionListRequest(int roomId, std::optional<std::string> seq)
        : BaseKaraokeAccountRequest("karaoke/song/collect/list", {.queries = CollectionListRequestQueries{
                                                                      .room_id = roomId, .seq = std::move(seq)}}) {}
};

}  // namespace Ulvane
