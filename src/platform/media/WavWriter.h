#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

namespace Ulvane::Platform {

// Writes 16-bit PCM WAV files. The header's sizes are brought up to date by `Flush` and
// `Close`, so a file that is flushed now and then stays readable if the process dies.
// One thread at a time.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    // Creates or truncates `path` (its folder must exist). False when it cannot.
    bool Open(const std::string& path, int channels, int sampleRate = 48000);
    bool IsOpen() const { return _file != nullptr; }
    // `frames` frames of interleaved float samples, clipped to -1..1.
    void Write(const float* samples, int frames);
    void Flush();
    void Close();

    std::int64_t FramesWritten() const { return _frames; }

    // Writes a whole file at once.
    static bool WriteFile(const std::string& path, const float* samples, int frames, int channels,
                          int sampleRate = 48000);

private:
    void WriteHeader();

    std::FILE* _file = nullptr;
    int _channels = 1;
    int _sampleRate = 48000;
    std::int64_t _frames = 0;
};

}  // namespace Ulvane::Platform
