/*
 * Sets the frame pacing and the render size, then puts up the boot screen.
 */
#include "host/Boot.h"

#include "ui/Window.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateLibrary.h"

#include <cmath>

namespace Ulvane {

void Boot::ChangeResolution() {
    auto screen = Window::Screen();
    const float scale = screen.pixelWidth / MaxRenderWidth;
    if (scale <= 1) {
        return;
    }
    // Both sides are divided by the same scale: 1080 x 2400 gives scale 1.5 and becomes 720 x
    // 1600.
    screen.pixelWidth = std::trunc(screen.pixelWidth / scale);
    screen.pixelHeight = std::trunc(screen.pixelHeight / scale);
    Window::SetScreen(screen);
    Window::SetScale(scale);
}

void Boot::OnStart() {
    auto& engine = Platform::Engine::Current();
    engine.SetVSyncCount(0);
    engine.SetTargetFrameRate(FrameRate);
    ChangeResolution();
    try {
        engine.Templates().Instantiate(CanvasResourceName);
    } catch (const std::exception& error) {
        // A failure is logged and goes no further, so `OnStart` still returns normally.
        Platform::Log::Error("The boot screen cannot be shown: {}", error.what());
    }
}

}  // namespace Ulvane
