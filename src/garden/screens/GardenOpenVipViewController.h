#pragma once
#include "garden/screens/GardenDialog.h"

namespace Ulvane {

// Offers VIP, which unlocks fields 4 to 6; the purchase itself is the host app's.
class GardenOpenVipViewController : public GardenDialog {
public:
    GardenOpenVipViewController() : GardenDialog("layout_garden_open_vip") {}

protected:
    void Setup() override;
};

}  // namespace Ulvane
