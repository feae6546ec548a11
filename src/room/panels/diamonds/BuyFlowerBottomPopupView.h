#pragma once
#include "room/panels/diamonds/BuyFlowerViewController.h"
#include "ui/BottomPopupView.h"

#include <memory>

namespace Ulvane {

// The diamond purchase sheet, 80 % of the screen high. It needs no room: the garden opens it
// with `isGarden` set. The opener holds it and forwards its own `Resume` to `Controller()`.
// Main thread.
class BuyFlowerBottomPopupView : public BottomPopupView {
public:
    static std::shared_ptr<BuyFlowerBottomPopupView> Create(
        bool isGarden, std::weak_ptr<PaySuccessCallback> callback,
        std::shared_ptr<DiamondPayHost> host = DiamondPayHost::Native());

    BuyFlowerBottomPopupView();  // public for `std::make_shared`; use `Create`
    void Destroy() override;

    BuyFlowerViewController& Controller() { return *_buyFlowerViewController; }

private:
    std::shared_ptr<BuyFlowerViewController> _buyFlowerViewController;
};

}  // namespace Ulvane
