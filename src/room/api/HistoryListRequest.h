/*
 * Fetches the song history of one room, with the room id sent in the queries rather than in a
 * body.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/SongItem.h"

#include <memory>

namespace Ulvane {

struct HistoryListRequestQueries {
    int room_id = 0;
};
ULVANE_RECORD(HistoryListRequestQueries, room_id)

struct HistoryListResponse {
    // The elements are shared pointers, so a copied list still refers to the same songs.
    List<std::shared_ptr<SongItem>> list;  // the whole history, unpaged
};
ULVANE_RECORD(HistoryListResponse, list)

class HistoryListRequest : public BaseKaraokeAccountRequest {
public:
    explicit HistoryListRequest(int roomId)
        : BaseKaraokeAccountRequest("karaoke/song/history", {.queries = HistoryListRequestQueries{.room_id = roomId}}) {
    }
};

}  // namespace Ulvane
