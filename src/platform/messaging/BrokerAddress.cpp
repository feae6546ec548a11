/*
 * Splits a broker URL into scheme, host and port, refusing what does not fit, and restarts the
 * network thread of a libmosquitto client in a fixed order: stop, reconnect, start.
 */
#include "platform/messaging/BrokerAddress.h"

#include <mosquitto.h>

#include <charconv>

namespace Ulvane::Platform {

std::optional<BrokerAddress> BrokerAddress::Parse(std::string_view url) {
    BrokerAddress address;
    if (url.starts_with("mqtt://")) {
        url.remove_prefix(7);
        address.port = 1883;
    } else if (url.starts_with("mqtts://")) {
        url.remove_prefix(8);
        address.tls = true;
        address.port = 8883;
    } else {
        return std::nullopt;
    }
    if (!url.empty() && url.back() == '/') {
        url.remove_suffix(1);
    }
    const auto colon = url.rfind(':');
    if (colon != std::string_view::npos) {
        const auto digits = url.substr(colon + 1);
        int port = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
        if (error != std::errc() || end != digits.data() + digits.size() || port < 1 || port > 65535) {
            return std::nullopt;
        }
        address.port = port;
        url = url.substr(0, colon);
    }
    if (url.empty() || url.find_first_of("/@ ") != std::string_view::npos) {
        return std::nullopt;
    }
    address.host = std::string(url);
    return address;
}

bool RestartNetworkLoop(mosquitto* client) {
    // Joins the ended thread first; the library starts no second loop while one is still
    // registered.
    mosquitto_loop_stop(client, false);
    mosquitto_reconnect_async(client);
    return mosquitto_loop_start(client) == MOSQ_ERR_SUCCESS;
}

}  // namespace Ulvane::Platform
