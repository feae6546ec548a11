// Feeds arbitrary bytes to the channel's packet readers and to the sound and picture decoders
// behind them, as a peer or a broken network could send them. Most random bytes never get past
// a codec's first checks, so the input also damages a real sound frame and a real key frame:
// its first byte says where, the rest is written over the frame from there.
//   build/dev/tests/fuzz/fuzz_media_frames -max_total_time=60
#include "platform/channel/ChannelPackets.h"
#include "platform/media/OpusFrameDecoder.h"
#include "platform/media/OpusFrameEncoder.h"
#include "platform/media/VideoCamera.h"
#include "platform/media/VideoDecoder.h"
#include "platform/media/VideoEncoder.h"
#include "platform/media/VideoFrame.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

using namespace Ulvane::Platform;

namespace {

std::vector<std::uint8_t> RealSoundFrame() {
    std::array<float, 960 * 2> tone{};
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<float>((i / 2) % 48) / 48.0F - 0.5F;
    }
    return OpusFrameEncoder(2).Encode(tone);
}

std::vector<std::uint8_t> RealKeyFrame() {
    VideoEncoder encoder;
    if (!encoder.Open({.width = 160, .height = 352, .frameRate = 15, .bitrateKbps = 600, .keyIntervalFrames = 15})) {
        return {};
    }
    VideoFrame picture;
    picture.Resize(160, 352);
    VideoCamera::DrawTestPicture(0, picture);
    VideoEncoder::Packet packet;
    return encoder.Encode(picture, true, packet) ? packet.bytes : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> Damaged(std::vector<std::uint8_t> frame, std::span<const std::uint8_t> bytes) {
    if (frame.empty() || bytes.empty()) {
        return frame;
    }
    const std::size_t at = bytes[0] * frame.size() / 256;
    const auto over = bytes.subspan(1);
    frame.resize(std::max(frame.size(), at + over.size()));
    std::ranges::copy(over, frame.begin() + static_cast<std::ptrdiff_t>(at));
    return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const auto sound = RealSoundFrame();
    static const auto key = RealKeyFrame();
    static OpusFrameDecoder listener(2);
    static VideoDecoder viewer;
    static std::array<float, 960 * 2> heard{};
    const std::span<const std::uint8_t> bytes(data, size);
    (void)ChannelPackets::ReadData(bytes);
    (void)ChannelPackets::ReadPresence(bytes);
    if (const auto audio = ChannelPackets::ReadAudio(bytes)) {
        (void)listener.Decode(audio->opus, heard);
    }
    VideoFrame picture;
    if (const auto video = ChannelPackets::ReadVideo(bytes)) {
        (void)viewer.Decode(video->picture, picture);
    }
    (void)listener.Decode(Damaged(sound, bytes), heard);
    (void)viewer.Decode(Damaged(key, bytes), picture);
    return 0;
}
