/*
 * Builds the account request that loads the garden of the user given by `garden_user_id`, the one
 * value its body record carries.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct VisitRequestBody {
    int garden_user_id = 0;
};
ULVANE_RECORD(VisitRequestBody, garden_user_id)

// Another user's garden.
class VisitGardenDataRequest : public BaseApiAccountRequest {
public:
    explicit VisitGardenDataRequest(int garden_user_id)
        : BaseApiAccountRequest("ulvane/garden/visit", {.body = VisitRequestBody{.garden_user_id = garden_user_id}}) {}
};

}  // namespace Ulvane
