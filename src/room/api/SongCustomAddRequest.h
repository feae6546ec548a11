#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct SongCustomAddRequestBody {
    int room_id = 0;
    int song_id = 0;
};
ULVANE_RECORD(SongCustomAddRequestBody, room_id, song_id)

class SongCustomAddRequest : public BaseKaraokeAccountRequest {
public:
    SongCustomAddRequest(int room_id, int song_id)
        : BaseKaraokeAccountRequest("karaoke/song/custom/add",
                                    {.body = SongCustomAddRequestBody{.room_id = room_id, .song_id = song_id}}) {}
};

}  // namespace Ulvane
