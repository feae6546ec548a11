#pragma once
#include "garden/screens/FlowerInfoViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The flower information sheet.
class FlowerInfoBottomPopupView : public GardenSheet<FlowerInfoViewController> {
public:
    static std::shared_ptr<FlowerInfoBottomPopupView> Create() { return Make<FlowerInfoBottomPopupView>(); }
    FlowerInfoBottomPopupView() : GardenSheet(0, 320) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
