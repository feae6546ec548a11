#pragma once
#include "garden/screens/GardenDialog.h"

namespace Ulvane {

// Explains the coin withdrawal; nothing in the garden opens it.
class GardenWithDrawalTipsViewController : public GardenDialog {
public:
    GardenWithDrawalTipsViewController() : GardenDialog("layout_garden_tips_withdrawal") {}

protected:
    void Setup() override;
};

}  // namespace Ulvane
