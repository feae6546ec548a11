/*
 * Answers calls without touching the network: a name is tested against the topic rules and a bad
 * one worded as an error, while a result becomes a future whose value is set before anyone holds
 * it.
 */
#include "platform/messaging/MessagingRefusals.h"

#include "platform/messaging/MessagingTopics.h"

#include <fmt/format.h>

namespace Ulvane::Platform {

Future<MessagingResult> MessagingRefusals::Ready(MessagingResult result) {
    Completion<MessagingResult> completion;
    completion.SetValue(std::move(result));
    return completion.GetFuture();
}

std::optional<MessagingResult> MessagingRefusals::BadName(std::string_view name, std::string_view what) {
    if (MessagingTopics::IsValidName(name)) {
        return std::nullopt;
    }
    return MessagingResult{MessagingStatus::InvalidArgument, fmt::format("{} is not usable in a topic", what)};
}

}  // namespace Ulvane::Platform
