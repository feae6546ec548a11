#pragma once
#include <optional>
#include <string>
#include <string_view>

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

}  // namespace Ulvane::Platform
