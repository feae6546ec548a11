#include "sandbox/RawPublisher.h"

#include "sandbox/Secrets.h"

#include <fmt/format.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <chrono>
#include <memory>
#include <mutex>
#include <stdexcept>

namespace Ulvane::Sandbox {
namespace {

void InitialiseLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { mosquitto_lib_init(); });
}

// A connection of its own to the broker on 127.0.0.1, under a client id of its own, with the
// broker's answers counted in `connected` and `published`; closed when it goes.
class OneOffConnection {
public:
    OneOffConnection(int port, const std::string& user, const std::string& password) {
        InitialiseLibrary();
        const auto clientId = fmt::format("sandbox-{}-{}", user, RandomHex(6));
        _mosq.reset(mosquitto_new(clientId.c_str(), true, this));
        if (!_mosq) {
            throw std::runtime_error("out of memory");
        }
        auto* mosq = _mosq.get();
        mosquitto_int_option(mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(mosq, user.c_str(), password.c_str());
        mosquitto_connect_v5_callback_set(mosq, [](mosquitto*, void* self, int reason, int, const mosquitto_property*) {
            static_cast<OneOffConnection*>(self)->connected = reason;
        });
        mosquitto_publish_v5_callback_set(mosq, [](mosquitto*, void* self, int, int reason, const mosquitto_property*) {
            static_cast<OneOffConnection*>(self)->published = reason;
        });
        if (mosquitto_connect(mosq, "127.0.0.1", port, 30) != MOSQ_ERR_SUCCESS) {
            throw std::runtime_error("the broker cannot be reached");
        }
    }
    OneOffConnection(const OneOffConnection&) = delete;
    OneOffConnection& operator=(const OneOffConnection&) = delete;

    mosquitto* Handle() const { return _mosq.get(); }

    int connected = -1;  // the CONNACK reason, -1 before it
    int published = -1;  // the PUBACK reason, -1 before it

private:
    struct Close {
        void operator()(mosquitto* mosq) const {
            mosquitto_disconnect(mosq);
            mosquitto_destroy(mosq);
        }
    };
    std::unique_ptr<mosquitto, Close> _mosq;
};

}  // namespace

bool AcceptsLogin(int port, const std::string& user, const std::string& password, double seconds) {
    OneOffConnection connection(port, user, password);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (connection.connected < 0) {
        if (mosquitto_loop(connection.Handle(), 20, 1) != MOSQ_ERR_SUCCESS && connection.connected < 0) {
            throw std::runtime_error("the broker closed the connection");
        }
        if (connection.connected < 0 && std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the broker did not answer in time");
        }
    }
    return connection.connected == 0;
}

void PublishOnce(int port, const std::string& user, const std::string& password, const RawMessage& message,
                 double seconds) {
    OneOffConnection connection(port, user, password);
    auto* mosq = connection.Handle();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    bool sent = false;
    while (connection.published < 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("the broker did not answer in time");
        }
        if (mosquitto_loop(mosq, 20, 1) != MOSQ_ERR_SUCCESS && connection.connected < 0) {
            throw std::runtime_error("the broker closed the connection");
        }
        if (connection.connected > 0) {
            throw std::runtime_error(
                fmt::format("the broker refused the login: {}", mosquitto_reason_string(connection.connected)));
        }
        if (connection.connected == 0 && !sent) {
            mosquitto_property* properties = nullptr;
            for (const auto& [name, value] : message.properties) {
                mosquitto_property_add_string_pair(&properties, MQTT_PROP_USER_PROPERTY, name.c_str(), value.c_str());
            }
            const int result =
                mosquitto_publish_v5(mosq, nullptr, message.topic.c_str(), static_cast<int>(message.payload.size()),
                                     message.payload.data(), 1, false, properties);
            mosquitto_property_free_all(&properties);
            if (result != MOSQ_ERR_SUCCESS) {
                throw std::runtime_error(fmt::format("cannot publish: {}", mosquitto_strerror(result)));
            }
            sent = true;
        }
    }
    const int published = connection.published;
    if (published >= 0x80) {
        throw std::runtime_error(fmt::format("the broker refused the message: {}", mosquitto_reason_string(published)));
    }
}

}  // namespace Ulvane::Sandbox
