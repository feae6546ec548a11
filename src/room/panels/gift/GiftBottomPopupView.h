#pragma once
#include "room/panels/gift/GiftViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The gift sheet, 75 % of the screen high, built for one opening with the room's managers and
// the screen that opens the diamond purchase for it. Dismissing destroys it with its screen.
// The opener shows it with `ShowBottomPopupView` and holds it. Main thread.
class GiftBottomPopupView : public BottomPopupView {
public:
    static std::shared_ptr<GiftBottomPopupView> Create(const GiftPanelManagers& managers,
                                                       std::weak_ptr<BoughtFlowerCallback> callback);

    GiftBottomPopupView();  // public for `std::make_shared`; use `Create`
    void Destroy() override;

    GiftViewController& Controller() { return *_giftViewController; }

private:
    std::shared_ptr<GiftViewController> _giftViewController;
};

}  // namespace Ulvane
