#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct LiveSendGiftRequestBody {
    int room_id = 0;
    int recv_id = 0;  // the receiving user
    int song_id = 0;  // the current song
    int gift_id = 0;
};
ULVANE_RECORD(LiveSendGiftRequestBody, room_id, recv_id, song_id, gift_id)

// The live room's gift, answered by `SendGiftResponse`.
class LiveSendGiftRequest : public BaseKaraokeRequireAccountRequest {
public:
    LiveSendGiftRequest(int room_id, int recv_id, int song_id, int gift_id)
        : BaseKaraokeRequireAccountRequest(
              "karaoke/gift/live/send",
              {.body = LiveSendGiftRequestBody{
                   .room_id = room_id, .recv_id = recv_id, .song_id = song_id, .gift_id = gift_id}}) {}
};

}  // namespace Ulvane
