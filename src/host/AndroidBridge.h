#pragma once
#include "host/IBridge.h"

#include "platform/base/HostObjects.h"

#include <string_view>

namespace Ulvane {

// The transport to the host app: the object that the host registers as the static member
// `NativeBridgeInstanceName` of its activity class, with the methods "command" (request text,
// returns the answer text) and "asyncCommand" (request text and id).
class AndroidBridge final : public IBridge {
public:
    // Agreed with the host app; every host registers its bridge object under it.
    static constexpr std::string_view NativeBridgeClassName = "app.ulvane.karaoke.HostActivity";
    static constexpr std::string_view NativeBridgeInstanceName = "bridge";

    // Looks the host object up once; throws `Platform::HostObjects::Error` when the host has
    // registered none.
    AndroidBridge();

    // Both run on the calling thread, which is attached to the host's runtime for the call
    // unless it is the main thread. The host's failures pass to the caller.
    std::string Command(std::string param) override;
    void AsyncCommand(std::string param, std::string id, Callback<> callback) override;

private:
    Platform::HostObjects::Object _bridge;
};

}  // namespace Ulvane
