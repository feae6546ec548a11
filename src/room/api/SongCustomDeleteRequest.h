#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct SongCustomDeleteRequestBody {
    int room_id = 0;
    int song_id = 0;
};
ULVANE_RECORD(SongCustomDeleteRequestBody, room_id, song_id)

class SongCustomDeleteRequest : public BaseKaraokeAccountRequest {
public:
    SongCustomDeleteRequest(int room_id, int song_id)
        : BaseKaraokeAccountRequest("karaoke/song/custom/delete",
                                    {.body = SongCustomDeleteRequestBody{.room_id = room_id, .song_id = song_id}}) {}
};

}  // namespace Ulvane
