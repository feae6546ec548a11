#pragma once
#include "platform/media/AudioDevice.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace Ulvane::Platform {

class AudioFileDecoder;
class WavWriter;

// A sound card made of files: the microphone reads any audio file (silence after its end,
// or from its start again), and the speaker appends to a stereo WAV file. Without either it
// is the missing device: silence in, output dropped. In real time it keeps the pace of a
// sound card on a thread of its own, by the steady clock, since it stands in for the card's
// crystal; otherwise `Pump` runs periods on the caller's thread.
class FileAudioDevice final : public AudioDevice {
public:
    struct Options {
        std::string input;   // empty: silence
        std::string output;  // empty: dropped
        bool loopInput = false;
        bool realTime = true;
        int periodFrames = 480;  // 10 ms
    };

    explicit FileAudioDevice(Options options);
    ~FileAudioDevice() override;

    // False when already started, or when a file named in the options cannot be opened
    // (logged).
    bool Start(AudioSource* output, AudioSink* input) override;
    void Stop() override;

    // Without real time: runs `periods` periods now.
    void Pump(int periods = 1);

private:
    void Period();

    Options _options;
    std::unique_ptr<AudioFileDecoder> _decoder;
    std::unique_ptr<WavWriter> _writer;
    AudioSource* _output = nullptr;
    AudioSink* _input = nullptr;
    std::vector<float> _in;
    std::vector<float> _out;
    int _periods = 0;
    bool _started = false;
    std::atomic<bool> _running{false};
    std::thread _thread;
};

}  // namespace Ulvane::Platform
