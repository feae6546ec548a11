#pragma once
#include "foundation/Model.h"

#include <cstdint>

namespace Ulvane {

// Data of "chorusRepalyTestDelay": the chorus lead's answer to a delay probe.
struct RTCStreamMessageChorusReplayTestDelay {
    std::int64_t testDelayTime = 0;  // the probe's `time`, returned unchanged
    std::int64_t time = 0;           // the lead's clock when answering, ms since 1970; carried only
    std::int64_t position = 0;       // the lead's playback position, ms; 0 without a media player
};
ULVANE_RECORD(RTCStreamMessageChorusReplayTestDelay, testDelayTime, time, position)

}  // namespace Ulvane
