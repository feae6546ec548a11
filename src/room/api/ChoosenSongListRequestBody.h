#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// The room and the kind of list: the queue's type, or always 1 for the online count.
struct ChoosenSongListRequestBody {
    int room_id = 0;
    int type = 0;
};
ULVANE_RECORD(ChoosenSongListRequestBody, room_id, type)

}  // namespace Ulvane
