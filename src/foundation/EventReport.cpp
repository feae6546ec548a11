#include "foundation/EventReport.h"

#include "foundation/BaseException.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"

#include <mutex>

namespace Ulvane {
namespace {

std::mutex mutex;
EventReport::Sender installed;

}  // namespace

void EventReport::SetSender(Sender sender) {
    std::lock_guard lock(mutex);
    installed = std::move(sender);
}

void EventReport::Report(EventReportBody eventBody) {
    Platform::MainScheduler::Instance().Post([body = std::move(eventBody)]() mutable {
        Sender sender;
        {
            std::lock_guard lock(mutex);
            sender = installed;
        }
        if (!sender) {
            Platform::Log::Warning("event report {} dropped: no sender is installed", body.event_name);
            return;
        }
        const auto name = body.event_name;
        try {
            sender(std::move(body));
        } catch (...) {
            Platform::Log::Warning("event report {} lost: {}", name, MessageOf(std::current_exception()));
        }
    });
}

}  // namespace Ulvane
