/*
 * Builds the account request for one page of the friends ranking, with pages counted from 1.
 */
#pragma once
#include "foundation/BaseRequest.h"
#include "garden/api/GardenLogRequest.h"

namespace Ulvane {

class MyFriendsRequest : public BaseApiAccountRequest {
public:
    explicit MyFriendsRequest(int page)
        : BaseApiAccountRequest("ulvane/garden/friends/list", {.body = GardenLogRequestBody{.page = page}}) {}
};

}  // namespace Ulvane
