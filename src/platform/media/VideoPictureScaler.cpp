#include "platform/media/VideoPictureScaler.h"

extern "C" {
#include <libavutil/pixfmt.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstring>

namespace Ulvane::Platform {

VideoPictureScaler::~VideoPictureScaler() {
    sws_freeContext(_scaler);
}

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
    const int left = (frame.width - sourceWidth) / 2;
    const int top = (frame.height - sourceHeight) / 2;
    _scaler = sws_getCachedContext(_scaler, sourceWidth, sourceHeight, AV_PIX_FMT_RGB32, width, height,
                                   AV_PIX_FMT_RGB32, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (_scaler == nullptr) {
        return false;
    }
    const auto* first =
        reinterpret_cast<const std::uint8_t*>(frame.pixels.data() + static_cast<std::size_t>(top) * frame.width + left);
    const std::uint8_t* const sources[4] = {first, nullptr, nullptr, nullptr};
    const int sourceStrides[4] = {frame.width * 4, 0, 0, 0};
    // The scaler writes whole vector blocks, past the end of a row that is no multiple of
    // them, so it draws into padded rows first.
    constexpr int block = 64;
    if (width * 4 % block == 0) {
        std::uint8_t* const direct[4] = {reinterpret_cast<std::uint8_t*>(pixels.data()), nullptr, nullptr, nullptr};
        const int directStrides[4] = {width * 4, 0, 0, 0};
        sws_scale(_scaler, sources, sourceStrides, 0, sourceHeight, direct, directStrides);
        return true;
    }
    const int stride = (width * 4 + block - 1) / block * block;
    _rows.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + block);
    std::uint8_t* const targets[4] = {_rows.data(), nullptr, nullptr, nullptr};
    const int targetStrides[4] = {stride, 0, 0, 0};
    sws_scale(_scaler, sources, sourceStrides, 0, sourceHeight, targets, targetStrides);
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width,
                    _rows.data() + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    }
    return true;
}

}  // namespace Ulvane::Platform
