/*
 * Builds the account request that sends one dog's id to the back end as the body of the patrol
 * call.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

struct DogPatrolRequestBody {
    int dog_id = 0;
};
ULVANE_RECORD(DogPatrolRequestBody, dog_id)

class DogPatrolDataRequest : public BaseApiAccountRequest {
public:
    explicit DogPatrolDataRequest(int dog_id)
        : BaseApiAccountRequest("ulvane/garden/setDogPatrol", {.body = DogPatrolRequestBody{.dog_id = dog_id}}) {}
};

}  // namespace Ulvane
