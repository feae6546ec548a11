#pragma once
#include "foundation/EventReportBody.h"

#include <functional>
#include <string_view>

namespace Ulvane {

// Fire-and-forget reports of user operations. The network layer sits above this folder, so
// the application installs the sender: it posts the body to `Path` on the main service
// (signed-in users only) in the application's lifetime, since a report outlives whoever made it.
class EventReport {
public:
    static constexpr std::string_view Path = "main/event/debug/log";

    // Called on the main thread with each body; its failures are its own (a report is lost).
    using Sender = std::function<void(EventReportBody body)>;
    static void SetSender(Sender sender);

    // Returns at once; the sender runs at the main thread's next turn. Any thread. A report
    // made while no sender is installed, or whose sender throws, is dropped with a warning.
    static void Report(EventReportBody eventBody);
};

}  // namespace Ulvane
