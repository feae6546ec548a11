#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/EventReportBody.h"

namespace Ulvane {

// Reports one user operation; signed-in users only. Answer: EmptyModel.
class EventReportRequest : public BaseMainRequireAccountRequest {
public:
    explicit EventReportRequest(EventReportBody body)
        : BaseMainRequireAccountRequest("main/event/debug/log", {.body = std::move(body)}) {}
};

}  // namespace Ulvane
