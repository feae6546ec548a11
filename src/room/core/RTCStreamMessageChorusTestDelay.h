#pragma once
#include "foundation/Model.h"

#include <cstdint>

namespace Ulvane {

// Data of "chorusTestDelay": the chorus partner's delay probe.
struct RTCStreamMessageChorusTestDelay {
    std::int64_t time = 0;  // the sender's clock when sending, ms since 1970
};
ULVANE_RECORD(RTCStreamMessageChorusTestDelay, time)

}  // namespace Ulvane
