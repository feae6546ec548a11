#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "playMusic": start playback of this queue entry.
struct RTCStreamMessagePlayMusic {
    int songId = 0;
    int userId = 0;  // who chose the song: the singer
};
ULVANE_RECORD(RTCStreamMessagePlayMusic, songId, userId)

}  // namespace Ulvane
