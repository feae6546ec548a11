#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Ulvane {

class View;

// The loading overlay that a screen shows over itself while its presenter asks for it. The
// overlay view implements it and installs its maker; until one is installed, screens show
// none. Main thread.
class LoadingOverlay {
public:
    virtual ~LoadingOverlay() = default;
    // The overlay's view; the screen appends its element as the last child of its own root.
    virtual View& OverlayView() = 0;
    // Starts the animation.
    virtual void Show() = 0;
    // Stops, and removes the overlay from the tree.
    virtual void Hide() = 0;

    // Makes an overlay showing `tip` under its animation.
    using Factory = std::function<std::shared_ptr<LoadingOverlay>(const std::string& tip)>;
    static void SetFactory(Factory factory);
    // Null when no maker is installed.
    static std::shared_ptr<LoadingOverlay> Make(const std::string& tip);
};

}  // namespace Ulvane
