#pragma once
#include "platform/channel/ChannelTypes.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// What a channel engine tells its owner. Every call comes from `IChannelEngine::Update`, on
// the main thread; a handler may leave the channel or destroy the engine from any of them.
// The defaults do nothing.
class IChannelEventHandler {
public:
    virtual ~IChannelEventHandler() = default;

    virtual void OnJoinChannelSuccess(const ChannelConnection& /*connection*/, int /*elapsedMs*/) {}
    virtual void OnRejoinChannelSuccess(const ChannelConnection& /*connection*/, int /*elapsedMs*/) {}
    virtual void OnLeaveChannel(const ChannelConnection& /*connection*/) {}
    virtual void OnConnectionStateChanged(const ChannelConnection& /*connection*/, ChannelConnectionState /*state*/,
                                          ChannelStateReason /*reason*/) {}
    // Another user of the channel appeared or went (left, or was not heard for a while).
    virtual void OnUserJoined(const ChannelConnection& /*connection*/, std::uint32_t /*remoteUid*/) {}
    virtual void OnUserOffline(const ChannelConnection& /*connection*/, std::uint32_t /*remoteUid*/,
                               UserOfflineReason /*reason*/) {}
    // One data-stream message, in its sender's order, once the sender's sound of the moment it
    // was sent has been played here. `sentTs`: the sender's clock, ms since 1970.
    virtual void OnStreamMessage(const ChannelConnection& /*connection*/, std::uint32_t /*remoteUid*/, int /*streamId*/,
                                 std::span<const std::uint8_t> /*data*/, std::uint64_t /*sentTs*/) {}
    // Messages of a sender were lost (a gap in its numbering), `missed` of them.
    virtual void OnStreamMessageError(const ChannelConnection& /*connection*/, std::uint32_t /*remoteUid*/,
                                      int /*streamId*/, int /*code*/, int /*missed*/, int /*cached*/) {}
    // The token stops working soon: get a new one and `RenewToken`.
    virtual void OnTokenPrivilegeWillExpire(const ChannelConnection& /*connection*/, const std::string& /*token*/) {}
    // The token has expired and the connection is gone; join again with a new one.
    virtual void OnRequestToken(const ChannelConnection& /*connection*/) {}
    // Every interval set by `EnableAudioVolumeIndication`: the users heard (uid 0 is the local
    // microphone) and the level of everything played.
    virtual void OnAudioVolumeIndication(const std::vector<AudioVolumeInfo>& /*speakers*/, int /*totalVolume*/) {}
};

}  // namespace Ulvane::Platform
