#pragma once
#include <cstdint>
#include <memory>
#include <string>

namespace Ulvane::Platform {

// Reads any audio file the system's codecs know as 48 kHz float frames of a chosen channel
// count (a mono file gives the same sound on both sides). Blocking; one thread at a time,
// never the device's.
class AudioFileDecoder {
public:
    AudioFileDecoder();
    ~AudioFileDecoder();
    AudioFileDecoder(const AudioFileDecoder&) = delete;
    AudioFileDecoder& operator=(const AudioFileDecoder&) = delete;

    enum class Failure { None, NotFound, NoAudio, Unsupported };

    // Opens `path` for `channels` (1 or 2) output channels. On failure `Error()` says why.
    bool Open(const std::string& path, int channels);
    void Close();
    bool IsOpen() const;
    Failure LastFailure() const { return _failure; }
    const std::string& Error() const { return _error; }

    // Length of the file in ms, 0 when unknown.
    std::int64_t DurationMs() const;
    int SourceChannels() const;

    // Moves to `ms` from the start, exactly to the sample: the codec seeks to the frame
    // before and the rest is decoded and dropped. False on a file that cannot seek.
    bool Seek(std::int64_t ms);
    // Reads up to `frames` interleaved frames; returns how many, 0 at the end or on an error.
    int Read(float* samples, int frames);

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
    Failure _failure = Failure::None;
    std::string _error;
};

}  // namespace Ulvane::Platform
