#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/HttpRequest.h"

namespace Ulvane {

// The signed-in account's own garden; the back end answers for the token, so no body.
class GardenDataRequest : public BaseApiAccountRequest {
public:
    GardenDataRequest() : BaseApiAccountRequest("ulvane/garden/user", {.method = HTTPMethod::Post}) {}
};

}  // namespace Ulvane
