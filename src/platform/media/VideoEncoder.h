#pragma once
#include "platform/media/VideoFrame.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// H.264 for the channel, tuned for live pictures: no frames held back, a key frame at least
// every `keyIntervalFrames` (so that a late joiner gets a picture soon) or when asked.
// One thread at a time.
class VideoEncoder {
public:
    struct Settings {
        int width = 0;  // even, at least 16
        int height = 0;
        int frameRate = 15;
        int bitrateKbps = 910;
        int minBitrateKbps = 1;
        int keyIntervalFrames = 15;
    };
    struct Packet {
        bool key = false;
        std::vector<std::uint8_t> bytes;  // Annex B
    };

    VideoEncoder();
    ~VideoEncoder();
    VideoEncoder(const VideoEncoder&) = delete;
    VideoEncoder& operator=(const VideoEncoder&) = delete;

    // False with `Error()` for sizes or rates out of range or a missing codec.
    bool Open(const Settings& settings);
    const Settings& Current() const { return _settings; }
    const std::string& Error() const { return _error; }

    // `frame` must be the opened size. False (logged once in `Error()`) when the codec fails;
    // `out.bytes` may be empty when the codec held the picture back.
    bool Encode(const VideoFrame& frame, bool forceKey, Packet& out);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Settings _settings;
    std::string _error;
};

}  // namespace Ulvane::Platform
