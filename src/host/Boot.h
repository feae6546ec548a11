#pragma once
#include "foundation/BaseScene.h"

#include <string_view>

namespace Ulvane {

// The behaviour of the scene "Boot", the module's first scene and the one every room switch
// passes through. When started it sets 30 frames a second without vertical sync, caps the
// render width at 720 pixels and shows the boot screen ("InitCanvas"), whose `LoadScene`
// does the rest. Main thread only.
class Boot : public BaseScene {
public:
    static constexpr std::string_view SceneName = "Boot";
    static constexpr std::string_view CanvasResourceName = "InitCanvas";
    static constexpr int FrameRate = 30;
    static constexpr float MaxRenderWidth = 720;

    // A screen wider than 720 pixels renders at 720 wide, keeping its aspect: the screen
    // becomes (width ÷ scale, height ÷ scale) truncated, and `Window::Scale` the scale.
    // Narrower screens change nothing.
    static void ChangeResolution();

protected:
    void OnStart() override;
};

}  // namespace Ulvane
