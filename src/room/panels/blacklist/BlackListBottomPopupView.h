#pragma once
#include "room/panels/blacklist/BlackListViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The black list sheet, 75 % of the screen high, built for one opening; the room's managers
// outlive it. The opener shows it with `ShowBottomPopupView` and holds it. Main thread.
class BlackListBottomPopupView : public BottomPopupView {
public:
    static constexpr int HeightPercent = 75;

    static std::shared_ptr<BlackListBottomPopupView> Create(const RoomInfoManager& roomInfoManager);

    BlackListBottomPopupView();  // public for `std::make_shared`; use `Create`
    void Destroy() override;

    BlackListViewController& Controller() { return *_blackListViewController; }

private:
    std::shared_ptr<BlackListViewController> _blackListViewController;
};

}  // namespace Ulvane
