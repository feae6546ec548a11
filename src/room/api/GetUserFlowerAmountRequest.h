#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GetUserFlowerAmountResponse {
    int flower_amount = 0;
    int expire_amount = 0;  // flowers about to expire
};
ULVANE_RECORD(GetUserFlowerAmountResponse, flower_amount, expire_amount)

// The signed-in user's flowers; a POST with an empty body. Answer: GetUserFlowerAmountResponse.
class GetUserFlowerAmountRequest : public BaseApiAccountRequest {
public:
    GetUserFlowerAmountRequest()
        : BaseApiAccountRequest("ulvane/user/getUserFlowerAmount", {.method = HTTPMethod::Post}) {}
};

}  // namespace Ulvane
