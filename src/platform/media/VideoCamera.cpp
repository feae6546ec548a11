/*
 * Turns a camera time into a picture of the requested size. `Capture` asks `OpenFile` for a
 * decoder that suits the size, decodes forward until the kept picture is no older than the time
 * wanted, and lets `Cover` scale it into the caller's frame. The kept picture outlives the call,
 * so a caller faster than the file gets it again without decoding. Failure to open or decode sets
 * `_failed`, after which the test picture is drawn for the rest of the object's life.
 */
#include "platform/media/VideoCamera.h"

#include "platform/base/Log.h"
#include "platform/media/VideoFileDecoder.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Ulvane::Platform {

VideoCamera::VideoCamera(std::string file) : _file(std::move(file)) {}

// Defined here because the header only declares `VideoFileDecoder`, and destroying `_decoder`
// needs the full type.
VideoCamera::~VideoCamera() = default;

bool VideoCamera::OpenFile(int width, int height) {
    if (_file.empty() || _failed) {
        return false;
    }
    if (_decoder && _openWidth == width && _openHeight == height) {
        return true;
    }
    auto decoder = std::make_unique<VideoFileDecoder>();
    // Decoded large enough to cover the box whatever the file's shape.
    const int side = std::max(width, height);
    if (!decoder->Open(_file, side, side)) {
        Log::Warning("camera: cannot open '{}' ({}); showing the test picture", _file, decoder->Error());
        _failed = true;
        return false;
    }
    _decoder = std::move(decoder);
    _openWidth = width;
    _openHeight = height;
    // The new decoder starts at the file's beginning. `_loopStart` stays, so after a change of
    // size `Capture` decodes forward to the same place in the loop.
    _lastTime = -1;
    _kept.clear();
    return true;
}

void VideoCamera::Capture(double seconds, int width, int height, VideoFrame& frame) {
    width = std::max(2, width);
    height = std::max(2, height);
    if (frame.width != width || frame.height != height) {
        frame.Resize(width, height);
    }
    if (!OpenFile(width, height)) {
        // Drops a decoder left from an earlier size, so that `ShowsFile` agrees with what is
        // drawn.
        _decoder.reset();
        DrawTestPicture(seconds, frame);
        return;
    }
    const double wanted = seconds - _loopStart;
    VideoFileDecoder::Frame decoded;
    // With file frames at 0, 0.04 and 0.08, a wanted time of 0.05 stops at 0.08, and 0.07 then
    // shows that frame again. A time that goes backwards also repeats the kept frame.
    while (_kept.empty() || _lastTime < wanted) {
        if (!_decoder->Next(decoded)) {
            if (!_decoder->Error().empty()) {
                Log::Warning("camera: '{}' stopped decoding ({}); showing the test picture", _file, _decoder->Error());
                _failed = true;
                _decoder.reset();
                DrawTestPicture(seconds, frame);
                return;
            }
            if (_kept.empty() || !_decoder->Seek(0)) {
                break;  // a file without a single frame keeps what it has
            }
            // The restart is timed from this call, so the file's time 0 falls on `seconds` and
            // later calls count from there.
            _loopStart = seconds;
            _lastTime = -1;
            if (_decoder->Next(decoded)) {
                _kept = std::move(decoded.pixels);
                _keptWidth = decoded.width;
                _keptHeight = decoded.height;
                _lastTime = decoded.time;
            }
            break;
        }
        _kept = std::move(decoded.pixels);
        _keptWidth = decoded.width;
        _keptHeight = decoded.height;
        _lastTime = decoded.time;
    }
    if (_kept.empty()) {
        DrawTestPicture(seconds, frame);
        return;
    }
    Cover(_kept, _keptWidth, _keptHeight, frame);
}

void VideoCamera::Cover(const std::vector<std::uint32_t>& source, int sourceWidth, int sourceHeight,
                        VideoFrame& frame) const {
    // Nearest sample of a centred crop that keeps the source's aspect.
    const double scale =
        std::max(static_cast<double>(frame.width) / sourceWidth, static_cast<double>(frame.height) / sourceHeight);
    // An 800 by 480 source in a 240 by 240 frame gives scale 0.5 and `offsetX` 80, so `x` 0 reads
    // column 160 and `x` 239 reads 638.
    const double offsetX = (sourceWidth * scale - frame.width) / 2;
    const double offsetY = (sourceHeight * scale - frame.height) / 2;
    for (int y = 0; y < frame.height; ++y) {
        const int sy = std::clamp(static_cast<int>((y + offsetY) / scale), 0, sourceHeight - 1);
        const auto* row = source.data() + static_cast<std::size_t>(sy) * sourceWidth;
        auto* out = frame.pixels.data() + static_cast<std::size_t>(y) * frame.width;
        for (int x = 0; x < frame.width; ++x) {
            const int sx = std::clamp(static_cast<int>((x + offsetX) / scale), 0, sourceWidth - 1);
            out[x] = row[sx] | 0xFF000000u;
        }
    }
}

// The frame must already be sized, with both sides at least 2, since the square is never narrower
// than that.
void VideoCamera::DrawTestPicture(double seconds, VideoFrame& frame) {
    static constexpr std::array<std::uint32_t, 7> Bars = {0xFFC0C0C0, 0xFFC0C000, 0xFF00C0C0, 0xFF00C000,
                                                          0xFFC000C0, 0xFFC00000, 0xFF0000C0};
    const int w = frame.width;
    const int h = frame.height;
    for (int y = 0; y < h; ++y) {
        auto* out = frame.pixels.data() + static_cast<std::size_t>(y) * w;
        for (int x = 0; x < w; ++x) {
            out[x] = Bars[static_cast<std::size_t>(x) * Bars.size() / static_cast<std::size_t>(w)];
        }
    }
    // A square that sweeps across and back once every four seconds shows the picture moves.
    const int side = std::max(2, std::min(w, h) / 4);
    const double phase = std::fmod(seconds, 4.0) / 2.0;
    // Second 1 and second 3 both give 0.5, the first on the way right and the second on the way
    // back.
    const double along = phase < 1 ? phase : 2 - phase;
    const int left = static_cast<int>(along * (w - side));
    const int top = (h - side) / 2;
    for (int y = top; y < top + side; ++y) {
        std::fill_n(frame.pixels.data() + static_cast<std::size_t>(y) * w + left, side, 0xFFFFFFFFu);
    }
    // The bottom strip fills with the tenths of a second, so that stills differ frame by frame.
    const int strip = std::max(1, h / 32);
    // At 2.25 seconds a width of 640 fills 160 pixels.
    const int filled = static_cast<int>(std::fmod(seconds, 1.0) * w);
    for (int y = h - strip; y < h; ++y) {
        auto* out = frame.pixels.data() + static_cast<std::size_t>(y) * w;
        std::fill_n(out, filled, 0xFFFF5543u);
        std::fill(out + filled, out + w, 0xFF202020u);
    }
}

}  // namespace Ulvane::Platform
