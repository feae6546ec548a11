#pragma once

namespace Ulvane {

class View;

// A bottom sheet as a screen presents it: the sheet view implements it. The screen appends the
// sheet's element to its own root, then tells it to show itself (slide up); the sheet
// dismisses and destroys itself. Main thread.
class BottomPopup {
public:
    virtual ~BottomPopup() = default;
    virtual View& PopupView() = 0;
    virtual void Show() = 0;
};

}  // namespace Ulvane
