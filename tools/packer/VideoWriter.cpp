#include "VideoWriter.h"

#include "PackError.h"

#include <fmt/format.h>

#include <unistd.h>
#include <fstream>
#include <sstream>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Ulvane::Packer {
namespace {

void Check(int result, const char* what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw PackError(fmt::format("video: {}: {}", what, text));
    }
}

}  // namespace

std::string VideoWriter::Encode(int width, int height, int framesPerSecond, int frames, const Painter& paint) {
    const auto path = std::filesystem::temp_directory_path() /
                      fmt::format("ulvane-packer-{}-{}.mp4", static_cast<long>(getpid()), width * height);
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "mp4", path.c_str()), "container");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (codec == nullptr) {
        avformat_free_context(format);
        throw PackError("video: no MPEG-4 encoder");
    }
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->width = width;
    context->height = height;
    context->time_base = {1, framesPerSecond};
    context->framerate = {framesPerSecond, 1};
    context->pix_fmt = AV_PIX_FMT_YUV420P;
    context->gop_size = framesPerSecond;
    context->bit_rate = 900'000;
    if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
        context->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    }
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    SwsContext* scale = sws_getContext(width, height, AV_PIX_FMT_RGB24, width, height, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr);
    const auto release = [&] {
        sws_freeContext(scale);
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&context);
        if ((format->oformat->flags & AVFMT_NOFILE) == 0 && format->pb != nullptr) {
            avio_closep(&format->pb);
        }
        avformat_free_context(format);
    };
    try {
        Check(avcodec_open2(context, codec, nullptr), "encoder");
        Check(avcodec_parameters_from_context(stream->codecpar, context), "parameters");
        stream->time_base = context->time_base;
        Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
        Check(avformat_write_header(format, nullptr), "header");
        frame->format = context->pix_fmt;
        frame->width = width;
        frame->height = height;
        Check(av_frame_get_buffer(frame, 0), "frame");
        std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
        const auto drain = [&] {
            while (avcodec_receive_packet(context, packet) == 0) {
                av_packet_rescale_ts(packet, context->time_base, stream->time_base);
                packet->stream_index = stream->index;
                Check(av_interleaved_write_frame(format, packet), "write");
            }
        };
        for (int index = 0; index < frames; ++index) {
            paint(index, rgb.data());
            Check(av_frame_make_writable(frame), "frame");
            const std::uint8_t* source[] = {rgb.data()};
            const int stride[] = {width * 3};
            sws_scale(scale, source, stride, 0, height, frame->data, frame->linesize);
            frame->pts = index;
            Check(avcodec_send_frame(context, frame), "encode");
            drain();
        }
        Check(avcodec_send_frame(context, nullptr), "flush");
        drain();
        Check(av_write_trailer(format), "trailer");
    } catch (...) {
        release();
        std::filesystem::remove(path);
        throw;
    }
    release();
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    std::filesystem::remove(path);
    return std::move(bytes).str();
}

}  // namespace Ulvane::Packer
