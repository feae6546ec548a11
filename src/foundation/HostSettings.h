#pragma once
#include "foundation/AppEnvironment.h"
#include "foundation/HostRecords.h"
#include "foundation/Hosts.h"

#include <string_view>

namespace Ulvane {

class JsonNode;

// The base addresses of the three back-end services, per environment. The built-in ones are
// reserved names that never resolve, so that a build whose host gives no environment sends
// nothing (and no token) anywhere until a real address is configured.
struct HostSettings {
    static constexpr std::string_view DefaultApiOnlineHost = "https://api.ulvane.example/";
    static constexpr std::string_view DefaultApiTestHost = "http://api.test.ulvane.example/";
    static constexpr std::string_view DefaultKaraokeOnlineHost = "https://karaoke.ulvane.example/";
    static constexpr std::string_view DefaultKaraokeTestHost = "http://karaoke.test.ulvane.example/";
    static constexpr std::string_view DefaultMainOnlineHost = "https://main.ulvane.example/appapi/";
    static constexpr std::string_view DefaultMainTestHost = "https://main.test.ulvane.example/appapi/";

    // Dev and test use the service's test address, online its online address.
    Hosts ApiHosts{std::string(DefaultApiTestHost), std::string(DefaultApiTestHost), std::string(DefaultApiOnlineHost)};
    Hosts KaraokesHosts{std::string(DefaultKaraokeTestHost), std::string(DefaultKaraokeTestHost),
                        std::string(DefaultKaraokeOnlineHost)};
    Hosts MainServiceHosts{std::string(DefaultMainTestHost), std::string(DefaultMainTestHost),
                           std::string(DefaultMainOnlineHost)};

    // The built-in online addresses, the configuration's default.
    static UlvaneHost DefaultOnline();
    // The addresses for `environment`: dev, test, or online (for `Online` and `Release`);
    // the built-in online ones for a value outside the enumeration.
    UlvaneHost HostsOf(AppEnvironment environment) const;

    static HostSettings Read(const JsonNode& node);
};

}  // namespace Ulvane
