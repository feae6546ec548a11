#pragma once
#include "platform/media/VideoFrame.h"

#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Ulvane::Platform {

// The beauty filter of the camera's picture, set through JSON properties as a video extension
// is:
//   "htSetRenderEnable"        {"enable": bool}          filter on or off
//   "htSetBeauty"              {"type": int, "value": int}
//   "htSetReshape"             {"type": int, "value": int}
//   "htSetFilter"              {"type": int, "name": text}  "" clears the colour filter
//   "htReleaseBufferRenderer"  {"enbale": false}          back to the untouched picture
// Beauty items 0 whitening, 1 smoothing, 2 rosiness, 3 sharpness and 4 brightness change the
// whole picture (0..100, brightness -100..100). Items that need the face's landmarks (beauty 5
// and 6, every reshape item) are accepted and kept, and change nothing, since no face is found.
// Setters run on any thread, `Apply` on the camera's; a lock keeps the values whole.
class BeautyEffect {
public:
    static constexpr int Ok = 0;
    static constexpr int Refused = -2;  // unreadable JSON, a missing member, an unknown key or filter

    // 0 on success, `Refused` otherwise (nothing changes then).
    int SetProperty(std::string_view key, std::string_view json);

    // Filters `frame` in place when rendering is on.
    void Apply(VideoFrame& frame);

    bool RenderEnabled() const;
    // The stored value of a beauty or reshape item; 0 when never set.
    int BeautyValue(int type) const;
    int ReshapeValue(int type) const;
    std::string FilterName() const;

private:
    struct Values {
        bool enabled = false;
        std::map<int, int> beauty;
        std::map<int, int> reshape;
        std::string filter;
    };

    mutable std::mutex _mutex;
    Values _values;
    std::vector<std::uint32_t> _blur;  // camera thread
    std::vector<std::uint32_t> _row;
};

}  // namespace Ulvane::Platform
