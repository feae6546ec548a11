#include "AudioWriter.h"

#include "PackError.h"

#include <fmt/format.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
}

namespace Ulvane::Packer {
namespace {

void Check(int result, const char* what) {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw PackError(fmt::format("audio: {}: {}", what, text));
    }
}

}  // namespace

std::string AudioWriter::EncodeMp3(const std::vector<float>& stereo, int bitRate) {
    const auto path =
        std::filesystem::temp_directory_path() / fmt::format("ulvane-packer-{}-song.mp3", static_cast<long>(getpid()));
    AVFormatContext* format = nullptr;
    Check(avformat_alloc_output_context2(&format, nullptr, "mp3", path.c_str()), "container");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MP3);
    if (codec == nullptr) {
        avformat_free_context(format);
        throw PackError("audio: no MP3 encoder");
    }
    AVStream* stream = avformat_new_stream(format, nullptr);
    AVCodecContext* context = avcodec_alloc_context3(codec);
    context->sample_rate = Rate;
    context->bit_rate = bitRate;
    context->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&context->ch_layout, 2);
    AVFrame* frame = av_frame_alloc();
    AVPacket* packet = av_packet_alloc();
    const auto release = [&] {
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
        stream->time_base = {1, Rate};
        Check(avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE), "file");
        Check(avformat_write_header(format, nullptr), "header");
        const auto drain = [&] {
            while (avcodec_receive_packet(context, packet) == 0) {
                av_packet_rescale_ts(packet, context->time_base, stream->time_base);
                packet->stream_index = stream->index;
                Check(av_interleaved_write_frame(format, packet), "write");
            }
        };
        const int total = static_cast<int>(stereo.size() / 2);
        const int size = context->frame_size > 0 ? context->frame_size : 1152;
        for (int start = 0; start < total; start += size) {
            const int count = std::min(size, total - start);
            frame->format = context->sample_fmt;
            frame->sample_rate = Rate;
            frame->nb_samples = count;
            Check(av_channel_layout_copy(&frame->ch_layout, &context->ch_layout), "layout");
            Check(av_frame_get_buffer(frame, 0), "frame");
            auto* left = reinterpret_cast<float*>(frame->data[0]);
            auto* right = reinterpret_cast<float*>(frame->data[1]);
            for (int i = 0; i < count; ++i) {
                left[i] = std::clamp(stereo[2 * static_cast<std::size_t>(start + i)], -1.0F, 1.0F);
                right[i] = std::clamp(stereo[2 * static_cast<std::size_t>(start + i) + 1], -1.0F, 1.0F);
            }
            frame->pts = start;
            Check(avcodec_send_frame(context, frame), "encode");
            av_frame_unref(frame);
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
