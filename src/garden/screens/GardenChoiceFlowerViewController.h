#pragma once
#include "garden/screens/GardenChoiceFlowerListViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The seed list sheet for one empty field, 55 % of the screen high.
class GardenChoiceFlowerViewController : public GardenSheet<GardenChoiceFlowerListViewController> {
public:
    static std::shared_ptr<GardenChoiceFlowerViewController> Create(int fieldId) {
        return Make<GardenChoiceFlowerViewController>(fieldId);
    }
    GardenChoiceFlowerViewController() : GardenSheet(55, 0) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
