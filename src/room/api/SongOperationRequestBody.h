#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Names one entry of the song queue: its song and the user who chose it.
struct SongOperationRequestBody {
    int room_id = 0;
    int song_id = 0;
    int user_id = 0;
};
ULVANE_RECORD(SongOperationRequestBody, room_id, song_id, user_id)

}  // namespace Ulvane
