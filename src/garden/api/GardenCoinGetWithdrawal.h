#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/HttpRequest.h"

namespace Ulvane {

// Claims the withdrawal coupon; no body at all, not "{}".
class GardenCoinGetWithdrawal : public BaseApiAccountRequest {
public:
    GardenCoinGetWithdrawal()
        : BaseApiAccountRequest("ulvane/garden/grantCoinWithdrawalCoupon", {.method = HTTPMethod::Post}) {}
};

}  // namespace Ulvane
