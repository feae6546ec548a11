#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/CollectSongRequestBody.h"
#include "room/api/SongItem.h"

namespace Ulvane {

// Declared for the wire; the collect request is answered by `EmptyModel`.
struct CollectSongResponse {
    SongItem song;
};
ULVANE_RECORD(CollectSongResponse, song)

class CollectSongRequest : public BaseKaraokeAccountRequest {
public:
    explicit CollectSongRequest(int songId)
        : BaseKaraokeAccountRequest("karaoke/song/collect", {.body = CollectSongRequestBody{.song_id = songId}}) {}
};

}  // namespace Ulvane
