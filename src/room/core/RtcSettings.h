#pragma once
#include "foundation/AppEnvironment.h"
#include "platform/channel/ChannelSettings.h"

#include <string>
#include <string_view>

namespace Ulvane {

// Where a room's real-time channel goes: the service's application id (32 lower-case hex
// digits) and broker address, one pair for the development environments (`Dev`, `TestServer`)
// and one for every other. Supplied with the build or by the local back end. The built-in
// brokers are reserved names that never resolve.
struct RtcSettings {
    static constexpr std::string_view DefaultOnlineAppId = "5b0c7e3f1a9d4e62b8f07c1d2a3e4f50";
    static constexpr std::string_view DefaultTestAppId = "9e4d2c1b0a7f46e8b3c5d1e2f3a4b5c6";
    static constexpr std::string_view DefaultOnlineBrokerUrl = "mqtts://rtc.ulvane.example:8883";
    static constexpr std::string_view DefaultTestBrokerUrl = "mqtts://rtc.test.ulvane.example:8883";

    std::string OnlineAppId{DefaultOnlineAppId};
    std::string TestAppId{DefaultTestAppId};
    std::string OnlineBrokerUrl{DefaultOnlineBrokerUrl};
    std::string TestBrokerUrl{DefaultTestBrokerUrl};
    // mqtts only: a PEM file of trusted roots; empty for the system's.
    std::string CaFile;
    // How often the channel's queued events are drained, in seconds: the host's frame period.
    double FramePeriodSeconds = 1.0 / 30;

    // `Dev` and `TestServer` take the test pair; `Online`, `Release` and anything else the online one.
    static bool IsTest(AppEnvironment environment) {
        return environment == AppEnvironment::Dev || environment == AppEnvironment::TestServer;
    }
    const std::string& AppIdOf(AppEnvironment environment) const {
        return IsTest(environment) ? TestAppId : OnlineAppId;
    }
    Platform::ChannelSettings ChannelSettingsOf(AppEnvironment environment) const {
        return {.appId = AppIdOf(environment),
                .brokerUrl = IsTest(environment) ? TestBrokerUrl : OnlineBrokerUrl,
                .caFile = CaFile};
    }
};

}  // namespace Ulvane
