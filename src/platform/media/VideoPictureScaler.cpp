#include "platform/media/VideoPictureScaler.h"

#include <algorithm>
#include <cmath>

namespace Ulvane::Platform {
namespace {

// `a` and `b` mixed, `weight` of 256 parts for `b`; two colour components at a time, each in
// 16 bits, where the products of 8 bits by at most 256 fit.
inline std::uint32_t Mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    const std::uint32_t keep = 256 - weight;
    const std::uint32_t redBlue = (((a & 0x00FF00FFu) * keep + (b & 0x00FF00FFu) * weight) >> 8) & 0x00FF00FFu;
    const std::uint32_t alphaGreen =
        (((a >> 8) & 0x00FF00FFu) * keep + ((b >> 8) & 0x00FF00FFu) * weight) & 0xFF00FF00u;
    return redBlue | alphaGreen;
}

// Where each of `count` target places samples the source, over `span` source places from
// `first`: the place before and the weight of the one after, in 256 parts.
void Samples(int count, int first, int span, int limit, std::vector<int>& places, std::vector<std::uint32_t>& weights) {
    places.resize(static_cast<std::size_t>(count));
    weights.resize(static_cast<std::size_t>(count));
    const double step = static_cast<double>(span) / count;
    for (int i = 0; i < count; ++i) {
        // Pixel centres line up: target centre i + 0.5 falls on source place (i + 0.5) * step.
        const double at = std::clamp(first + (i + 0.5) * step - 0.5, 0.0, static_cast<double>(limit - 1));
        const int before = std::min(static_cast<int>(at), limit - 1);
        places[static_cast<std::size_t>(i)] = before;
        weights[static_cast<std::size_t>(i)] = before + 1 < limit ? static_cast<std::uint32_t>((at - before) * 256) : 0;
    }
}

}  // namespace

bool VideoPictureScaler::Cover(const VideoFrame& frame, int width, int height, std::span<std::uint32_t> pixels) {
    if (frame.Empty() || width <= 0 || height <= 0 ||
        pixels.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) ||
        frame.pixels.size() < static_cast<std::size_t>(frame.width) * static_cast<std::size_t>(frame.height)) {
        return false;
    }
    // The part of the picture that has the shape of the target, centred.
    int sourceWidth = frame.width;
    int sourceHeight = frame.height;
    if (static_cast<std::int64_t>(frame.width) * height > static_cast<std::int64_t>(frame.height) * width) {
        sourceWidth = std::max(1, static_cast<int>(static_cast<std::int64_t>(frame.height) * width / height));
    } else {
        sourceHeight = std::max(1, static_cast<int>(static_cast<std::int64_t>(frame.width) * height / width));
    }
    Samples(width, (frame.width - sourceWidth) / 2, sourceWidth, frame.width, _columns, _columnWeights);
    Samples(height, (frame.height - sourceHeight) / 2, sourceHeight, frame.height, _rows, _rowWeights);

    // Each source row is scaled across once, into one of two rows kept for the rows below.
    _across[0].resize(static_cast<std::size_t>(width));
    _across[1].resize(static_cast<std::size_t>(width));
    int held[2] = {-1, -1};
    const auto across = [&](int row) -> const std::uint32_t* {
        for (int slot = 0; slot < 2; ++slot) {
            if (held[slot] == row) {
                return _across[slot].data();
            }
        }
        // The slot not holding the row just above.
        const int slot = held[0] == row - 1 ? 1 : 0;
        held[slot] = row;
        const std::uint32_t* source = frame.pixels.data() + static_cast<std::size_t>(row) * frame.width;
        std::uint32_t* out = _across[slot].data();
        for (int x = 0; x < width; ++x) {
            const int place = _columns[static_cast<std::size_t>(x)];
            const std::uint32_t weight = _columnWeights[static_cast<std::size_t>(x)];
            out[x] = weight == 0 ? source[place] : Mix(source[place], source[place + 1], weight);
        }
        return out;
    };
    for (int y = 0; y < height; ++y) {
        const int row = _rows[static_cast<std::size_t>(y)];
        const std::uint32_t weight = _rowWeights[static_cast<std::size_t>(y)];
        std::uint32_t* out = pixels.data() + static_cast<std::size_t>(y) * width;
        const std::uint32_t* upper = across(row);
        if (weight == 0) {
            std::copy(upper, upper + width, out);
            continue;
        }
        const std::uint32_t* lower = across(row + 1);
        for (int x = 0; x < width; ++x) {
            out[x] = Mix(upper[x], lower[x], weight);
        }
    }
    return true;
}

}  // namespace Ulvane::Platform
