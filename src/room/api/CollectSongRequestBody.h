#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Sent both to collect a song and to cancel the collection.
struct CollectSongRequestBody {
    int song_id = 0;
};
ULVANE_RECORD(CollectSongRequestBody, song_id)

}  // namespace Ulvane
