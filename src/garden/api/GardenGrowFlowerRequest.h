/*
 * Builds the account request that sows one flower on one field; the constructor copies both ids
 * into the body record and hands it to the base with the path.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GardenGrowFlowerRequestBody {
    int flower_field_id = 0;
    int flower_id = 0;
};
ULVANE_RECORD(GardenGrowFlowerRequestBody, flower_field_id, flower_id)

class GardenGrowFlowerRequest : public BaseApiAccountRequest {
public:
    GardenGrowFlowerRequest(int flower_field_id, int flower_id)
        : BaseApiAccountRequest(
              "ulvane/garden/sow",
              {.body = GardenGrowFlowerRequestBody{.flower_field_id = flower_field_id, .flower_id = flower_id}}) {}
};

}  // namespace Ulvane
