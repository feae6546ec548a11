/*
 * Connects to a local broker over MQTT 5 and publishes raw payloads, with libmosquitto's own
 * thread doing the network work. Publish blocks the test until the broker has acknowledged the
 * message, so a test can look at the effects afterwards.
 */
#pragma once
#include "platform/channel/ChannelTopics.h"
#include "support/Polling.h"

#include <gtest/gtest.h>
#include <mosquitto.h>
#include <mqtt_protocol.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A libmosquitto client that publishes whatever a test likes as one channel user, as a hostile
// member would.
class RawPublisher {
public:
    RawPublisher(int port, std::uint32_t uid, const std::string& token) {
        mosquitto_lib_init();
        _mosq = mosquitto_new(nullptr, true, this);
        mosquitto_int_option(_mosq, MOSQ_OPT_PROTOCOL_VERSION, MQTT_PROTOCOL_V5);
        mosquitto_username_pw_set(_mosq, Platform::ChannelTopics::BrokerUser(uid).c_str(), token.c_str());
        // Runs on the network thread. The reason code is ignored, so a publish the broker refuses
        // counts as acknowledged too.
        mosquitto_publish_v5_callback_set(_mosq, [](mosquitto*, void* self, int, int, const mosquitto_property*) {
            ++static_cast<RawPublisher*>(self)->_acknowledged;
        });
        EXPECT_EQ(mosquitto_connect(_mosq, "127.0.0.1", port, 30), MOSQ_ERR_SUCCESS);
        mosquitto_loop_start(_mosq);
    }
    ~RawPublisher() {
        // Disconnecting first lets the unforced stop below return, and the thread must have ended
        // before the client it uses is destroyed.
        mosquitto_disconnect(_mosq);
        mosquitto_loop_stop(_mosq, false);
        mosquitto_destroy(_mosq);
    }
    void Publish(const std::string& topic, const std::vector<std::uint8_t>& payload) {
        // Read before publishing, because the acknowledgement may arrive before the next line
        // runs.
        const int before = _acknowledged;
        ASSERT_EQ(mosquitto_publish_v5(_mosq, nullptr, topic.c_str(), static_cast<int>(payload.size()), payload.data(),
                                       1, false, nullptr),
                  MOSQ_ERR_SUCCESS);
        ASSERT_TRUE(PollUntil([&] { return _acknowledged > before; }, 5));
    }

private:
    mosquitto* _mosq = nullptr;
    std::atomic<int> _acknowledged = 0;
};

}  // namespace Ulvane::Testing
