#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Platform {

// A movie as stored: bitmap sprites animated frame by frame in a view box of pixels, y down.
// Only what is drawn is kept; shapes, layouts, clip paths and sounds are skipped when read.
// An absent number reads as 0.

// A 2×3 matrix of one sprite in one frame.
struct MovieTransform {
    float a = 0;
    float b = 0;
    float c = 0;
    float d = 0;
    float tx = 0;
    float ty = 0;
};

struct MovieParams {
    float viewBoxWidth = 0;
    float viewBoxHeight = 0;
    int fps = 0;
    int frames = 0;
};

struct MovieFrame {
    float alpha = 0;
    std::optional<MovieTransform> transform;  // absent: the sprite stands unmoved
};

struct MovieSprite {
    std::string imageKey;
    std::vector<MovieFrame> frames;  // one per movie frame, when the file is well made
};

struct MovieEntity {
    std::string version;
    std::optional<MovieParams> params;
    std::map<std::string, std::vector<std::uint8_t>> images;  // key to PNG or JPEG bytes, or a sound's
    std::vector<MovieSprite> sprites;                         // in drawing order, bottom first
};

}  // namespace Ulvane::Platform
