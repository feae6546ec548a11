#pragma once
#include "platform/media/AudioRingBuffer.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace Ulvane::Platform {

// Records mono 48 kHz sound into an AAC file. The device's thread hands samples over
// through a ring buffer; a writer thread of its own encodes them.
class AudioRecorder {
public:
    AudioRecorder();
    // Stops a recording in progress, keeping what was recorded.
    ~AudioRecorder();
    AudioRecorder(const AudioRecorder&) = delete;
    AudioRecorder& operator=(const AudioRecorder&) = delete;

    // Main thread. Creates `path`'s folder when it is missing and starts a recording there
    // (".aac" gives a raw AAC stream, ".m4a" an MP4 file), overwriting an older file. 0, or
    // a negative error with a log line; a recording in progress is stopped first.
    int Start(const std::string& path, int bitrate = 128000);
    // Main thread. Encodes what is left, closes the file, and answers 0; negative when
    // nothing was recording or the file could not be finished.
    int Stop();
    bool IsRecording() const { return _recording.load(); }

    // Device thread: samples to record; dropped while not recording.
    void Write(const float* mono, int frames) noexcept;

private:
    struct Encoder;
    void Run();

    AudioRingBuffer _ring;
    std::atomic<bool> _recording{false};
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _failed{false};
    std::unique_ptr<Encoder> _encoder;
    std::thread _thread;
};

}  // namespace Ulvane::Platform
