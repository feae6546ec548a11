#pragma once
#include "platform/media/VideoFrame.h"

#include <cstdint>
#include <span>
#include <vector>

struct SwsContext;

namespace Ulvane::Platform {

// Scales pictures to the size they are shown at, covering it: the picture keeps its shape,
// fills the whole size and loses what stands out on either side, centred. Done once per
// picture on a worker, it spares the screen's painter a scaled draw in every repaint. Keeps
// its scaler and rows between pictures. One thread at a time.
class VideoPictureScaler {
public:
    VideoPictureScaler() = default;
    ~VideoPictureScaler();
    VideoPictureScaler(const VideoPictureScaler&) = delete;
    VideoPictureScaler& operator=(const VideoPictureScaler&) = delete;

    // `frame` covering `width` × `height` into `pixels` (rows packed, `width` × `height` of
    // them); false, with `pixels` untouched, for an empty frame, size or too small a target.
    bool Cover(const VideoFrame& frame, int width, int height, std::span<std::uint32_t> pixels);

private:
    SwsContext* _scaler = nullptr;
    std::vector<std::uint8_t> _rows;
};

}  // namespace Ulvane::Platform
