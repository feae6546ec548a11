/*
 * Compresses pictures to H.264 with libx264. `Open` checks the settings, builds codec, picture
 * buffer and colour converter, and stores them in `_impl` once the last step has succeeded.
 * `Encode` converts the caller's pixels into the reused YUV picture, sends it and gathers the
 * resulting packets into one run of bytes. A failed `Open` leaves `_impl` null and its reason in
 * `_error`, which `Encode` then keeps.
 */
#include "platform/media/VideoEncoder.h"

#include "platform/media/AvErrorText.h"
#include "platform/media/CodecHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace Ulvane::Platform {
struct VideoEncoder::Impl : CodecHandles {
    // Counts pictures in units of `time_base`; a new `Open` starts again at 0.
    std::int64_t pts = 0;
};

VideoEncoder::VideoEncoder() = default;
VideoEncoder::~VideoEncoder() = default;

bool VideoEncoder::Open(const Settings& settings) {
    _impl.reset();
    _error.clear();
    _settings = settings;
    // Sides must be even because YUV 4:2:0 stores colour at half the width and height.
    if (settings.width < 16 || settings.height < 16 || settings.width > 4096 || settings.height > 4096 ||
        settings.width % 2 != 0 || settings.height % 2 != 0 || settings.frameRate < 1 || settings.frameRate > 60 ||
        settings.bitrateKbps < 1) {
        _error = "unusable encoder settings";
        return false;
    }
    const AVCodec* encoder = avcodec_find_encoder_by_name("libx264");
    if (encoder == nullptr) {
        _error = "no H.264 encoder";
        return false;
    }
    auto impl = std::make_unique<Impl>();
    impl->codec = avcodec_alloc_context3(encoder);
    auto* codec = impl->codec;
    codec->width = settings.width;
    codec->height = settings.height;
    codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one picture, so at 15 per second a `pts` of 30 stands for two seconds.
    codec->time_base = AVRational{1, settings.frameRate};
    codec->framerate = AVRational{settings.frameRate, 1};
    codec->bit_rate = static_cast<std::int64_t>(settings.bitrateKbps) * 1000;
    // The floor is capped at the target: a minimum of 1000 with a target of 910 becomes 910000
    // bits per second.
    codec->rc_min_rate = static_cast<std::int64_t>(std::min(settings.minBitrateKbps, settings.bitrateKbps)) * 1000;
    codec->rc_max_rate = codec->bit_rate;
    // A buffer of one second at the target rate limits how large a burst, such as a key frame, may
    // be.
    codec->rc_buffer_size = static_cast<int>(codec->bit_rate);
    codec->gop_size = std::max(1, settings.keyIntervalFrames);
    // A B-frame may refer to a later picture and would have to wait for it.
    codec->max_b_frames = 0;
    codec->thread_count = 1;  // slices of one thread: no frame delay
    av_opt_set(codec->priv_data, "preset", "ultrafast", 0);
    av_opt_set(codec->priv_data, "tune", "zerolatency", 0);
    // Parameter sets before every key frame, so that a receiver can start at any of them.
    av_opt_set(codec->priv_data, "x264-params", "repeat-headers=1", 0);
    // An asked-for key frame must be one a new receiver can start from.
    av_opt_set_int(codec->priv_data, "forced-idr", 1, 0);
    if (const int result = avcodec_open2(codec, encoder, nullptr); result < 0) {
        _error = "cannot open the H.264 encoder: " + AvErrorText(result);
        return false;
    }
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    // `av_frame_get_buffer` works out the planes from format and size, so these come first.
    impl->frame->format = AV_PIX_FMT_YUV420P;
    impl->frame->width = settings.width;
    impl->frame->height = settings.height;
    if (av_frame_get_buffer(impl->frame, 0) < 0) {
        _error = "no memory for the picture";
        return false;
    }
    impl->scaler = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGB32, settings.width, settings.height,
                                  AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (impl->scaler == nullptr) {
        _error = "no colour conversion";
        return false;
    }
    _impl = std::move(impl);
    return true;
}

bool VideoEncoder::Encode(const VideoFrame& frame, bool forceKey, Packet& out) {
    out.bytes.clear();
    out.key = false;
    if (!_impl) {
        if (_error.empty()) {
            _error = "not open";
        }
        return false;
    }
    // The converter reads through a raw pointer, so the pixel count must match the size.
    if (frame.width != _settings.width || frame.height != _settings.height ||
        frame.pixels.size() != static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        _error = "a picture of the wrong size";
        return false;
    }
    auto& impl = *_impl;
    // The codec may still hold the last picture; the frame then gets a buffer of its own, so that
    // new pixels do not change the old ones.
    if (av_frame_make_writable(impl.frame) < 0) {
        _error = "the picture buffer is busy";
        return false;
    }
    const std::uint8_t* source[1] = {reinterpret_cast<const std::uint8_t*>(frame.pixels.data())};
    const int stride[1] = {frame.width * 4};
    sws_scale(impl.scaler, source, stride, 0, frame.height, impl.frame->data, impl.frame->linesize);
    impl.frame->pts = impl.pts++;
    // Set on each call because the frame is reused: an earlier key request would otherwise stay in
    // force.
    impl.frame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
    if (const int result = avcodec_send_frame(impl.codec, impl.frame); result < 0) {
        _error = "encoding failed: " + AvErrorText(result);
        return false;
    }
    while (true) {
        const int result = avcodec_receive_packet(impl.codec, impl.packet);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            _error = "encoding failed: " + AvErrorText(result);
            return false;
        }
        // Several packets may come out of one call; one key packet marks the whole output as key.
        out.key = out.key || (impl.packet->flags & AV_PKT_FLAG_KEY) != 0;
        out.bytes.insert(out.bytes.end(), impl.packet->data, impl.packet->data + impl.packet->size);
        av_packet_unref(impl.packet);
    }
    return true;
}

}  // namespace Ulvane::Platform
