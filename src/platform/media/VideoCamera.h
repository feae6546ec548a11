#pragma once
#include "platform/media/VideoFrame.h"

#include <memory>
#include <string>

namespace Ulvane::Platform {

class VideoFileDecoder;

// The camera: a video file played in a loop in place of a device, or, without one (no file
// named, or one that cannot be opened or decoded), a moving test picture, so that a missing
// camera still sends a live picture. Every frame is exactly the size asked for: a file's
// picture is scaled to cover it and cropped in the middle. One thread at a time.
class VideoCamera {
public:
    // `file` empty: the test picture.
    explicit VideoCamera(std::string file);
    ~VideoCamera();
    VideoCamera(const VideoCamera&) = delete;
    VideoCamera& operator=(const VideoCamera&) = delete;

    // Fills `frame` with the picture at `seconds` since the camera started; sizes at least 2.
    void Capture(double seconds, int width, int height, VideoFrame& frame);
    // Whether the file is shown (false: the test picture).
    bool ShowsFile() const { return _decoder != nullptr; }

    // The moving test picture alone: colour bars, a sweeping bright square and a clock bar.
    static void DrawTestPicture(double seconds, VideoFrame& frame);

private:
    bool OpenFile(int width, int height);
    void Cover(const std::vector<std::uint32_t>& source, int sourceWidth, int sourceHeight, VideoFrame& frame) const;

    std::string _file;
    std::unique_ptr<VideoFileDecoder> _decoder;
    bool _failed = false;
    int _openWidth = 0;
    int _openHeight = 0;
    double _lastTime = -1;  // of the file frame kept
    double _loopStart = 0;  // camera time at which the file last started over
    int _keptWidth = 0;
    int _keptHeight = 0;
    std::vector<std::uint32_t> _kept;
};

}  // namespace Ulvane::Platform
