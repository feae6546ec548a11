#pragma once
#include "foundation/HostRecords.h"
#include "foundation/Json.h"

#include <functional>
#include <optional>
#include <string>

namespace Ulvane {

// What the mock host answers from: the values of the environment settings, and two live
// sources of module state read at each call. The application fills it from its settings.
struct MockHostSettings {
    struct Hosts {
        std::string DevHost;
        std::string TestHost;
        std::string OnlineHost;
    };
    struct HostAddresses {
        Hosts ApiHosts;
        Hosts KaraokesHosts;
        Hosts MainServiceHosts;
    };

    std::string environment = "Release";  // "Dev", "TestServer", "Online" or "Release"
    std::string buildType = "Release";    // "Debug" or "Release"
    std::string assetsMode = "Host";      // "Offline" or "Host"
    // The test account. Its token is a setting and empty unless one is given.
    GetAccountResult account{.id = 11558, .token = "", .user_name = "测试用户", .user_image = ""};
    // The per-environment addresses; without them, or for an unknown environment, the online
    // defaults below.
    std::optional<HostAddresses> hosts;
    UlvaneHost defaultOnlineHost{.api_host = "https://api.ulvane.app/",
                                 .karaoke_host = "https://karaoke.ulvane.app/",
                                 .main_host = "https://main.ulvane.app/appapi/"};
    // The scene setting: "Face", "Karaoke", "Garden", "Livebroadcast"; any other opens the karaoke room.
    std::string scene = "Karaoke";
    // The stored room setting as a JSON object, none when no room is stored.
    std::function<std::optional<Json>()> roomSetting;
    // The signed-in account's id, none when nobody is signed in.
    std::function<std::optional<int>()> accountId;
};

}  // namespace Ulvane
