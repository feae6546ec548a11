#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace Ulvane::Packer {

// Encodes frames as an MPEG-4 video in an .mp4 file.
class VideoWriter {
public:
    // Fills the frame at `index` as packed RGB, `width` × `height` × 3 bytes.
    using Painter = std::function<void(int index, std::uint8_t* rgb)>;
    // Throws `PackError` when the encoder or the file cannot be made.
    static std::string Encode(int width, int height, int framesPerSecond, int frames, const Painter& paint);
};

}  // namespace Ulvane::Packer
