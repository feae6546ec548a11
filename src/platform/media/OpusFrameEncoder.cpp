/*
 * Compresses fixed-size float frames into Opus packets, with the encoder owned by `Codec` so that
 * the library's types stay in this file. The encoder keeps state between frames, so a stream's
 * frames must go through one instance in order. The vector overload wraps the span one and reports
 * failure as an empty packet.
 */
#include "platform/media/OpusFrameEncoder.h"

#include "platform/media/AudioFormat.h"

#include <opus/opus.h>

#include <stdexcept>
#include <string>

namespace Ulvane::Platform {

struct OpusFrameEncoder::Codec {
    ::OpusEncoder* encoder = nullptr;
    ~Codec() { opus_encoder_destroy(encoder); }
};

OpusFrameEncoder::OpusFrameEncoder(int channels, int bitrate) : _codec(std::make_unique<Codec>()), _channels(channels) {
    int error = OPUS_OK;
    _codec->encoder = opus_encoder_create(AudioFormat::SampleRate, channels, OPUS_APPLICATION_AUDIO, &error);
    if (error != OPUS_OK || _codec->encoder == nullptr) {
        throw std::runtime_error(std::string("opus encoder: ") + opus_strerror(error));
    }
    opus_encoder_ctl(_codec->encoder, OPUS_SET_BITRATE(bitrate));
    // Forward error correction lets the receiver rebuild a single lost frame from the next.
    opus_encoder_ctl(_codec->encoder, OPUS_SET_INBAND_FEC(1));
    // Opus spends bits on the redundancy only when it expects loss, so at 0 percent the setting
    // above would have no effect.
    opus_encoder_ctl(_codec->encoder, OPUS_SET_PACKET_LOSS_PERC(5));
}

OpusFrameEncoder::~OpusFrameEncoder() = default;

int OpusFrameEncoder::Encode(std::span<const float> frame, std::span<std::uint8_t> packet) {
    // The length must match exactly, 960 floats for mono or 1920 for stereo, because the codec is
    // told a fixed frame size and takes no count of the floats.
    if (frame.size() != static_cast<std::size_t>(AudioFormat::FrameSamples * _channels)) {
        return OPUS_BAD_ARG;
    }
    return opus_encode_float(_codec->encoder, frame.data(), AudioFormat::FrameSamples, packet.data(),
                             static_cast<opus_int32>(packet.size()));
}

std::vector<std::uint8_t> OpusFrameEncoder::Encode(std::span<const float> frame) {
    std::vector<std::uint8_t> packet(MaxPacketBytes);
    const int length = Encode(frame, packet);
    packet.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
    return packet;
}

}  // namespace Ulvane::Platform
