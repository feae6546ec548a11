#pragma once
#include "platform/media/VideoFrame.h"

#include <cstdint>
#include <span>
#include <vector>

namespace Ulvane::Platform {

// Scales pictures to the size they are shown at, covering it: the picture keeps its shape,
// fills the whole size and loses what stands out on either side, centred; between pixels it
// mixes linearly. Done once per picture on a worker, it spares the screen's painter a scaled
// draw in every repaint. Keeps its tables and rows between pictures. One thread at a time.
class VideoPictureScaler {
public:
    // `frame` covering `width` × `height` into `pixels` (rows packed, `width` × `height` of
    // them); false, with `pixels` untouched, for an empty frame, size or too small a target.
    bool Cover(const VideoFrame& frame, int width, int height, std::span<std::uint32_t> pixels);

private:
    std::vector<int> _columns, _rows;
    std::vector<std::uint32_t> _columnWeights, _rowWeights;
    std::vector<std::uint32_t> _across[2];
};

}  // namespace Ulvane::Platform
