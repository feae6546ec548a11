#pragma once
#include <string>
#include <utility>
#include <vector>

namespace Ulvane::Sandbox {

struct RawMessage {
    std::string topic;
    std::string payload;
    std::vector<std::pair<std::string, std::string>> properties;  // MQTT 5 user properties
};

// Publishes one message over a connection of its own to the broker on 127.0.0.1:`port` and
// waits for the broker's acknowledgement. Any thread. Its client id is its own and it never
// writes a control topic, so a session of the same user goes on undisturbed. Throws
// `std::runtime_error` saying why when the login is refused, the access list forbids the
// topic or the broker does not answer within `seconds`.
void PublishOnce(int port, const std::string& user, const std::string& password, const RawMessage& message,
                 double seconds = 5);

// Whether the broker on 127.0.0.1:`port` takes this login, over a connection of its own that
// ends at once. Any thread. Throws `std::runtime_error` when the broker does not answer within `seconds`.
bool AcceptsLogin(int port, const std::string& user, const std::string& password, double seconds = 5);

}  // namespace Ulvane::Sandbox
