/*
 * Turns raw frames into the bytes of a container file by encoding them into a temporary file and
 * reading that back. The calls have a fixed order: construct, set up the encoder context, `Open`,
 * `Send` for each frame, then `Finish` once. Each `Send` hands one frame to the encoder and drains
 * the packets that are ready into the muxer. `Finish` and the destructor share `Release`, so
 * cleanup also happens when a step in between throws.
 */
#include "StreamEncoder.h"

#include "PackError.h"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace Ulvane::Packer {

StreamEncoder::StreamEncoder(std::string kind, const char* container, int codecId, const char* missingCodec,
                             const std::string& fileName)
    : _kind(std::move(kind)), _path(std::filesystem::temp_directory_path() / fileName) {
    Check(avformat_alloc_output_context2(&_format, nullptr, container, _path.c_str()), "container");
    _codec = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
    // The destructor does not run for a constructor that throws, so the container is freed by
    // hand.
    if (_codec == nullptr) {
        avformat_free_context(_format);
        throw PackError(fmt::format("{}: {}", _kind, missingCodec));
    }
    _stream = avformat_new_stream(_format, nullptr);
    _context = avcodec_alloc_context3(_codec);
    _frame = av_frame_alloc();
    _packet = av_packet_alloc();
}

StreamEncoder::~StreamEncoder() {
    Release();
    // The overload with an error code keeps the destructor from throwing when the file cannot be
    // removed.
    std::error_code ignored;
    std::filesystem::remove(_path, ignored);
}

void StreamEncoder::Check(int result, const char* what) const {
    if (result < 0) {
        char text[AV_ERROR_MAX_STRING_SIZE] = {};
        av_strerror(result, text, sizeof text);
        throw PackError(fmt::format("{}: {}: {}", _kind, what, text));
    }
}

void StreamEncoder::Open(int timeBaseNum, int timeBaseDen) {
    OpenEncoder();
    _stream->time_base = {timeBaseNum, timeBaseDen};
    OpenFile();
}

void StreamEncoder::Open() {
    OpenEncoder();
    // Read after opening, because an encoder may adjust its time base while it opens.
    _stream->time_base = _context->time_base;
    OpenFile();
}

void StreamEncoder::OpenEncoder() {
    Check(avcodec_open2(_context, _codec, nullptr), "encoder");
    // Copied after opening, since the encoder may fill in its extradata only then, and the header
    // needs it.
    Check(avcodec_parameters_from_context(_stream->codecpar, _context), "parameters");
}

void StreamEncoder::OpenFile() {
    Check(avio_open(&_format->pb, _path.c_str(), AVIO_FLAG_WRITE), "file");
    Check(avformat_write_header(_format, nullptr), "header");
}

void StreamEncoder::Send(const AVFrame& frame) {
    Check(avcodec_send_frame(_context, &frame), "encode");
    Drain();
}

std::string StreamEncoder::Finish() {
    // A null frame starts draining: the encoder gives up the packets it held back, which must be
    // written before the trailer.
    Check(avcodec_send_frame(_context, nullptr), "flush");
    Drain();
    Check(av_write_trailer(_format), "trailer");
    // The file is complete only once it is closed.
    Release();
    std::ifstream file(_path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return std::move(bytes).str();
}

void StreamEncoder::Drain() {
    while (avcodec_receive_packet(_context, _packet) == 0) {
        // Writing the header may change the stream's time base, so it is read for each packet.
        // With 1/25 s in the encoder and 1/12800 s in the stream, timestamp 3 becomes 1536.
        av_packet_rescale_ts(_packet, _context->time_base, _stream->time_base);
        _packet->stream_index = _stream->index;
        Check(av_interleaved_write_frame(_format, _packet), "write");
    }
}

void StreamEncoder::Release() {
    // A null `_format` marks the release as done, which makes the destructor's call harmless after
    // `Finish`. `_stream` is owned by `_format` and dies with it, so the accessors must not be
    // used afterwards.
    if (_format == nullptr) {
        return;
    }
    av_packet_free(&_packet);
    av_frame_free(&_frame);
    avcodec_free_context(&_context);
    if ((_format->oformat->flags & AVFMT_NOFILE) == 0 && _format->pb != nullptr) {
        avio_closep(&_format->pb);
    }
    avformat_free_context(_format);
    _format = nullptr;
}

}  // namespace Ulvane::Packer
