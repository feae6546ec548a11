#pragma once

namespace Ulvane::Platform {

// The points of a frame where layers above the engine hook in their own work.
enum class FrameStep {
    Animators,  // after routines and tweens, before the late update
    Cameras,    // after deferred destroys; in ascending order (a camera's depth)
    Ui,         // after the cameras
};

}  // namespace Ulvane::Platform
