#pragma once
#include "foundation/Model.h"

namespace Ulvane {

// Data of "streamMusicCompleted": the song whose accompaniment has ended.
struct RTCStreamMessageStreamMusicCompletedData {
    int songId = 0;  // -1 when the sender's queue entry has no song
    int userId = 0;  // who chose that entry; -1 when it has no user
};
ULVANE_RECORD(RTCStreamMessageStreamMusicCompletedData, songId, userId)

}  // namespace Ulvane
