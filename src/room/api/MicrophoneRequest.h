#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Travels as the JSON body, whatever its name says.
struct MicrophoneRequestQueries {
    int room_id = 0;
    int state = 0;  // the sender's own microphone: 1 on, 0 off
};
ULVANE_RECORD(MicrophoneRequestQueries, room_id, state)

class MicrophoneRequest : public BaseKaraokeAccountRequest {
public:
    MicrophoneRequest(int room_id, int state)
        : BaseKaraokeAccountRequest("karaoke/room/user/turnMicrophoneState",
                                    {.body = MicrophoneRequestQueries{.room_id = room_id, .state = state}}) {}
};

}  // namespace Ulvane
