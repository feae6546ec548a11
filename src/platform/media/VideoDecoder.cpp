/*
 * Turns H.264 packets into 32-bit pictures with libavcodec and libswscale. `Decode` sends a
 * packet, takes out whatever pictures the codec has ready and converts them into the caller's
 * frame. Codec errors and damage go through `Reopen`, which replaces the whole codec state;
 * without a codec `_impl` stays null and `Decode` fails with the reason `Reopen` left.
 */
#include "platform/media/VideoDecoder.h"

#include "platform/media/AvErrorText.h"
#include "platform/media/CodecHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace Ulvane::Platform {
struct VideoDecoder::Impl : CodecHandles {};

VideoDecoder::VideoDecoder() {
    Reopen();
}

// A codec that met damage may keep some of it for the next picture; a fresh one keeps none.
void VideoDecoder::Reopen() {
    _impl.reset();
    const AVCodec* decoder = avcodec_find_decoder(AV_CODEC_ID_H264);
    if (decoder == nullptr) {
        _error = "no H.264 decoder";
        return;
    }
    auto impl = std::make_unique<Impl>();
    impl->codec = avcodec_alloc_context3(decoder);
    // Frame threading would hold pictures back for later packets; one thread with low delay avoids
    // that.
    impl->codec->thread_count = 1;
    impl->codec->flags |= AV_CODEC_FLAG_LOW_DELAY;
    if (avcodec_open2(impl->codec, decoder, nullptr) < 0) {
        _error = "cannot open the H.264 decoder";
        return;
    }
    impl->frame = av_frame_alloc();
    impl->packet = av_packet_alloc();
    _impl = std::move(impl);
}

VideoDecoder::~VideoDecoder() = default;

bool VideoDecoder::Decode(std::span<const std::uint8_t> packet, VideoFrame& frame) {
    if (!_impl) {
        return false;
    }
    _error.clear();
    auto& impl = *_impl;
    // To libavcodec an empty packet means the end of the stream, after which it refuses further
    // input.
    if (packet.empty()) {
        _error = "an empty packet";
        return false;
    }
    // The parser reads past the end by design, so the bytes are copied into padded storage.
    if (av_new_packet(impl.packet, static_cast<int>(packet.size())) < 0) {
        _error = "no memory for the packet";
        return false;
    }
    std::copy(packet.begin(), packet.end(), impl.packet->data);
    const int sent = avcodec_send_packet(impl.codec, impl.packet);
    av_packet_unref(impl.packet);
    if (sent < 0 && sent != AVERROR(EAGAIN)) {
        _error = "not a picture: " + AvErrorText(sent);
        // `Reopen` destroys what `impl` refers to, so the call must end here. The fresh codec has
        // no reference pictures, so packets that build on earlier ones cannot give a whole picture
        // until a key frame arrives.
        Reopen();
        return false;
    }
    bool got = false;
    // Draining until the codec asks for input leaves room for the next packet; if several pictures
    // come out, the last one stays in `frame`.
    while (true) {
        const int result = avcodec_receive_frame(impl.codec, impl.frame);
        if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) {
            break;
        }
        if (result < 0) {
            _error = "not a picture: " + AvErrorText(result);
            Reopen();
            return false;
        }
        // A damaged picture is not shown, and leaves nothing behind for the next packet.
        if (impl.frame->decode_error_flags != 0 || (impl.frame->flags & AV_FRAME_FLAG_CORRUPT) != 0) {
            _error = "a damaged picture";
            av_frame_unref(impl.frame);
            Reopen();
            return false;
        }
        const int w = impl.frame->width;
        const int h = impl.frame->height;
        if (w <= 0 || h <= 0 || w > MaxSide || h > MaxSide || impl.frame->format < 0) {
            _error = "a picture of an unusable size";
            av_frame_unref(impl.frame);
            return false;
        }
        // The context is reused while size and format stay the same and rebuilt when the stream
        // changes either.
        impl.scaler = sws_getCachedContext(impl.scaler, w, h, static_cast<AVPixelFormat>(impl.frame->format), w, h,
                                           AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (impl.scaler == nullptr) {
            _error = "no colour conversion";
            av_frame_unref(impl.frame);
            return false;
        }
        frame.width = w;
        frame.height = h;
        impl.ScaleFrameTo(w, h, frame.pixels);
        av_frame_unref(impl.frame);
        got = true;
    }
    return got;
}

}  // namespace Ulvane::Platform
