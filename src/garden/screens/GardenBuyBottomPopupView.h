#pragma once
#include "garden/screens/BuyBlockViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The field purchase sheet for field `fieldId`.
class GardenBuyBottomPopupView : public GardenSheet<BuyBlockViewController> {
public:
    static std::shared_ptr<GardenBuyBottomPopupView> Create(int fieldId) {
        return Make<GardenBuyBottomPopupView>(fieldId);
    }
    GardenBuyBottomPopupView() : GardenSheet(0, 300) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
