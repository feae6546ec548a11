#pragma once
#include "room/panels/settings/RoomSettingViewController.h"

#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The room settings sheet, 75 % of the screen high. Closing applies the owner's game choice
// (see `RoomSettingViewController::ApplyOnClose`). Made with `std::make_shared`; main thread.
class RoomSettingBottomPopupView : public BottomPopupView {
public:
    static constexpr int HeightPercent = 75;

    explicit RoomSettingBottomPopupView(const RoomSettingManagers& managers);
    void Destroy() override;

    RoomSettingViewController& Controller() { return *_roomSettingViewController; }

private:
    std::shared_ptr<RoomSettingViewController> _roomSettingViewController;
};

}  // namespace Ulvane
