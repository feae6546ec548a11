#pragma once
#include "platform/channel/ChannelTypes.h"

namespace Ulvane {

// One connection to the room's channel: the channel's name and this device's user id on it. A
// device may hold a second connection to the same channel under another user id.
using RtcConnection = Platform::ChannelConnection;

}  // namespace Ulvane
