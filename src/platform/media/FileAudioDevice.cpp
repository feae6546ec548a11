/*
 * Stands in for a sound device, with a file as the microphone and another as the speaker, both
 * optional. Period does one exchange: it reads input, hands it to the sink, asks the source for
 * output and writes that. In real time a thread of its own calls Period at the pace of the sound;
 * otherwise the caller drives it through Pump. Start must succeed before either happens.
 */
#include "platform/media/FileAudioDevice.h"

#include "platform/base/Log.h"
#include "platform/media/AudioFileDecoder.h"
#include "platform/media/AudioFormat.h"
#include "platform/media/WavWriter.h"

#include <algorithm>
#include <chrono>

namespace Ulvane::Platform {
namespace {

// The header is brought up to date about once a second, so that a killed process leaves a
// readable file.
constexpr int PeriodsPerFlush = 100;

}  // namespace

FileAudioDevice::FileAudioDevice(Options options)
    : _options(std::move(options)),
      _in(static_cast<std::size_t>(_options.periodFrames)),
      _out(static_cast<std::size_t>(_options.periodFrames) * AudioFormat::OutputChannels) {}

FileAudioDevice::~FileAudioDevice() {
    Stop();
}

bool FileAudioDevice::Start(AudioSource* output, AudioSink* input) {
    if (_started) {
        return false;
    }
    if (!_options.input.empty()) {
        _decoder = std::make_unique<AudioFileDecoder>();
        if (!_decoder->Open(_options.input, AudioFormat::InputChannels)) {
            Log::Error("microphone file {} cannot be read: {}", _options.input, _decoder->Error());
            _decoder.reset();
            return false;
        }
    }
    if (!_options.output.empty()) {
        _writer = std::make_unique<WavWriter>();
        if (!_writer->Open(_options.output, AudioFormat::OutputChannels)) {
            Log::Error("speaker file {} cannot be written", _options.output);
            _writer.reset();
            // The input file is already open here, so it is released too and a failed start leaves
            // nothing behind.
            _decoder.reset();
            return false;
        }
    }
    _output = output;
    _input = input;
    _started = true;
    if (_options.realTime) {
        _running.store(true);
        _thread = std::thread([this] {
            using Clock = std::chrono::steady_clock;
            const auto period = std::chrono::duration_cast<Clock::duration>(
                std::chrono::duration<double>(static_cast<double>(_options.periodFrames) / AudioFormat::SampleRate));
            auto deadline = Clock::now();
            while (_running.load()) {
                Period();
                // The deadline moves by a fixed period, 10 ms for 480 frames, and not from the
                // current time, so the time spent in Period does not add up to a drift.
                deadline += period;
                // After a stall (a suspended machine), start the pace afresh instead of racing.
                if (Clock::now() - deadline > 20 * period) {
                    deadline = Clock::now();
                }
                std::this_thread::sleep_until(deadline);
            }
        });
    }
    return true;
}

void FileAudioDevice::Stop() {
    if (!_started) {
        return;
    }
    _running.store(false);
    if (_thread.joinable()) {
        // Period uses the source, sink, writer and decoder without a lock, so they may be cleared
        // only after the thread has ended.
        _thread.join();
    }
    _started = false;
    _output = nullptr;
    _input = nullptr;
    if (_writer) {
        _writer->Close();
    }
    _writer.reset();
    _decoder.reset();
}

void FileAudioDevice::Pump(int periods) {
    for (int i = 0; i < periods && _started && !_options.realTime; ++i) {
        Period();
    }
}

void FileAudioDevice::Period() {
    const int frames = _options.periodFrames;
    int read = 0;
    if (_decoder) {
        read = _decoder->Read(_in.data(), frames);
        // With 100 of 480 frames left, the other 380 come from the start of the file. It rewinds
        // once per period; what a very short file cannot fill becomes silence.
        if (read < frames && _options.loopInput && _decoder->Seek(0)) {
            read += _decoder->Read(_in.data() + read, frames - read);
        }
    }
    std::fill(_in.begin() + read, _in.end(), 0.0f);
    // Capture runs before Render, so a source fed by the sink can already play this period's
    // input.
    if (_input != nullptr) {
        _input->Capture(_in.data(), frames);
    }
    std::fill(_out.begin(), _out.end(), 0.0f);
    if (_output != nullptr) {
        _output->Render(_out.data(), frames);
    }
    if (_writer) {
        _writer->Write(_out.data(), frames);
        if (++_periods % PeriodsPerFlush == 0) {
            _writer->Flush();
        }
    }
}

}  // namespace Ulvane::Platform
