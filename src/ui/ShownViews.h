#pragma once
#include <memory>

namespace Ulvane {

class View;

// Keeps alive the views that show themselves over the current window with no screen to own
// them (centred popups, toasts), from their showing until they destroy themselves. Main
// thread only.
class ShownViews {
public:
    static void Keep(std::shared_ptr<View> view);
    // Lets `view` go; nothing when it is not kept.
    static void Release(const View& view);
    static std::size_t Count();
};

}  // namespace Ulvane
