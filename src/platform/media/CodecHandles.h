#pragma once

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

    CodecHandles() = default;
    CodecHandles(const CodecHandles&) = delete;
    CodecHandles& operator=(const CodecHandles&) = delete;
    ~CodecHandles();
};

}  // namespace Ulvane::Platform
