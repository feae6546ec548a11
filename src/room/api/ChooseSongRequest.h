#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct ChooseSongReuqestBody {
    int room_id = 0;
    int song_id = 0;
};
ULVANE_RECORD(ChooseSongReuqestBody, room_id, song_id)

// Success carries nothing.
struct ChooseSongResponse {};
ULVANE_RECORD(ChooseSongResponse)

// Puts a song into the room's queue.
class ChooseSongRequest : public BaseKaraokeAccountRequest {
public:
    ChooseSongRequest(int roomId, int songId)
        : BaseKaraokeAccountRequest("karaoke/song/choose",
                                    {.body = ChooseSongReuqestBody{.room_id = roomId, .song_id = songId}}) {}
};

}  // namespace Ulvane
