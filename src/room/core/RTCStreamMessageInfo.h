#pragma once
#include "room/core/RtcConnection.h"

#include <cstdint>

namespace Ulvane {

// What the channel reports with one received data-stream message. Built anew for every
// handler call, so a handler may keep it.
struct RTCStreamMessageInfo {
    RtcConnection connection;     // the connection the message arrived on
    std::uint32_t remoteUid = 0;  // the sender's user id in the channel
    std::int32_t streamId = 0;
    std::uint64_t sentTs = 0;  // the send time stamp the channel reports, ms

    bool operator==(const RTCStreamMessageInfo&) const = default;
};

}  // namespace Ulvane
