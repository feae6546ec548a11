#pragma once
#include "foundation/BaseRequest.h"
#include "room/api/SongOperationRequestBody.h"

namespace Ulvane {

// Takes a queue entry off the queue. Answer: EmptyModel.
class SongDeleteRequest : public BaseKaraokeAccountRequest {
public:
    SongDeleteRequest(int roomId, int songId, int userId)
        : BaseKaraokeAccountRequest(
              "karaoke/song/delete",
              {.body = SongOperationRequestBody{.room_id = roomId, .song_id = songId, .user_id = userId}}) {}
};

}  // namespace Ulvane
