#pragma once
#include "platform/base/Future.h"
#include "platform/messaging/MessagingResult.h"

#include <optional>
#include <string_view>

namespace Ulvane::Platform {

// The answers a messaging client gives at once, before anything goes to a broker; shared so
// that every client refuses a call alike.
class MessagingRefusals {
public:
    // A future that already holds `result`.
    static Future<MessagingResult> Ready(MessagingResult result);
    // `InvalidArgument` "<what> is not usable in a topic" for a name that cannot stand at a
    // level of a topic; none for a usable one. `what` is the name's role, "the group id".
    static std::optional<MessagingResult> BadName(std::string_view name, std::string_view what);
};

}  // namespace Ulvane::Platform
