#pragma once
#include "foundation/AppEnvironment.h"
#include "platform/messaging/MessagingSettings.h"

#include <string>
#include <string_view>

namespace Ulvane {

// Where a room's messaging goes: the service's application id and broker address, one pair for
// the online environments (`Online`, `Release`) and one for every other. Supplied with the
// build or by the local back end. The built-in brokers are reserved names that never resolve.
struct ImSettings {
    static constexpr std::string_view DefaultOnlineAppId = "1400000001";
    static constexpr std::string_view DefaultTestAppId = "1400000002";
    static constexpr std::string_view DefaultOnlineBrokerUrl = "mqtts://im.ulvane.example:8883";
    static constexpr std::string_view DefaultTestBrokerUrl = "mqtts://im.test.ulvane.example:8883";

    std::string OnlineAppId{DefaultOnlineAppId};
    std::string TestAppId{DefaultTestAppId};
    std::string OnlineBrokerUrl{DefaultOnlineBrokerUrl};
    std::string TestBrokerUrl{DefaultTestBrokerUrl};
    // mqtts only: a PEM file of trusted roots; empty for the system's.
    std::string CaFile;

    static bool IsOnline(AppEnvironment environment) {
        return environment == AppEnvironment::Online || environment == AppEnvironment::Release;
    }
    const std::string& AppIdOf(AppEnvironment environment) const {
        return IsOnline(environment) ? OnlineAppId : TestAppId;
    }
    Platform::MessagingSettings MessagingSettingsOf(AppEnvironment environment) const {
        return {.appId = AppIdOf(environment),
                .brokerUrl = IsOnline(environment) ? OnlineBrokerUrl : TestBrokerUrl,
                .caFile = CaFile};
    }
};

}  // namespace Ulvane
