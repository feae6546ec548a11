#include "desktop/SandboxSignIn.h"

#include "desktop/JoinedRoom.h"
#include "desktop/SandboxClient.h"

#include "app/UlvaneApplication.h"

#include "live/Livebroadcast.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokeManagers.h"

#include "foundation/LifeCycle.h"

#include "platform/base/Log.h"
#include "platform/engine/Engine.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Ulvane {
namespace {

// The host's scene value for each --scene, and whether it opens the sample room of that option.
struct SceneChoice {
    const char* option;
    const char* sceneValue;
    bool room;
};
constexpr SceneChoice kScenes[] = {
    {"karaoke", "Karaoke", true}, {"chat", "ChatRoom", true},  {"private", "Karaoke", true}, {"solo", "Karaoke", true},
    {"live", "Live", true},       {"garden", "Garden", false}, {"avatar", "Face", false},
};

}  // namespace

SandboxSignIn::SignedIn SandboxSignIn::Run(SandboxClient& client, int user, const std::string& scene,
                                           std::optional<int> room) {
    const auto* choice = std::find_if(std::begin(kScenes), std::end(kScenes),
                                      [&](const SceneChoice& entry) { return scene == entry.option; });
    if (choice == std::end(kScenes)) {
        throw std::runtime_error(fmt::format("there is no scene '{}'", scene));
    }
    auto answers = client.Start(user);
    const auto& hosts = answers.hosts;
    const auto& account = answers.account;
    Platform::Log::Info("desktop: signed in as {} ({})", account.user_name, account.id);
    SignedIn signedIn{.host = {.environment = {.environment = "Dev",
                                               .host = hosts.host,
                                               .assets_mode = "Host",
#ifdef NDEBUG
                                               .build_type = "Release"},
#else
                                               .build_type = "Debug"},
#endif
                               .account = account,
                               .scene = choice->sceneValue,
                               .room = std::nullopt},
                      .cdnUrl = hosts.cdn_url,
                      .brokers = hosts.brokers,
                      .storage = std::move(answers.storage)};
    if (!choice->room && !room) {
        return signedIn;
    }
    const auto& rooms = answers.rooms;
    const auto found = std::find_if(rooms.begin(), rooms.end(), [&](const SandboxRoom& entry) {
        return room ? entry.id == *room : entry.option == choice->option;
    });
    if (found == rooms.end()) {
        throw std::runtime_error(room ? fmt::format("the sandbox has no room {}", *room)
                                      : fmt::format("the sandbox has no room for the scene {}", scene));
    }
    const auto joined = client.Join(account, found->id, found->code, &hosts);
    signedIn.host.room = DescribeJoinedRoom(joined, found->code);
    Platform::Log::Info("desktop: joined room {} ({})", joined.room_id, joined.name);
    return signedIn;
}

void StartModule(const std::string& persistentDataPath, const SandboxBrokers& brokers, WorksSettings storage) {
    // The app's build names its brokers; here every environment uses the sandbox's.
    Karaoke::SetRoomOptions([brokers] {
        KaraokeManagers::Options options;
        options.imSettings.OnlineBrokerUrl = options.imSettings.TestBrokerUrl = brokers.imBrokerUrl;
        options.imSettings.OnlineAppId = options.imSettings.TestAppId = brokers.imAppId;
        options.rtcSettings.OnlineBrokerUrl = options.rtcSettings.TestBrokerUrl = brokers.rtcBrokerUrl;
        options.rtcSettings.OnlineAppId = options.rtcSettings.TestAppId = brokers.rtcAppId;
        return options;
    });
    Livebroadcast::SetVideoOptions([brokers] {
        LivebroadcastVideoManager::Options options;
        options.settings.OnlineBrokerUrl = options.settings.TestBrokerUrl = brokers.rtcBrokerUrl;
        options.settings.OnlineAppId = options.settings.TestAppId = brokers.rtcAppId;
        return options;
    });
    UlvaneApplication::RegisterClass({.persistentDataPath = persistentDataPath, .storage = std::move(storage)});
    LifeCycle::SubsystemRegistration();
    LifeCycle::AfterAssembliesLoaded();
    LifeCycle::BeforeSplashScreen();
    LifeCycle::BeforeSceneLoad();
    auto& engine = Platform::Engine::Current();
    engine.LoadScene("Boot");
    engine.Frame();
    LifeCycle::AfterSceneLoad();
}

}  // namespace Ulvane
