#pragma once
#include "foundation/EventReportBody.h"

namespace Ulvane {

// Fire-and-forget reports of user operations to the back end.
class EventReport {
public:
    // Returns at once, from any thread. The request starts at the main thread's next turn in
    // the application's lifetime, since a report outlives whoever made it; its answer, success
    // or failure, is not inspected.
    static void Report(EventReportBody eventBody);
};

}  // namespace Ulvane
