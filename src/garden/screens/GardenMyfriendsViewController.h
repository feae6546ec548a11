#pragma once
#include "garden/screens/GardenMyfriendsListViewController.h"
#include "garden/screens/GardenSheet.h"

namespace Ulvane {

// The friends ranking sheet, 70 % of the screen high.
class GardenMyfriendsViewController : public GardenSheet<GardenMyfriendsListViewController> {
public:
    static std::shared_ptr<GardenMyfriendsViewController> Create() { return Make<GardenMyfriendsViewController>(); }
    GardenMyfriendsViewController() : GardenSheet(70, 0) {}  // public for `std::make_shared`; use `Create`
};

}  // namespace Ulvane
