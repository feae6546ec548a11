#pragma once
#include <string_view>

namespace Ulvane {

// The object on which the host calls back: "Callback" with the late answer of an asynchronous
// action, "Message" with a host message. Each call is delivered to the bridge on the main
// thread; a failure there is logged, not returned to the host.
class NativeMessageReceiver {
public:
    static constexpr std::string_view ObjectName = "NativeMessageReceiver";
    static constexpr std::string_view CallbackMethod = "Callback";
    static constexpr std::string_view MessageMethod = "Message";

    // Registers the receiver for the life of the process (again, harmlessly, on a second call).
    static void Register();
};

}  // namespace Ulvane
