#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/ChoosenSongItem.h"

#include <optional>

namespace Ulvane {

// The room's song queue, as the queue request answers it and the queue-change notification
// carries it.
struct ChoosenSongListRequestResonse {
    List<ChoosenSongItem> list;  // in queue order; the first is being sung
    std::optional<int> selected_gift_id;
    std::optional<int> selected_chorus_gift_id;
    int next_song_type = 0;  // 0 starts by itself, 1 waits for the owner or an administrator
    int total = 0;
};
ULVANE_RECORD(ChoosenSongListRequestResonse, list, selected_gift_id, selected_chorus_gift_id, next_song_type, total)

}  // namespace Ulvane
