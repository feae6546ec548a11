#pragma once
#include <cstddef>
#include <string>

namespace Ulvane::Platform {

struct MessagingSettings {
    // Names the application's topics, so that several applications can share one broker.
    std::string appId;
    // "mqtt://host:port" or "mqtts://host:port" (port defaults to 1883 and 8883). For mqtts the
    // broker's certificate and host name are always verified.
    std::string brokerUrl;
    // mqtts only: a PEM file of trusted roots; empty means the system's roots.
    std::string caFile;
    // Incoming payloads above this are dropped with a warning; outgoing ones are refused.
    std::size_t maxPayloadBytes = 64 * 1024;
    // Seconds a login may take, from the call to the broker's confirmation.
    double loginTimeoutSeconds = 10;
    // Automatic reconnection waits this long first, doubling up to the maximum (whole seconds).
    int reconnectMinSeconds = 1;
    int reconnectMaxSeconds = 4;
};

}  // namespace Ulvane::Platform
