#pragma once
#include "platform/channel/ChannelTypes.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Ulvane::Platform {

class IChannelEngine;
struct VideoFrame;

// What one picture on screen shows: the local camera or one remote user of a channel. The
// owner asks `Update` once a frame and draws `Frame()` when it changed. Disabled, or bound to
// nobody, it shows nothing. Main thread only.
class VideoSurface {
public:
    // `uid` 0 with `CameraPrimary` is the local camera; a remote user needs its id.
    void SetForUser(std::uint32_t uid, std::string channelId, VideoSourceType source);
    void SetEnable(bool enable);
    bool Enabled() const { return _enabled; }
    std::uint32_t Uid() const { return _uid; }
    VideoSourceType Source() const { return _source; }
    const std::string& ChannelId() const { return _channelId; }

    // Takes the engine's latest picture for the bound user; true when it differs from the last.
    bool Update(const IChannelEngine& engine);
    // Null while disabled or before a picture came.
    const std::shared_ptr<const VideoFrame>& Frame() const { return _frame; }

private:
    std::uint32_t _uid = 0;
    std::string _channelId;
    VideoSourceType _source = VideoSourceType::CameraPrimary;
    bool _enabled = false;
    std::shared_ptr<const VideoFrame> _frame;
};

}  // namespace Ulvane::Platform
