#pragma once
#include "desktop/ScreenProbe.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Ulvane {

// Figures of the frames since the last ask, for the driver's `stats`.
struct FrameStats {
    std::string scene;
    double frameMsP50 = 0;  // work per frame, drawing included, waiting excluded
    double frameMsP99 = 0;
    std::size_t frames = 0;  // since the last stats
    double rssMb = 0;
    int errors = 0;  // error logs since the start
};

// What a chair of the 3D room's seat games shows, as every device draws it.
struct ChairShown {
    int seat = 0;           // 1 to 8
    std::string colour;     // the seat's tint, "#rrggbb" ("#ffffff" at rest)
    int mark = -1;          // the number on its raised plate, -1 while it is not raised
    bool drawn = false;     // the last draw stopped on it
    bool occupied = false;  // an avatar sits on it
};

// What the driver works on: the running program's screens and life cycle. Main thread.
class DriverTarget {
public:
    virtual ~DriverTarget() = default;

    virtual ScreenProbe Screen() = 0;
    // Writes the frame as shown; an error text, or "".
    virtual std::string SaveShot(const std::string& path) = 0;
    virtual FrameStats TakeStats() = 0;
    // The chairs of the open 3D room; none without one.
    virtual std::vector<ChairShown> Chairs() { return {}; }
    virtual void SetPaused(bool paused) = 0;
    // Ends the program as a close does, once the current frame is over.
    virtual void Quit() = 0;
};

}  // namespace Ulvane
