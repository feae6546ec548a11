#pragma once
#include <string>

struct AVCodec;
struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;
struct AVStream;

namespace Ulvane::Packer {

// One encoded stream written through a temporary container file, whose bytes are the result.
// The caller sets up `Context()` between construction and `Open`, then sends frames. Every
// failure throws `PackError` with `kind` in front ("audio: header: ..."); the destructor frees
// the encoder and removes the file.
class StreamEncoder {
public:
    // `container` is the muxer's short name, `codecId` an `AVCodecID`; `fileName` names the
    // temporary file. Throws `missingCodec` when there is no such encoder.
    StreamEncoder(std::string kind, const char* container, int codecId, const char* missingCodec,
                  const std::string& fileName);
    StreamEncoder(const StreamEncoder&) = delete;
    StreamEncoder& operator=(const StreamEncoder&) = delete;
    ~StreamEncoder();

    AVCodecContext& Context() { return *_context; }
    AVFormatContext& Format() { return *_format; }
    AVStream& Stream() { return *_stream; }
    AVFrame& Frame() { return *_frame; }

    // Opens the encoder and the file and writes the header; the stream counts time in units
    // of `timeBaseNum`/`timeBaseDen` s, or in the opened encoder's.
    void Open(int timeBaseNum, int timeBaseDen);
    void Open();
    // Encodes `frame` and writes what comes out.
    void Send(const AVFrame& frame);
    // Flushes, writes the trailer and returns the file's bytes.
    std::string Finish();
    // Throws for a negative FFmpeg result, naming `what`.
    void Check(int result, const char* what) const;

private:
    void OpenEncoder();
    void OpenFile();
    void Drain();
    void Release();

    std::string _kind;
    std::string _path;
    AVFormatContext* _format = nullptr;
    AVStream* _stream = nullptr;
    AVCodecContext* _context = nullptr;
    AVFrame* _frame = nullptr;
    AVPacket* _packet = nullptr;
    const AVCodec* _codec = nullptr;
};

}  // namespace Ulvane::Packer
