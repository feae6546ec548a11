#pragma once
#include "room/panels/pickers/BottomPopupViewCallback.h"
#include "room/panels/pickers/ChooserUserViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>
#include <optional>

namespace Ulvane {

// The room-user picker, a sheet half the screen high. Made with `Create`: the page holds the
// sheet weakly to close it after an invitation. The opener shows it with
// `ShowBottomPopupView`. Main thread.
class ChooseUserBottomPopupView : public BottomPopupView, public BottomPopupViewCallback {
public:
    static std::shared_ptr<ChooseUserBottomPopupView> Create(ChooseUserManagers managers, ChooseUserType chooseUserType,
                                                             int seatIndex,
                                                             std::optional<ChoosenSongItem> choosenSongItem);
    ChooseUserBottomPopupView();
    void Destroy() override;

    void PopupViewDismiss() override { Dismiss(); }
    ChooserUserViewController& Controller() { return *_chooserUserViewController; }

private:
    std::shared_ptr<ChooserUserViewController> _chooserUserViewController;
};

}  // namespace Ulvane
