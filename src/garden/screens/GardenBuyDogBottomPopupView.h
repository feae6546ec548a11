#pragma once
#include "garden/screens/BuyDogViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The buy-dog confirmation sheet.
class GardenBuyDogBottomPopupView : public GardenSheet<BuyDogViewController> {
public:
    static std::shared_ptr<GardenBuyDogBottomPopupView> Create() { return Make<GardenBuyDogBottomPopupView>(); }
    GardenBuyDogBottomPopupView() : GardenSheet(0, 300) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
