#pragma once
#include "garden/screens/GardenBlockTipsViewController.h"
#include "garden/screens/GardenSheet.h"

#include <string>

namespace Ulvane {

// The field description sheet.
class GardenBlockTipsBottomPopupView : public GardenSheet<GardenBlockTipsViewController> {
public:
    static std::shared_ptr<GardenBlockTipsBottomPopupView> Create(std::string content) {
        return Make<GardenBlockTipsBottomPopupView>(std::move(content));
    }
    GardenBlockTipsBottomPopupView() : GardenSheet(0, 240) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
