#pragma once
#include "foundation/Model.h"

#include <cstdint>
#include <string>

namespace Ulvane {

// Data of "setLrcTime": the singer's position, once per 999 ms while playing. Receivers read
// only `time`; the other two are still required on the wire.
struct RTCStreamMessageLrcTimeData {
    std::string lrcId;          // the song id in decimal digits; "" without a current song
    std::int64_t duration = 0;  // the accompaniment's length, ms; 0 without a media player
    std::int64_t time = 0;      // the singer's playback position, ms
};
ULVANE_RECORD(RTCStreamMessageLrcTimeData, lrcId, duration, time)

}  // namespace Ulvane
