#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GetUserDiamondAmountResponse {
    int diamond_amount = 0;
    int rich_grade = 0;  // wealth grade
};
ULVANE_RECORD(GetUserDiamondAmountResponse, diamond_amount, rich_grade)

// The signed-in user's diamonds; a POST with an empty body. Answer: GetUserDiamondAmountResponse.
class GetUserDiamondAmountRequest : public BaseApiAccountRequest {
public:
    GetUserDiamondAmountRequest()
        : BaseApiAccountRequest("ulvane/diamond/getUserDiamondAccount", {.method = HTTPMethod::Post}) {}
};

}  // namespace Ulvane
