#include "host/NativeMessageReceiver.h"

#include "host/Bridge.h"

#include "platform/base/HostObjects.h"

namespace Ulvane {

void NativeMessageReceiver::Register() {
    Platform::HostObjects::Methods methods;
    methods.emplace(CallbackMethod, [](const std::vector<std::string>& arguments) {
        Bridge::Instance().OnNativeCallback(arguments.at(0));
        return std::string();
    });
    methods.emplace(MessageMethod, [](const std::vector<std::string>& arguments) {
        Bridge::Instance().OnNativeMessage(arguments.at(0));
        return std::string();
    });
    Platform::HostObjects::RegisterReceiver(std::string(ObjectName), std::move(methods));
}

}  // namespace Ulvane
