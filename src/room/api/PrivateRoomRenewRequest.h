#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Json.h"
#include "foundation/Model.h"
#include "room/api/PrivateRoomInviteRequestBody.h"

namespace Ulvane {

// Declared for the wire; the renewal is answered by `EmptyModel`.
struct RenewResponse {
    Json message;  // any JSON value
};
ULVANE_RECORD(RenewResponse, message)

class PrivateRoomRenewRequest : public BaseKaraokeAccountRequest {
public:
    explicit PrivateRoomRenewRequest(int room_id)
        : BaseKaraokeAccountRequest("karaoke/room/private/renew",
                                    {.body = PrivateRoomInviteRequestBody{.room_id = room_id}}) {}
};

}  // namespace Ulvane
