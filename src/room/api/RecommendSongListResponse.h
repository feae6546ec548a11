#pragma once
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/SongItem.h"

#include <memory>

namespace Ulvane {

// One page of songs: a catalogue tab or the owner's recommended-song list.
struct RecommendSongListResponse {
    List<std::shared_ptr<SongItem>> list;
};
ULVANE_RECORD(RecommendSongListResponse, list)

}  // namespace Ulvane
