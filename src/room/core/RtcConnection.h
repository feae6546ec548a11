#pragma once
#include <cstdint>
#include <string>

namespace Ulvane {

// One connection to a channel: the channel's name and this device's user id on it. A device
// may hold a second connection to the same channel under another user id.
struct RtcConnection {
    std::string channelId;
    std::uint32_t localUid = 0;

    bool operator==(const RtcConnection&) const = default;
};

}  // namespace Ulvane
