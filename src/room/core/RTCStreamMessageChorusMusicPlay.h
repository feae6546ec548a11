#pragma once
#include "foundation/Model.h"

#include <cstdint>

namespace Ulvane {

// Data of "chorusMusicPlay": the chorus lead's second connection has joined the channel.
struct RTCStreamMessageChorusMusicPlay {
    int songId = 0;              // -1 when the lead's entry has no song
    int userId = 0;              // the lead; -1 when the entry has no user
    std::uint32_t localUid = 0;  // channel id of the lead's accompaniment-only connection, unsigned on the wire
};
ULVANE_RECORD(RTCStreamMessageChorusMusicPlay, songId, userId, localUid)

}  // namespace Ulvane
