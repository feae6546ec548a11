#pragma once
#include "desktop/ScreenProbe.h"

#include <string>

namespace Ulvane {

// Figures of the frames since the last ask, for the driver's `stats`.
struct FrameStats {
    std::string scene;
    double frameMsP50 = 0;  // work per frame, drawing included, waiting excluded
    double frameMsP99 = 0;
    double rssMb = 0;
    int errors = 0;  // error logs since the start
};

// What the driver works on: the running program's screens and life cycle. Main thread.
class DriverTarget {
public:
    virtual ~DriverTarget() = default;

    virtual ScreenProbe Screen() = 0;
    // Writes the frame as shown; an error text, or "".
    virtual std::string SaveShot(const std::string& path) = 0;
    virtual FrameStats TakeStats() = 0;
    virtual void SetPaused(bool paused) = 0;
    // Ends the program as a close does, once the current frame is over.
    virtual void Quit() = 0;
};

}  // namespace Ulvane
