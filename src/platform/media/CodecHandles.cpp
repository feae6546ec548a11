/*
 * Frees a video coder's library objects and copies scaled pictures out of padded rows into tightly
 * packed pixels.
 */
#include "platform/media/CodecHandles.h"

#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace Ulvane::Platform {

CodecHandles::~CodecHandles() {
    // Each of these calls accepts null, so a partly built set can be freed too.
    sws_freeContext(scaler);
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&codec);
}

void CodecHandles::ScaleFrameTo(int width, int height, std::vector<std::uint32_t>& pixels) {
    constexpr int block = 64;
    // Rounds the row up to whole blocks: a width of 100 needs 400 bytes and gets 448. The extra
    // block in `_rows` leaves room behind the last row.
    const int stride = (width * 4 + block - 1) / block * block;
    _rows.resize(static_cast<std::size_t>(stride) * static_cast<std::size_t>(height) + block);
    std::uint8_t* planes[1] = {_rows.data()};
    const int strides[1] = {stride};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        std::memcpy(pixels.data() + static_cast<std::size_t>(row) * width,
                    _rows.data() + static_cast<std::size_t>(row) * stride, static_cast<std::size_t>(width) * 4);
    }
}

}  // namespace Ulvane::Platform
