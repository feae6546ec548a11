/*
 * Encodes mono samples to an AAC file on a writer thread. Write, on the device's thread, only
 * queues samples in the ring; Run moves them into `pending` and encodes the whole frames. Start
 * opens the file before that thread exists and Stop finishes it after the join, so the encoder is
 * used by one thread at a time and needs no lock. The atomic flags carry the stop request and any
 * failure between threads.
 */
#include "platform/media/AudioRecorder.h"

#include "platform/base/Log.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/AvErrorText.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

#include <chrono>
#include <filesystem>
#include <vector>

namespace Ulvane::Platform {

struct AudioRecorder::Encoder {
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVStream* stream = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    std::vector<float> pending;
    std::int64_t samples = 0;
    bool headerWritten = false;

    // The file is closed before its context is freed, since avformat_free_context does not close
    // it.
    ~Encoder() {
        av_packet_free(&packet);
        av_frame_free(&frame);
        avcodec_free_context(&codec);
        if (format != nullptr) {
            if (format->pb != nullptr) {
                avio_closep(&format->pb);
            }
            avformat_free_context(format);
        }
    }

    int Open(const std::string& path, int bitrate) {
        const AVCodec* aac = avcodec_find_encoder(AV_CODEC_ID_AAC);
        if (aac == nullptr) {
            return AVERROR_ENCODER_NOT_FOUND;
        }
        int result = avformat_alloc_output_context2(&format, nullptr, nullptr, path.c_str());
        if (result < 0 || format == nullptr) {
            result = avformat_alloc_output_context2(&format, nullptr, "adts", path.c_str());
            if (result < 0) {
                return result;
            }
        }
        stream = avformat_new_stream(format, nullptr);
        codec = avcodec_alloc_context3(aac);
        if (stream == nullptr || codec == nullptr) {
            return AVERROR(ENOMEM);
        }
        codec->sample_fmt = AV_SAMPLE_FMT_FLTP;
        codec->sample_rate = AudioFormat::SampleRate;
        av_channel_layout_default(&codec->ch_layout, 1);
        codec->bit_rate = bitrate;
        codec->time_base = AVRational{1, AudioFormat::SampleRate};
        // Has to be set before avcodec_open2, because the encoder decides on opening whether its
        // setup data goes into the container's header.
        if ((format->oformat->flags & AVFMT_GLOBALHEADER) != 0) {
            codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        }
        if ((result = avcodec_open2(codec, aac, nullptr)) < 0 ||
            (result = avcodec_parameters_from_context(stream->codecpar, codec)) < 0) {
            return result;
        }
        stream->time_base = codec->time_base;
        if ((result = avio_open(&format->pb, path.c_str(), AVIO_FLAG_WRITE)) < 0) {
            return result;
        }
        if ((result = avformat_write_header(format, nullptr)) < 0) {
            return result;
        }
        headerWritten = true;
        frame = av_frame_alloc();
        packet = av_packet_alloc();
        frame->nb_samples = codec->frame_size;
        frame->format = codec->sample_fmt;
        frame->sample_rate = codec->sample_rate;
        av_channel_layout_copy(&frame->ch_layout, &codec->ch_layout);
        return av_frame_get_buffer(frame, 0);
    }

    int Drain() {
        while (true) {
            const int received = avcodec_receive_packet(codec, packet);
            if (received == AVERROR(EAGAIN) || received == AVERROR_EOF) {
                return 0;
            }
            if (received < 0) {
                return received;
            }
            // avformat_write_header may replace the stream's time base, so timestamps counted in
            // samples are converted for each packet.
            av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // This call takes over the packet's data and leaves the packet blank, so the next
            // round can reuse it.
            const int written = av_interleaved_write_frame(format, packet);
            if (written < 0) {
                return written;
            }
        }
    }

    // Encodes every whole frame in `pending`; at the end also the rest, padded with silence.
    int Encode(bool last) {
        // With a frame size of 1024 and 2500 samples pending, two frames go out and 452 samples
        // stay for the next call; with `last`, a third frame carries those 452 and 572 zeros.
        const auto size = static_cast<std::size_t>(codec->frame_size);
        std::size_t used = 0;
        while (pending.size() - used >= size || (last && pending.size() > used)) {
            // The encoder may still hold the buffer of the frame sent before; this gives the frame
            // a buffer of its own before it is overwritten.
            int result = av_frame_make_writable(frame);
            if (result < 0) {
                return result;
            }
            auto* data = reinterpret_cast<float*>(frame->data[0]);
            const std::size_t count = std::min(size, pending.size() - used);
            std::copy_n(pending.begin() + static_cast<std::ptrdiff_t>(used), count, data);
            std::fill(data + count, data + size, 0.0f);
            used += count;
            frame->pts = samples;
            samples += static_cast<std::int64_t>(size);
            if ((result = avcodec_send_frame(codec, frame)) < 0 || (result = Drain()) < 0) {
                return result;
            }
        }
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(used));
        return 0;
    }

    int Finish() {
        int result = Encode(true);
        // A null frame tells the encoder that no more input comes, so Drain then collects the
        // packets it still holds, until AVERROR_EOF.
        if (result >= 0 && (result = avcodec_send_frame(codec, nullptr)) >= 0) {
            result = Drain();
        }
        // The trailer is attempted even after an encoding error, to complete the file with what
        // did reach it; the earlier error is still the one returned.
        const int trailer = av_write_trailer(format);
        return result < 0 ? result : trailer;
    }
};

// 96000 frames are rounded up to 131072, about 2.7 seconds by which the writer thread may fall
// behind before samples are dropped.
AudioRecorder::AudioRecorder() : _ring(1, AudioFormat::SampleRate * 2) {}

AudioRecorder::~AudioRecorder() {
    if (_thread.joinable()) {
        Stop();
    }
}

int AudioRecorder::Start(const std::string& path, int bitrate) {
    if (_thread.joinable()) {
        Stop();
    }
    std::error_code error;
    const auto folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, error);
    }
    auto encoder = std::make_unique<Encoder>();
    const int result = encoder->Open(path, bitrate);
    if (result < 0) {
        Log::Error("recording cannot start at {}: {}", path, AvErrorText(result));
        return result;
    }
    _encoder = std::move(encoder);
    // Cleared before the thread starts: a flag left set by the previous Stop would end Run after
    // one pass.
    _stopping.store(false);
    _failed.store(false);
    _recording.store(true);
    _thread = std::thread([this] { Run(); });
    return 0;
}

int AudioRecorder::Stop() {
    if (!_thread.joinable()) {
        return -1;
    }
    _recording.store(false);
    _stopping.store(true);
    _thread.join();
    const int result = _encoder->Finish();
    _encoder.reset();
    if (result < 0 || _failed.load()) {
        Log::Error("recording could not be finished: {}", AvErrorText(result < 0 ? result : AVERROR(EIO)));
        return result < 0 ? result : AVERROR(EIO);
    }
    return 0;
}

void AudioRecorder::Write(const float* mono, int frames) noexcept {
    if (_recording.load(std::memory_order_relaxed)) {
        _ring.Write(mono, frames);
    }
}

void AudioRecorder::Run() {
    std::vector<float> chunk(4096);
    _ring.Clear();  // what a previous recording left behind
    while (true) {
        // Read before the ring is emptied, so that once a stop is seen, one more full pass still
        // picks up what was queued before it. Encode(false) then leaves an incomplete frame in
        // `pending` for Finish.
        const bool last = _stopping.load();
        int read = 0;
        while ((read = _ring.Read(chunk.data(), static_cast<int>(chunk.size()))) > 0) {
            _encoder->pending.insert(_encoder->pending.end(), chunk.begin(), chunk.begin() + read);
        }
        if (!_failed.load() && _encoder->Encode(false) < 0) {
            _failed.store(true);
        }
        if (last) {
            return;
        }
        // The device hands over a period every 10 ms or so; polling at that pace is enough.
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

}  // namespace Ulvane::Platform
