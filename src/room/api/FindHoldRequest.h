#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/FollowResponse.h"

namespace Ulvane {

struct FollowHoldRequestQueries {
    int id = 0;
};
ULVANE_RECORD(FollowHoldRequestQueries, id)

// Whether the signed-in user follows a user. Answer: FollowResponse.
class FindHoldRequest : public BaseApiAccountRequest {
public:
    explicit FindHoldRequest(int userId)
        : BaseApiAccountRequest("user/findHold", {.queries = FollowHoldRequestQueries{.id = userId}}) {}
};

}  // namespace Ulvane
