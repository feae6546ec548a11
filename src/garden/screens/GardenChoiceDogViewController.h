#pragma once
#include "garden/screens/GardenChoiceDogListViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The dog list sheet, 60 % of the screen high.
class GardenChoiceDogViewController : public GardenSheet<GardenChoiceDogListViewController> {
public:
    static std::shared_ptr<GardenChoiceDogViewController> Create() { return Make<GardenChoiceDogViewController>(); }
    GardenChoiceDogViewController() : GardenSheet(60, 0) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
