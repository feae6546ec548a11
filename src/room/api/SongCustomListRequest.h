#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/RecommendSongListResponse.h"

namespace Ulvane {

struct SongCustomListRequestBody {
    int room_id = 0;
    int page = 0;  // counted from 1
};
ULVANE_RECORD(SongCustomListRequestBody, room_id, page)

// The owner's recommended-song list, answered by `RecommendSongListResponse`.
class SongCustomListRequest : public BaseKaraokeAccountRequest {
public:
    SongCustomListRequest(int room_id, int page)
        : BaseKaraokeAccountRequest("karaoke/song/custom/list",
                                    {.body = SongCustomListRequestBody{.room_id = room_id, .page = page}}) {}
};

}  // namespace Ulvane
