#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"
#include "room/api/FollowResponse.h"

namespace Ulvane {

struct FollowUserRequestQueries {
    int hold_id = 0;  // the user to follow
};
ULVANE_RECORD(FollowUserRequestQueries, hold_id)

// Follows a user. Answer: FollowResponse.
class FollowUserRequest : public BaseApiAccountRequest {
public:
    explicit FollowUserRequest(int userId)
        : BaseApiAccountRequest("user/holdUser", {.queries = FollowUserRequestQueries{.hold_id = userId}}) {}
};

}  // namespace Ulvane
