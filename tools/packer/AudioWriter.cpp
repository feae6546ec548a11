/*
 * Turns interleaved float samples into MP3 bytes by cutting them into frames, splitting each into
 * two channel planes and passing it to a `StreamEncoder`. The encoder must be configured before
 * `Open`, and `Finish` comes after the last frame.
 */
#include "AudioWriter.h"

#include "StreamEncoder.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

namespace Ulvane::Packer {

std::string AudioWriter::EncodeMp3(const std::vector<float>& stereo, int bitRate) {
    // The process id in the name keeps packers running at the same time from sharing a file.
    StreamEncoder encoder("audio", "mp3", AV_CODEC_ID_MP3, "no MP3 encoder",
                          fmt::format("ulvane-packer-{}-song.mp3", static_cast<long>(getpid())));
    AVCodecContext& context = encoder.Context();
    context.sample_rate = Rate;
    context.bit_rate = bitRate;
    context.sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&context.ch_layout, 2);
    encoder.Open(1, Rate);
    AVFrame& frame = encoder.Frame();
    // Counts left and right pairs; an odd last sample is dropped.
    const int total = static_cast<int>(stereo.size() / 2);
    const int size = context.frame_size > 0 ? context.frame_size : 1152;
    for (int start = 0; start < total; start += size) {
        // The last frame may be shorter: 2000 pairs at 1152 make frames of 1152 and 848.
        const int count = std::min(size, total - start);
        frame.format = context.sample_fmt;
        frame.sample_rate = Rate;
        frame.nb_samples = count;
        // Format, sample count and layout must be set before the buffer is requested, because they
        // determine its size.
        encoder.Check(av_channel_layout_copy(&frame.ch_layout, &context.ch_layout), "layout");
        encoder.Check(av_frame_get_buffer(&frame, 0), "frame");
        auto* left = reinterpret_cast<float*>(frame.data[0]);
        auto* right = reinterpret_cast<float*>(frame.data[1]);
        for (int i = 0; i < count; ++i) {
            left[i] = std::clamp(stereo[2 * static_cast<std::size_t>(start + i)], -1.0F, 1.0F);
            right[i] = std::clamp(stereo[2 * static_cast<std::size_t>(start + i) + 1], -1.0F, 1.0F);
        }
        // Time is counted in samples, matching the time base of 1 over `Rate`.
        frame.pts = start;
        encoder.Send(frame);
        // Unreferencing also resets the fields, which is why they are filled in again on each
        // round.
        av_frame_unref(&frame);
    }
    return encoder.Finish();
}

}  // namespace Ulvane::Packer
