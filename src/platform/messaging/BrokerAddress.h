#pragma once
#include <optional>
#include <string>
#include <string_view>

struct mosquitto;

namespace Ulvane::Platform {

// Where an MQTT broker listens: "mqtt://host:port" or "mqtts://host:port" (the port defaults to
// 1883 and 8883). Shared by messaging and the channel.
struct BrokerAddress {
    bool tls = false;
    std::string host;
    int port = 0;

    // Empty for another scheme, a bad port, or user information or a path in the address.
    static std::optional<BrokerAddress> Parse(std::string_view url);
};

// A link that the broker closed itself (a DISCONNECT, as when an account's rights change) ends
// the library's network thread instead of reconnecting: this starts it again, reconnecting, and
// says whether it runs. The caller holds the lock that guards the client's loop.
bool RestartNetworkLoop(mosquitto* client);

}  // namespace Ulvane::Platform
