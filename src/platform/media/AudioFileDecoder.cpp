/*
 * Turns an audio file into interleaved 48 kHz float frames by chaining FFmpeg's demuxer, decoder
 * and resampler. `Open` builds the chain, `Read` pulls from it through `Fill`, which moves packets
 * and frames along until `Convert` has put samples into `pending`. `Seek` repositions the demuxer,
 * empties the later stages and sets `dropFrames`, which `Append` uses up before it keeps anything.
 * Everything is shared through one `Impl`, without locking.
 */
#include "platform/media/AudioFileDecoder.h"

#include "platform/media/AudioFormat.h"
#include "platform/media/AvErrorText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}

#include <algorithm>
#include <filesystem>
#include <vector>

namespace Ulvane::Platform {

namespace {

// Up to the highest rate that music is sold at. A damaged header claiming gigahertz would
// otherwise build a resampling filter of gigabytes and take minutes per second of sound.
bool SupportedRate(int rate) {
    return rate > 0 && rate <= 384'000;
}

}  // namespace

// The state of one open file. `Open` fills it step by step, so members may still be null when a
// failed attempt destroys it.
struct AudioFileDecoder::Impl {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    SwrContext* resampler = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int stream = -1;
    int channels = 2;
    // A mono file is converted to mono and then doubled, so both sides carry it unchanged.
    bool duplicate = false;
    // `ended` means the demuxer has no more packets, though the decoder may still hold frames;
    // `flushed` means nothing more will be converted. Both stay set until `Seek` clears them.
    bool ended = false;
    bool flushed = false;
    std::vector<float> pending;  // converted frames not yet read
    // Counts floats, not frames: after 100 stereo frames are read it stands at 200.
    std::size_t pendingOffset = 0;
    // Counted in 48 kHz frames, because `Append` applies it after resampling.
    std::int64_t dropFrames = 0;  // left to drop after a seek
    // What the resampler was made for: a stream may change its rate or channels on the way,
    // and converting a frame with other ones would read channels that it does not have.
    AVSampleFormat madeFormat = AV_SAMPLE_FMT_NONE;
    int madeRate = 0;
    AVChannelLayout madeLayout = {};

    // These calls accept null pointers, so an `Impl` that is only partly built is released the
    // same way.
    ~Impl() {
        swr_free(&resampler);
        av_frame_free(&frame);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
        av_channel_layout_uninit(&madeLayout);
    }

    int ConvertedChannels() const { return duplicate ? 1 : channels; }

    // Uses what the codec context reports. If a decoded frame differs, `Convert` rebuilds the
    // resampler from that frame.
    bool MakeResampler() { return MakeResampler(codec->ch_layout, codec->sample_fmt, codec->sample_rate); }

    // `layout` must not refer to `madeLayout`, which is emptied before `layout` is read.
    bool MakeResampler(const AVChannelLayout& layout, AVSampleFormat sampleFormat, int rate) {
        swr_free(&resampler);
        av_channel_layout_uninit(&madeLayout);
        // Recorded before the checks, so that after a refusal further frames of the same format
        // still match and are skipped, rather than trying a rebuild for each.
        madeFormat = sampleFormat;
        madeRate = rate;
        av_channel_layout_copy(&madeLayout, &layout);
        if (!SupportedRate(rate) || layout.nb_channels <= 0) {
            return false;
        }
        AVChannelLayout out = {};
        av_channel_layout_default(&out, ConvertedChannels());
        AVChannelLayout in = {};
        // Such a layout gives a channel count without positions. The default layout for that count
        // stands in, so two channels are taken as stereo.
        if (layout.order == AV_CHANNEL_ORDER_UNSPEC) {
            av_channel_layout_default(&in, layout.nb_channels);
        } else {
            av_channel_layout_copy(&in, &layout);
        }
        const int result = swr_alloc_set_opts2(&resampler, &out, AV_SAMPLE_FMT_FLT, AudioFormat::SampleRate, &in,
                                               sampleFormat, rate, 0, nullptr);
        // The resampler keeps its own copies of both layouts, so these can be released whether or
        // not the call succeeded.
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        if (result < 0 || swr_init(resampler) < 0) {
            swr_free(&resampler);
            return false;
        }
        return true;
    }

    // Whether `decoded` has the rate, sample format and channels the resampler was made for.
    bool Matches(const AVFrame& decoded) const {
        return decoded.sample_rate == madeRate && decoded.format == madeFormat &&
               av_channel_layout_compare(&decoded.ch_layout, &madeLayout) == 0;
    }

    // Converts one decoded frame (or, with null, what the resampler still holds) into `pending`.
    void Convert(const AVFrame* decoded) {
        if (decoded != nullptr && !Matches(*decoded)) {
            // What the old resampler still holds is a few samples; the change costs no more.
            MakeResampler(decoded->ch_layout, static_cast<AVSampleFormat>(decoded->format), decoded->sample_rate);
        }
        if (resampler == nullptr) {
            return;  // a frame that cannot be converted is skipped, like a damaged packet
        }
        // Null input with a count of 0 asks `swr_convert` for the samples it has held back.
        const int inputSamples = decoded != nullptr ? decoded->nb_samples : 0;
        // An upper bound that includes held samples: 1024 samples at 44.1 kHz need room for about
        // 1115 frames, plus what is held. The number really written is `made`.
        const int room = swr_get_out_samples(resampler, inputSamples);
        if (room <= 0) {
            return;
        }
        std::vector<float> converted(static_cast<std::size_t>(room) * ConvertedChannels());
        auto* out = reinterpret_cast<std::uint8_t*>(converted.data());
        const int made = swr_convert(
            resampler, &out, room,
            decoded != nullptr ? const_cast<const std::uint8_t**>(decoded->extended_data) : nullptr, inputSamples);
        if (made <= 0) {
            return;
        }
        Append(converted.data(), made);
    }

    void Append(const float* converted, int frames) {
        int start = 0;
        // The drop may span several calls. With 1500 frames to drop and 1115 converted, this call
        // keeps none and leaves 385; the next starts at index 385.
        if (dropFrames > 0) {
            start = static_cast<int>(std::min<std::int64_t>(dropFrames, frames));
            dropFrames -= start;
        }
        for (int i = start; i < frames; ++i) {
            if (duplicate) {
                pending.push_back(converted[i]);
                pending.push_back(converted[i]);
            } else {
                pending.insert(pending.end(), converted + static_cast<std::ptrdiff_t>(i) * channels,
                               converted + static_cast<std::ptrdiff_t>(i + 1) * channels);
            }
        }
    }

    // Decodes until something was converted or the file ended.
    void Fill() {
        while (PendingFrames() == 0 && !flushed) {
            const int received = avcodec_receive_frame(codec, frame);
            if (received == 0) {
                Convert(frame);
                av_frame_unref(frame);
                continue;
            }
            // The decoder is drained; the tail held by the resampler is the last sound of the
            // file.
            if (received == AVERROR_EOF) {
                Convert(nullptr);
                flushed = true;
                continue;
            }
            // Any other decoder error ends the reading, and `Read` gives 0 until a successful
            // `Seek`.
            if (received != AVERROR(EAGAIN)) {
                flushed = true;
                continue;
            }
            if (ended) {
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            const int read = av_read_frame(format, packet);
            // A read error counts as the end of the file too. The null packet makes the decoder
            // hand out its delayed frames and then report `AVERROR_EOF`.
            if (read < 0) {
                ended = true;
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                // A damaged packet is skipped; the next one decodes as usual.
                avcodec_send_packet(codec, packet);
            }
            // Packets of other streams, such as cover art, are released here unused.
            av_packet_unref(packet);
        }
    }

    std::size_t PendingFrames() const { return (pending.size() - pendingOffset) / static_cast<std::size_t>(channels); }
};

// Defined here, where `Impl` is a complete type, as destroying the `unique_ptr` requires.
AudioFileDecoder::AudioFileDecoder() = default;
AudioFileDecoder::~AudioFileDecoder() = default;

// Builds into a local `Impl` and moves it to `_impl` last, so a failure releases the partial chain
// and leaves the decoder closed. The file open before is closed in either case.
bool AudioFileDecoder::Open(const std::string& path, int channels) {
    Close();
    auto impl = std::make_unique<Impl>();
    impl->channels = std::clamp(channels, 1, 2);
    const auto fail = [&](Failure failure, std::string error) {
        _failure = failure;
        _error = std::move(error);
        return false;
    };
    std::error_code ignored;
    // The `error_code` overload reports trouble by returning false instead of throwing, so a
    // directory or an unreachable path also ends as `NotFound`.
    if (!std::filesystem::is_regular_file(path, ignored)) {
        return fail(Failure::NotFound, "no such file");
    }
    int result = avformat_open_input(&impl->format, path.c_str(), nullptr, nullptr);
    if (result < 0) {
        return fail(Failure::Unsupported, AvErrorText(result));
    }
    result = avformat_find_stream_info(impl->format, nullptr);
    if (result < 0) {
        return fail(Failure::Unsupported, AvErrorText(result));
    }
    const AVCodec* decoder = nullptr;
    impl->stream = av_find_best_stream(impl->format, AVMEDIA_TYPE_AUDIO, -1, -1, &decoder, 0);
    if (impl->stream < 0 || decoder == nullptr) {
        return fail(Failure::NoAudio, "no audio stream");
    }
    impl->codec = avcodec_alloc_context3(decoder);
    avcodec_parameters_to_context(impl->codec, impl->format->streams[impl->stream]->codecpar);
    result = avcodec_open2(impl->codec, decoder, nullptr);
    if (result < 0) {
        return fail(Failure::Unsupported, AvErrorText(result));
    }
    // Must be set before `MakeResampler`, which reads it through `ConvertedChannels`.
    impl->duplicate = impl->channels == 2 && impl->codec->ch_layout.nb_channels == 1;
    // `MakeResampler` refuses such a rate as well; testing it first gives an error that names the
    // rate.
    if (!SupportedRate(impl->codec->sample_rate)) {
        return fail(Failure::Unsupported,
                    "sample rate " + std::to_string(impl->codec->sample_rate) + " Hz is not supported");
    }
    if (!impl->MakeResampler()) {
        return fail(Failure::Unsupported, "cannot convert the samples");
    }
    impl->packet = av_packet_alloc();
    impl->frame = av_frame_alloc();
    _impl = std::move(impl);
    _failure = Failure::None;
    _error.clear();
    return true;
}

// `_failure` and `_error` keep their last values.
void AudioFileDecoder::Close() {
    _impl.reset();
}

bool AudioFileDecoder::IsOpen() const {
    return _impl != nullptr;
}

std::int64_t AudioFileDecoder::DurationMs() const {
    if (!_impl || _impl->format->duration == AV_NOPTS_VALUE || _impl->format->duration < 0) {
        return 0;
    }
    // The container's duration is in microseconds: 3,500,000 gives 3500 ms.
    return _impl->format->duration / 1000;
}

int AudioFileDecoder::SourceChannels() const {
    return _impl ? _impl->codec->ch_layout.nb_channels : 0;
}

bool AudioFileDecoder::Seek(std::int64_t ms) {
    if (!_impl) {
        return false;
    }
    ms = std::max<std::int64_t>(ms, 0);
    auto& impl = *_impl;
    const AVStream* stream = impl.format->streams[impl.stream];
    const std::int64_t target = av_rescale_q(ms, AVRational{1, 1000}, stream->time_base);
    // Timestamps need not begin at 0, so positions are taken relative to the stream's start.
    const std::int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    // The first attempt lands at or before the target. If it fails, the file is rewound to its
    // start, and the drop count below covers the longer distance.
    if (av_seek_frame(impl.format, impl.stream, start + target, AVSEEK_FLAG_BACKWARD) < 0 &&
        av_seek_frame(impl.format, impl.stream, start, AVSEEK_FLAG_BACKWARD | AVSEEK_FLAG_ANY) < 0) {
        return false;
    }
    // Discards frames from the old position and lets a decoder that was already drained accept
    // packets again.
    avcodec_flush_buffers(impl.codec);
    // A new resampler holds no samples from before the seek.
    if (!impl.MakeResampler()) {
        return false;
    }
    impl.pending.clear();
    impl.pendingOffset = 0;
    impl.ended = false;
    impl.flushed = false;
    impl.dropFrames = 0;
    // Find where decoding really resumes, and drop up to the target.
    while (true) {
        const int read = av_read_frame(impl.format, impl.packet);
        if (read < 0) {
            // No packet follows, as with a target past the end. The seek still succeeds, and the
            // next `Read` meets the end of the file.
            impl.ended = true;
            avcodec_send_packet(impl.codec, nullptr);
            return true;
        }
        if (impl.packet->stream_index != impl.stream) {
            av_packet_unref(impl.packet);
            continue;
        }
        // Without any timestamp the packet is assumed to lie at the target, so practically nothing
        // is dropped.
        std::int64_t landed = impl.packet->pts != AV_NOPTS_VALUE ? impl.packet->pts : impl.packet->dts;
        landed = landed == AV_NOPTS_VALUE ? start + target : landed;
        const std::int64_t landedFrames =
            av_rescale_q(landed - start, stream->time_base, AVRational{1, AudioFormat::SampleRate});
        // For `ms` 1000 and a packet at 980 ms, 48000 - 47040 leaves 960 frames to drop. A packet
        // past the target drops none.
        impl.dropFrames =
            std::max<std::int64_t>(0, AudioFormat::MsToFrames(ms) - std::max<std::int64_t>(landedFrames, 0));
        // This packet has already left the demuxer, so it must be sent on here or its sound would
        // be lost.
        avcodec_send_packet(impl.codec, impl.packet);
        av_packet_unref(impl.packet);
        return true;
    }
}

// `samples` must have room for `frames` times the channel count chosen in `Open`. Fewer frames
// than asked for are returned only when `Fill` can supply no more.
int AudioFileDecoder::Read(float* samples, int frames) {
    if (!_impl) {
        return 0;
    }
    auto& impl = *_impl;
    int done = 0;
    while (done < frames) {
        impl.Fill();
        const auto available = static_cast<int>(impl.PendingFrames());
        if (available == 0) {
            break;
        }
        const int count = std::min(available, frames - done);
        std::copy_n(impl.pending.data() + impl.pendingOffset, static_cast<std::size_t>(count) * impl.channels,
                    samples + static_cast<std::ptrdiff_t>(done) * impl.channels);
        impl.pendingOffset += static_cast<std::size_t>(count) * impl.channels;
        done += count;
        // `Fill` converts only when nothing is pending, so clearing here keeps the buffer from
        // growing with the file.
        if (impl.pendingOffset == impl.pending.size()) {
            impl.pending.clear();
            impl.pendingOffset = 0;
        }
    }
    return done;
}

}  // namespace Ulvane::Platform
