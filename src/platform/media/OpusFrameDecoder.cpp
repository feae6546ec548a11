/*
 * Turns single Opus packets into float samples, checking each packet before the codec sees it. The
 * codec state carries over from frame to frame, so `Decode` and `Conceal` should be called once
 * per 20 ms frame, in playing order. The library's types stay in this file behind `Codec`, which
 * owns the decoder.
 */
#include "platform/media/OpusFrameDecoder.h"

#include "platform/media/AudioFormat.h"

#include <opus/opus.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Ulvane::Platform {

struct OpusFrameDecoder::Codec {
    ::OpusDecoder* decoder = nullptr;
    ~Codec() { opus_decoder_destroy(decoder); }
};

OpusFrameDecoder::OpusFrameDecoder(int channels) : _codec(std::make_unique<Codec>()), _channels(channels) {
    int error = OPUS_OK;
    _codec->decoder = opus_decoder_create(AudioFormat::SampleRate, channels, &error);
    if (error != OPUS_OK || _codec->decoder == nullptr) {
        throw std::runtime_error(std::string("opus decoder: ") + opus_strerror(error));
    }
}

// Defined here because `unique_ptr` needs the complete `Codec` to delete it.
OpusFrameDecoder::~OpusFrameDecoder() = default;

bool OpusFrameDecoder::IsValidFrame(std::span<const std::uint8_t> packet) {
    // A packet may hold up to 120 ms; anything but our 20 ms frame is refused, so that it
    // can never write past a frame's buffer.
    return !packet.empty() && packet.size() <= 1275 &&
           opus_packet_get_nb_samples(packet.data(), static_cast<opus_int32>(packet.size()), AudioFormat::SampleRate) ==
               AudioFormat::FrameSamples;
}

int OpusFrameDecoder::Decode(std::span<const std::uint8_t> packet, std::span<float> frame) noexcept {
    if (frame.size() < static_cast<std::size_t>(AudioFormat::FrameSamples * _channels)) {
        // Unlike the failures below, this one leaves `frame` untouched.
        return OPUS_BAD_ARG;
    }
    if (!IsValidFrame(packet)) {
        std::fill(frame.begin(), frame.end(), 0.0f);
        return OPUS_INVALID_PACKET;
    }
    const int decoded = opus_decode_float(_codec->decoder, packet.data(), static_cast<opus_int32>(packet.size()),
                                          frame.data(), AudioFormat::FrameSamples, 0);
    if (decoded < 0) {
        std::fill(frame.begin(), frame.end(), 0.0f);
    }
    return decoded;
}

int OpusFrameDecoder::Conceal(std::span<float> frame) noexcept {
    if (frame.size() < static_cast<std::size_t>(AudioFormat::FrameSamples * _channels)) {
        return OPUS_BAD_ARG;
    }
    // Null data tells Opus that the packet was lost; the frame size then sets how much sound to
    // make up.
    return opus_decode_float(_codec->decoder, nullptr, 0, frame.data(), AudioFormat::FrameSamples, 0);
}

}  // namespace Ulvane::Platform
