#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/RecommendSongListResponse.h"

namespace Ulvane {

struct RecommendSongListRequestBody {
    int start = 0;  // songs to skip: an offset, not a page
    int limit = 0;  // songs wanted
    int room_id = 0;
    int song_type = 0;  // 1 recommended, 3 music, 4 chorus
    int position = 0;   // 1 the song-choosing panel, 2 the owner's recommended-song editor
};
ULVANE_RECORD(RecommendSongListRequestBody, start, limit, room_id, song_type, position)

// Answered by `RecommendSongListResponse`.
class RecommendSongListRequest : public BaseKaraokeAccountRequest {
public:
    RecommendSongListRequest(int roomId, int start, int song_type, int position, int limit)
        : BaseKaraokeAccountRequest(
              "karaoke/song/recommend",
              {.body = RecommendSongListRequestBody{
                   .start = start, .limit = limit, .room_id = roomId, .song_type = song_type, .position = position}}) {}
};

}  // namespace Ulvane
