#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/SendGiftResponse.h"

namespace Ulvane {

struct SendGiftBody {
    int room_id = 0;
    int user_id = 0;  // the sender
    int song_id = 0;  // the song being sung; 0 for none and for repeats from the combo button
    int recv_id = 0;
    int gift_id = 0;
};
ULVANE_RECORD(SendGiftBody, room_id, user_id, song_id, recv_id, gift_id)

// A gift to one user. Answer: SendGiftResponse.
class SendGiftRequest : public BaseKaraokeRequireAccountRequest {
public:
    SendGiftRequest(int roomId, int userId, int songId, int receiverId, int giftId)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/send/v2", {.body = SendGiftBody{.room_id = roomId,
                                                                                         .user_id = userId,
                                                                                         .song_id = songId,
                                                                                         .recv_id = receiverId,
                                                                                         .gift_id = giftId}}) {}
};

}  // namespace Ulvane
