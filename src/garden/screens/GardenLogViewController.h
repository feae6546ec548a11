#pragma once
#include "garden/screens/GardenLogListViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The event log sheet, 70 % of the screen high.
class GardenLogViewController : public GardenSheet<GardenLogListViewController> {
public:
    static std::shared_ptr<GardenLogViewController> Create() { return Make<GardenLogViewController>(); }
    GardenLogViewController() : GardenSheet(70, 0) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
