#pragma once

namespace Ulvane {

// What a sheet's content page asks of its sheet: to slide away.
class BottomPopupViewCallback {
public:
    virtual ~BottomPopupViewCallback() = default;
    virtual void PopupViewDismiss() = 0;
};

}  // namespace Ulvane
