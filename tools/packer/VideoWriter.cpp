/*
 * Produces an MP4 by asking a callback to paint each frame as RGB, converting it to the encoder's
 * planar YUV and sending it through `StreamEncoder`. One RGB buffer and one YUV frame are reused
 * for the whole video.
 */
#include "VideoWriter.h"

#include "StreamEncoder.h"

#include <fmt/format.h>

#include <unistd.h>
#include <memory>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace Ulvane::Packer {

std::string VideoWriter::Encode(int width, int height, int framesPerSecond, int frames, const Painter& paint) {
    // The process id in the name keeps packers running at the same time from writing to one file.
    StreamEncoder encoder("video", "mp4", AV_CODEC_ID_MPEG4, "no MPEG-4 encoder",
                          fmt::format("ulvane-packer-{}-{}.mp4", static_cast<long>(getpid()), width * height));
    AVCodecContext& context = encoder.Context();
    context.width = width;
    context.height = height;
    context.time_base = {1, framesPerSecond};
    context.framerate = {framesPerSecond, 1};
    context.pix_fmt = AV_PIX_FMT_YUV420P;
    // Puts at most one second between key frames, which bounds how far a seek must decode.
    context.gop_size = framesPerSecond;
    context.bit_rate = 900'000;
    // Containers with this flag keep the codec headers in the file header instead of the packets.
    // The encoder must know before it is opened.
    if ((encoder.Format().oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        context.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    const std::unique_ptr<SwsContext, void (*)(SwsContext*)> scale(
        sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr,
                       nullptr, nullptr),
        sws_freeContext);
    encoder.Open();
    AVFrame& frame = encoder.Frame();
    frame.format = context.pix_fmt;
    frame.width = width;
    frame.height = height;
    encoder.Check(av_frame_get_buffer(&frame, 0), "frame");
    std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
    for (int index = 0; index < frames; ++index) {
        paint(index, rgb.data());
        // The encoder may still hold a reference to the previous picture's buffer; this gives the
        // frame a fresh one in that case.
        encoder.Check(av_frame_make_writable(&frame), "frame");
        const std::uint8_t* source[] = {rgb.data()};
        const int stride[] = {width * 3};
        sws_scale(scale.get(), source, stride, 0, height, frame.data, frame.linesize);
        // Timestamps count in units of 1/`framesPerSecond`, so at 25 frames per second index 50 is
        // shown at 2 s.
        frame.pts = index;
        encoder.Send(frame);
    }
    return encoder.Finish();
}

}  // namespace Ulvane::Packer
