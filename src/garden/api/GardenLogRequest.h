#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/Model.h"

namespace Ulvane {

// Also the body of the friends ranking.
struct GardenLogRequestBody {
    int page = 0;  // from 1
};
ULVANE_RECORD(GardenLogRequestBody, page)

class GardenLogRequest : public BaseApiAccountRequest {
public:
    explicit GardenLogRequest(int page)
        : BaseApiAccountRequest("ulvane/garden/event/list", {.body = GardenLogRequestBody{.page = page}}) {}
};

}  // namespace Ulvane
