#pragma once
#include "foundation/BaseRequest.h"
#include "room/api/ChoosenSongListRequestBody.h"

namespace Ulvane {

// The room's song queue, answered by `ChoosenSongListRequestResonse`; type 0 asks for all of it.
class ChoosenSongListRequest : public BaseKaraokeAccountRequest {
public:
    ChoosenSongListRequest(int roomId, int type)
        : BaseKaraokeAccountRequest("karaoke/song/list",
                                    {.body = ChoosenSongListRequestBody{.room_id = roomId, .type = type}}) {}
};

}  // namespace Ulvane
