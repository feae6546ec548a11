#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct GardenFieldRequestBody {
    int flower_field_id = 0;
    int garden_user_id = 0;  // owner of the garden on screen
};
ULVANE_RECORD(GardenFieldRequestBody, flower_field_id, garden_user_id)

// Unlocks a free field, or buys one of the last three.
class GardenFieldUnlockRequest : public BaseApiAccountRequest {
public:
    GardenFieldUnlockRequest(int flower_field_id, int garden_user_id)
        : BaseApiAccountRequest(
              "ulvane/garden/field/unlock",
              {.body = GardenFieldRequestBody{.flower_field_id = flower_field_id, .garden_user_id = garden_user_id}}) {}
};

}  // namespace Ulvane
