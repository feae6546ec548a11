/*
 * Builds the account request that takes flowers from a field in the garden of `garden_user_id`.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GardenStealRequestBody {
    int garden_user_id = 0;  // owner of the garden stolen from
    int flower_field_id = 0;
};
ULVANE_RECORD(GardenStealRequestBody, garden_user_id, flower_field_id)

class GardenStealRequest : public BaseApiAccountRequest {
public:
    // Owner first, then field: both are plain ints, so swapped arguments would still compile.
    GardenStealRequest(int garden_user_id, int flower_field_id)
        : BaseApiAccountRequest(
              "ulvane/garden/steal",
              {.body = GardenStealRequestBody{.garden_user_id = garden_user_id, .flower_field_id = flower_field_id}}) {}
};

}  // namespace Ulvane
