/*
 * Writes float samples as 16-bit PCM behind a 44-byte header. `Open` puts down a header for zero
 * frames to hold the place, `Write` appends samples and counts frames, and `Flush` and `Close`
 * rewrite the header from that count.
 */
#include "platform/media/WavWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Ulvane::Platform {
namespace {

// Low byte first whatever the machine's own order, as WAV requires: 0x1234 becomes 34 12. Moves
// `at` past what it wrote.
void Put16(std::uint8_t*& at, std::uint32_t value) {
    *at++ = static_cast<std::uint8_t>(value);
    *at++ = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t*& at, std::uint32_t value) {
    Put16(at, value & 0xffff);
    Put16(at, value >> 16);
}

void PutTag(std::uint8_t*& at, const char* tag) {
    std::copy_n(tag, 4, at);
    at += 4;
}

}  // namespace

// Closing brings the header's sizes up to date even when the owner never called `Close`.
WavWriter::~WavWriter() {
    Close();
}

bool WavWriter::Open(const std::string& path, int channels, int sampleRate) {
    // Finishes a file still open from an earlier call.
    Close();
    _file = std::fopen(path.c_str(), "wb");
    if (_file == nullptr) {
        return false;
    }
    _channels = channels;
    _sampleRate = sampleRate;
    _frames = 0;
    WriteHeader();
    return true;
}

// Needs an open file. It ends by seeking back to the end, so that the next `Write` appends instead
// of overwriting samples.
void WavWriter::WriteHeader() {
    std::array<std::uint8_t, 44> header{};
    // Capped so that 36 + `bytes` still fits 32 bits. 100 stereo frames give 400 here and 436 in
    // the RIFF size.
    const auto bytes = static_cast<std::uint32_t>(std::min<std::int64_t>(_frames * _channels * 2, 0xffffffffLL - 36));
    std::uint8_t* at = header.data();
    PutTag(at, "RIFF");
    Put32(at, 36 + bytes);
    PutTag(at, "WAVE");
    PutTag(at, "fmt ");
    Put32(at, 16);
    Put16(at, 1);  // PCM
    Put16(at, static_cast<std::uint32_t>(_channels));
    Put32(at, static_cast<std::uint32_t>(_sampleRate));
    // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
    Put32(at, static_cast<std::uint32_t>(_sampleRate * _channels * 2));
    Put16(at, static_cast<std::uint32_t>(_channels * 2));
    Put16(at, 16);
    PutTag(at, "data");
    Put32(at, bytes);
    std::fseek(_file, 0, SEEK_SET);
    std::fwrite(header.data(), 1, header.size(), _file);
    std::fseek(_file, 0, SEEK_END);
}

void WavWriter::Write(const float* samples, int frames) {
    if (_file == nullptr || frames <= 0) {
        return;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(frames) * _channels * 2);
    for (std::size_t i = 0; i < static_cast<std::size_t>(frames) * _channels; ++i) {
        // Scaling by 32767 keeps both ends within 16 bits: 1 gives 32767 and -1 gives -32767.
        const auto value = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
        bytes[2 * i] = static_cast<std::uint8_t>(value & 0xff);
        bytes[2 * i + 1] = static_cast<std::uint8_t>((value >> 8) & 0xff);
    }
    std::fwrite(bytes.data(), 1, bytes.size(), _file);
    _frames += frames;
}

void WavWriter::Flush() {
    if (_file != nullptr) {
        WriteHeader();
        std::fflush(_file);
    }
}

void WavWriter::Close() {
    if (_file != nullptr) {
        WriteHeader();
        std::fclose(_file);
        // Makes a second `Close`, such as the destructor's, do nothing; the frame count stays
        // readable.
        _file = nullptr;
    }
}

bool WavWriter::WriteFile(const std::string& path, const float* samples, int frames, int channels, int sampleRate) {
    WavWriter writer;
    if (!writer.Open(path, channels, sampleRate)) {
        return false;
    }
    // With no frames this writes nothing, leaving a file of just the header.
    writer.Write(samples, frames);
    writer.Close();
    return true;
}

}  // namespace Ulvane::Platform
