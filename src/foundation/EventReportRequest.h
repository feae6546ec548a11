#pragma once
#include "foundation/BaseRequest.h"
#include "foundation/EventReport.h"
#include "foundation/EventReportBody.h"

namespace Ulvane {

// Sends one event report to the main service; answered with `EmptyModel`. Needs a signed-in user.
class EventReportRequest final : public BaseMainRequireAccountRequest {
public:
    explicit EventReportRequest(EventReportBody body)
        : BaseMainRequireAccountRequest(std::string(EventReport::Path), {.body = std::move(body)}) {}
};

}  // namespace Ulvane
