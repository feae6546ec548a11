#pragma once
#include <string>

namespace Ulvane::Platform {

// What the host sets when it makes the engine.
struct EngineSettings {
    double fixedStep = 0.02;        // seconds of game time per fixed step
    int maxFixedStepsPerFrame = 4;  // a longer frame drops the rest, so a stall cannot snowball
    int targetFrameRate = 30;       // frames a second the host paces its loop at
    std::string preferencesPath;    // the preferences file; empty keeps them in memory only
    std::string resourcesFolder;    // settings resources to load at start; empty for none
};

}  // namespace Ulvane::Platform
