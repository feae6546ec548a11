/*
 * Moves the body through two closures, a post to the main scheduler and then a task in the
 * application's lifetime that awaits the send.
 */
#include "foundation/EventReport.h"

#include "foundation/EventReportRequest.h"
#include "foundation/NetworkManager.h"

namespace Ulvane {

void EventReport::Report(EventReportBody eventBody) {
    Platform::MainScheduler::Instance().Post([body = std::move(eventBody)]() mutable {
        ApplicationLifetime().Start([request = EventReportRequest(std::move(body))]() -> Task<> {
            (void)co_await NetworkManager::Instance().SendAsync<EmptyModel>(request);
        });
    });
}

}  // namespace Ulvane
