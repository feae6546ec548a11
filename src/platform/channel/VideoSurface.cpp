/*
 * Keeps the newest picture of one bound user and tells the owner when it was replaced.
 */
#include "platform/channel/VideoSurface.h"

#include "platform/channel/IChannelEngine.h"
#include "platform/media/VideoFrame.h"

namespace Ulvane::Platform {

void VideoSurface::SetForUser(std::uint32_t uid, std::string channelId, VideoSourceType source) {
    if (uid != _uid || source != _source) {
        _frame.reset();  // another user's picture must not linger
    }
    _uid = uid;
    _channelId = std::move(channelId);
    _source = source;
}

void VideoSurface::SetEnable(bool enable) {
    _enabled = enable;
    if (!enable) {
        _frame.reset();
    }
}

bool VideoSurface::Update(const IChannelEngine& engine) {
    if (!_enabled) {
        return false;
    }
    const bool remote = _source == VideoSourceType::Remote;
    // The engine takes id 0 as the local camera, so a remote surface without a user must not ask.
    if (remote && _uid == 0) {
        return false;
    }
    auto latest = engine.LatestVideoFrame(remote ? _uid : 0);
    // Pointers are compared, not pixels; a change to null counts too.
    if (latest == _frame) {
        return false;
    }
    _frame = std::move(latest);
    return true;
}

}  // namespace Ulvane::Platform
