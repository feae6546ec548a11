#pragma once
#include "garden/screens/GardenDialog.h"

namespace Ulvane {

// Offers the coin-withdrawal coupon earned by seven days of sowing in a row.
class GardenWithDrawalViewController : public GardenDialog {
public:
    GardenWithDrawalViewController() : GardenDialog("layout_garden_coin_withdrawal") {}

    // Claims the coupon; the claim outlives the dialog. On success the garden reloads.
    static void GetCoinWithdrawal();

protected:
    void Setup() override;
};

}  // namespace Ulvane
