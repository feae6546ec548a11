#pragma once
#include <string>
#include <vector>

namespace Ulvane::Packer {

// Encodes sound as an MP3 file.
class AudioWriter {
public:
    static constexpr int Rate = 48000;
    // `stereo` holds interleaved left and right samples at `Rate`, in -1..1. Throws `PackError`
    // when the encoder or the file cannot be made.
    static std::string EncodeMp3(const std::vector<float>& stereo, int bitRate = 160'000);
};

}  // namespace Ulvane::Packer
