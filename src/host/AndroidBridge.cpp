/*
 * Forwards request texts to the host's bridge object, attaching the calling thread before each
 * call.
 */
#include "host/AndroidBridge.h"

namespace Ulvane {

AndroidBridge::AndroidBridge()
    : _bridge(Platform::HostObjects::FindStatic(NativeBridgeClassName, NativeBridgeInstanceName)) {}

std::string AndroidBridge::Command(std::string param) {
    const Platform::HostObjects::ThreadScope attached;
    return _bridge.Call("command", {std::move(param)});
}

// The callback is unused here: the answer comes back separately under `id`, and
// `Bridge::OnNativeCallback` finds the callback by it.
void AndroidBridge::AsyncCommand(std::string param, std::string id, Callback<>) {
    const Platform::HostObjects::ThreadScope attached;
    _bridge.Call("asyncCommand", {std::move(param), std::move(id)});
}

}  // namespace Ulvane
