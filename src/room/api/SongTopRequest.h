#pragma once
#include "foundation/BaseRequest.h"
#include "room/api/SongOperationRequestBody.h"

namespace Ulvane {

// Moves a queue entry to the top. Answer: EmptyModel (any data, or none).
class SongTopRequest : public BaseKaraokeAccountRequest {
public:
    SongTopRequest(int roomId, int songId, int userId)
        : BaseKaraokeAccountRequest(
              "karaoke/song/top",
              {.body = SongOperationRequestBody{.room_id = roomId, .song_id = songId, .user_id = userId}}) {}
};

}  // namespace Ulvane
