/*
 * Builds the account request that harvests one field; the body carries the field id alone, with no
 * garden owner as the steal request has.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GardenHarvestRequestBody {
    int flower_field_id = 0;
};
ULVANE_RECORD(GardenHarvestRequestBody, flower_field_id)

class GardenHarvestRequest : public BaseApiAccountRequest {
public:
    explicit GardenHarvestRequest(int flower_field_id)
        : BaseApiAccountRequest("ulvane/garden/harvest",
                                {.body = GardenHarvestRequestBody{.flower_field_id = flower_field_id}}) {}
};

}  // namespace Ulvane
