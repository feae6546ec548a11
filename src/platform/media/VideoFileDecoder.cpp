/*
 * Reads a video file picture by picture, scaled to fit a box. `Open` finds the best video stream,
 * prepares its codec and fixes the output size. `Next` takes a picture from the codec, feeds it
 * file packets whenever it has none, and drains it at the file's end. `Seek` moves to a key frame
 * at or before the time and lets `Next` discard the pictures in between. On an open file, a false
 * `Next` with an empty `Error()` means the end; an error text stays until the next `Open`.
 */
#include "platform/media/VideoFileDecoder.h"

#include "platform/media/AvErrorText.h"
#include "platform/media/CodecHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {

struct VideoFileDecoder::Impl : CodecHandles {
    AVFormatContext* format = nullptr;
    int stream = -1;
    int width = 0;
    int height = 0;
    double skipBefore = -1;  // after a seek, frames before this time are dropped
    bool flushing = false;

    Impl() = default;
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;
    // Runs before the `CodecHandles` part is destroyed; closing a null input does nothing.
    ~Impl() { avformat_close_input(&format); }

    // Seconds from the stream's own start: with a time base of 1/90000 and a start of 9000, a
    // stamp of 99000 is 1.0. A missing stamp is taken as 0.
    double TimeOf(const AVFrame* decoded) const {
        const auto pts = decoded->best_effort_timestamp != AV_NOPTS_VALUE ? decoded->best_effort_timestamp : 0;
        const auto start =
            format->streams[stream]->start_time != AV_NOPTS_VALUE ? format->streams[stream]->start_time : 0;
        return static_cast<double>(pts - start) * av_q2d(format->streams[stream]->time_base);
    }
};

VideoFileDecoder::VideoFileDecoder() = default;
VideoFileDecoder::~VideoFileDecoder() = default;

bool VideoFileDecoder::Open(const std::string& address, int maxWidth, int maxHeight) {
    _impl.reset();
    _error.clear();
    auto impl = std::make_unique<Impl>();
    int result = avformat_open_input(&impl->format, address.c_str(), nullptr, nullptr);
    if (result < 0) {
        _error = "cannot open: " + AvErrorText(result);
        return false;
    }
    if ((result = avformat_find_stream_info(impl->format, nullptr)) < 0) {
        _error = "no stream information: " + AvErrorText(result);
        return false;
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_VIDEO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || decoder == nullptr) {
        _error = "no playable video stream";
        return false;
    }
    impl->codec = avcodec_alloc_context3(decoder);
    if (impl->codec == nullptr ||
        avcodec_parameters_to_context(impl->codec, impl->format->streams[impl->stream]->codecpar) < 0 ||
        (result = avcodec_open2(impl->codec, decoder, nullptr)) < 0) {
        _error = "cannot open the video decoder";
        return false;
    }
    if (impl->codec->width <= 0 || impl->codec->height <= 0) {
        _error = "the video has no size";
        return false;
    }
    // The 1.0 keeps small videos from being enlarged. A 1920 by 1080 video in a 640 by 640 box
    // becomes 640 by 360.
    const double fit = std::min({1.0, static_cast<double>(maxWidth) / impl->codec->width,
                                 static_cast<double>(maxHeight) / impl->codec->height});
    // Rounding can reach 0 for extreme shapes: 4000 by 2 in a 100 by 100 box gives a height of
    // 0.05, raised to 1.
    impl->width = std::max(1, static_cast<int>(std::lround(impl->codec->width * fit)));
    impl->height = std::max(1, static_cast<int>(std::lround(impl->codec->height * fit)));
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    if (impl->packet == nullptr || impl->frame == nullptr) {
        _error = "out of memory";
        return false;
    }
    _impl = std::move(impl);
    return true;
}

double VideoFileDecoder::Duration() const {
    if (!_impl || _impl->format->duration == AV_NOPTS_VALUE) {
        return 0;
    }
    // libavformat counts this in microseconds: 2500000 is 2.5 seconds.
    return static_cast<double>(_impl->format->duration) / AV_TIME_BASE;
}

int VideoFileDecoder::Width() const {
    return _impl ? _impl->width : 0;
}

int VideoFileDecoder::Height() const {
    return _impl ? _impl->height : 0;
}

bool VideoFileDecoder::Next(Frame& out) {
    if (!_impl) {
        return false;
    }
    auto& impl = *_impl;
    while (true) {
        const int received = avcodec_receive_frame(impl.codec, impl.frame);
        if (received == 0) {
            const double time = impl.TimeOf(impl.frame);
            // The small margin keeps rounding from discarding the very picture sought.
            if (time + 1e-6 < impl.skipBefore) {
                av_frame_unref(impl.frame);
                continue;
            }
            impl.skipBefore = -1;
            // Pictures are scaled to the size fixed by `Open`, even if the stream changes its own.
            impl.scaler = sws_getCachedContext(impl.scaler, impl.frame->width, impl.frame->height,
                                               static_cast<AVPixelFormat>(impl.frame->format), impl.width, impl.height,
                                               AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
            if (impl.scaler == nullptr) {
                _error = "cannot convert the video's pixels";
                av_frame_unref(impl.frame);
                return false;
            }
            out.width = impl.width;
            out.height = impl.height;
            out.time = time;
            impl.ScaleFrameTo(impl.width, impl.height, out.pixels);
            av_frame_unref(impl.frame);
            // Shown opaque, so the pixels count as premultiplied whatever the source had.
            for (auto& pixel : out.pixels) {
                pixel |= 0xFF000000U;
            }
            return true;
        }
        if (received == AVERROR_EOF) {
            return false;
        }
        if (received != AVERROR(EAGAIN)) {
            _error = "decoding failed: " + AvErrorText(received);
            return false;
        }
        if (impl.flushing) {
            return false;
        }
        const int read = av_read_frame(impl.format, impl.packet);
        if (read < 0) {
            impl.flushing = true;
            // A null packet makes the codec release the pictures it still holds back.
            avcodec_send_packet(impl.codec, nullptr);
            continue;
        }
        // Packets of other streams, such as sound, are read and dropped.
        if (impl.packet->stream_index == impl.stream) {
            const int sent = avcodec_send_packet(impl.codec, impl.packet);
            if (sent < 0 && sent != AVERROR(EAGAIN)) {
                av_packet_unref(impl.packet);
                _error = "decoding failed: " + AvErrorText(sent);
                return false;
            }
        }
        av_packet_unref(impl.packet);
    }
}

bool VideoFileDecoder::Seek(double seconds) {
    if (!_impl) {
        return false;
    }
    auto& impl = *_impl;
    const auto* stream = impl.format->streams[impl.stream];
    const auto start = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    // In the stream's own ticks: 2 seconds at 1/90000 with a start of 9000 is 189000. Negative
    // times count as 0.
    const auto target = start + static_cast<std::int64_t>(std::max(0.0, seconds) / av_q2d(stream->time_base));
    // Decoding has to begin at a key frame, hence the step backwards. On failure the codec and
    // `skipBefore` are untouched.
    if (av_seek_frame(impl.format, impl.stream, target, AVSEEK_FLAG_BACKWARD) < 0) {
        return false;
    }
    // Discards pictures from the old position and lets a drained codec accept packets again.
    avcodec_flush_buffers(impl.codec);
    // Left set after a seek from the end, this would make `Next` report the end at the codec's
    // first request for input.
    impl.flushing = false;
    impl.skipBefore = std::max(0.0, seconds);
    return true;
}

}  // namespace Ulvane::Platform
