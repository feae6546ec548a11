#pragma once
#include <cstdint>
#include <vector>

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace Ulvane::Platform {

// The media library objects that one video coder owns; they are freed together, whichever were made.
struct CodecHandles {
    AVCodecContext* codec = nullptr;
    SwsContext* scaler = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;

    // Draws `frame` through `scaler` into `pixels`, rows packed. The scaler writes whole vector
    // blocks, past the end of a row that is no multiple of them, so it draws into padded rows
    // first and only those rows' pictures are copied.
    void ScaleFrameTo(int width, int height, std::vector<std::uint32_t>& pixels);

    CodecHandles() = default;
    CodecHandles(const CodecHandles&) = delete;
    CodecHandles& operator=(const CodecHandles&) = delete;
    ~CodecHandles();

private:
    std::vector<std::uint8_t> _rows;
};

}  // namespace Ulvane::Platform
