/*
 * Chooses the three service addresses for an environment and reads replacements for them from
 * configuration. The built-in addresses are the starting point, so `Read` only overlays what the
 * node gives, and `HostsOf` then picks from the result.
 */
#include "foundation/HostSettings.h"

#include "foundation/SettingsResources.h"

namespace Ulvane {

UlvaneHost HostSettings::DefaultOnline() {
    return {.api_host = std::string(DefaultApiOnlineHost),
            .karaoke_host = std::string(DefaultKaraokeOnlineHost),
            .main_host = std::string(DefaultMainOnlineHost)};
}

UlvaneHost HostSettings::HostsOf(AppEnvironment environment) const {
    auto pick = [environment](const Hosts& hosts) {
        switch (environment) {
            case AppEnvironment::Dev:
                return hosts.DevHost;
            case AppEnvironment::TestServer:
                return hosts.TestHost;
            case AppEnvironment::Online:
            case AppEnvironment::Release:
                return hosts.OnlineHost;
        }
        return std::string();
    };
    // This outer switch keeps out values outside the enumeration, for which `pick` would give
    // empty addresses.
    switch (environment) {
        case AppEnvironment::Dev:
        case AppEnvironment::TestServer:
        case AppEnvironment::Online:
        case AppEnvironment::Release:
            return {
                .api_host = pick(ApiHosts), .karaoke_host = pick(KaraokesHosts), .main_host = pick(MainServiceHosts)};
    }
    return DefaultOnline();
}

HostSettings HostSettings::Read(const JsonNode& node) {
    HostSettings settings;
    if (!SettingsResources::IsGiven(node)) {
        return settings;
    }
    // Current values go in as defaults, so a node with just ApiHosts.OnlineHost changes that one
    // address and leaves the other eight built in.
    settings.ApiHosts = Hosts::Read(node.Member("ApiHosts"), settings.ApiHosts);
    settings.KaraokesHosts = Hosts::Read(node.Member("KaraokesHosts"), settings.KaraokesHosts);
    settings.MainServiceHosts = Hosts::Read(node.Member("MainServiceHosts"), settings.MainServiceHosts);
    return settings;
}

}  // namespace Ulvane
