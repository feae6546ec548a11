#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

#include <string>
#include <utility>

namespace Ulvane {

struct SongCustomSortRequestBody {
    int room_id = 0;
    int song_id = 0;
    std::string sort;  // "asc": one place towards the start; "desc": one towards the end
};
ULVANE_RECORD(SongCustomSortRequestBody, room_id, song_id, sort)

// Sent as asked, also for a move past either end: the back end sets the bounds.
class SongCustomSortRequest : public BaseKaraokeAccountRequest {
public:
    SongCustomSortRequest(int room_id, int song_id, std::string sort)
        : BaseKaraokeAccountRequest(
              "karaoke/song/custom/sort",
              {.body = SongCustomSortRequestBody{.room_id = room_id, .song_id = song_id, .sort = std::move(sort)}}) {}
};

}  // namespace Ulvane
