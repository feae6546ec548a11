#pragma once
#include <cstddef>
#include <string>

namespace Ulvane::Platform {

struct ChannelSettings {
    // Names the application's topics, as for messaging.
    std::string appId;
    // "mqtt://host:port" or "mqtts://host:port"; for mqtts the certificate is verified.
    std::string brokerUrl;
    // mqtts only: a PEM file of trusted roots; empty means the system's roots.
    std::string caFile;
    // Presence: each connection says it is there this often; a user not heard for
    // `offlineAfterHeartbeats` periods is reported offline.
    double heartbeatSeconds = 1.0;
    int offlineAfterHeartbeats = 3;
    // Tokens stop working this long after the join or the last renewal; 0 is never. The back
    // end decides it; "will expire" comes `tokenWarningSeconds` before.
    double tokenLifetimeSeconds = 0;
    double tokenWarningSeconds = 30;
    // Data-stream messages above this are refused when sent and dropped when received.
    std::size_t maxStreamMessageBytes = 1024;
    // A data message waits at most this long for its sender's sound to be played.
    double dataHoldSeconds = 1.0;
    // Reconnection after a broken link waits this long first, doubling up to the maximum.
    int reconnectMinSeconds = 1;
    int reconnectMaxSeconds = 2;
    // Opus bit rate of the published sound, bits per second.
    int bitrate = 64000;
};

}  // namespace Ulvane::Platform
