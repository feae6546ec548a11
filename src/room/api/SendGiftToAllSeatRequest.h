#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/List.h"
#include "foundation/Model.h"
#include "room/api/SendGiftResponse.h"

namespace Ulvane {

struct SendGiftAllSeatBody {
    int room_id = 0;
    int user_id = 0;  // the sender
    int song_id = 0;  // 0 when no song is being sung
    List<int> recv_ids;
    int gift_id = 0;
};
ULVANE_RECORD(SendGiftAllSeatBody, room_id, user_id, song_id, recv_ids, gift_id)

// One gift to several users at once. Answer: SendGiftResponse.
class SendGiftToAllSeatRequest : public BaseKaraokeRequireAccountRequest {
public:
    SendGiftToAllSeatRequest(int roomId, int userId, int songId, List<int> receiverIds, int giftId)
        : BaseKaraokeRequireAccountRequest("karaoke/gift/send/batch",
                                           {.body = SendGiftAllSeatBody{.room_id = roomId,
                                                                        .user_id = userId,
                                                                        .song_id = songId,
                                                                        .recv_ids = std::move(receiverIds),
                                                                        .gift_id = giftId}}) {}
};

}  // namespace Ulvane
