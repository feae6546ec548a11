/*
 * Starts the module and shuts it down, mostly by handing makers, lookups and services to the parts
 * that will call them later. `LifeCycle` builds the application from the host's settings;
 * `BeforeSceneLoad` then installs the hooks, sets up the services and registers components before
 * scenes, so that a scene load finds its makers in place. The room makers build a screen together
 * with the callbacks that reach it. Those callbacks hold the screen weakly and look up the karaoke
 * scene at the moment of the call, because either may be gone by then.
 */
#include "app/UlvaneApplication.h"

#include "app/RoomSheets.h"
#include "app/RoomSongSheets.h"
#include "app/RoomSongStage.h"

#include "ui/UIComponent.h"
#include "ui/Window.h"

#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/AvatarComponents.h"
#include "stage3d/avatar/PackageAvatarAssets.h"
#include "stage3d/editor/Face.h"
#include "stage3d/editor/FaceScreenShot.h"
#include "stage3d/entrance/Car3D.h"
#include "stage3d/entrance/Car3DStateMachineBehaviour.h"
#include "stage3d/stage/StageComponents.h"

#include "room/music/screens/SongChatViewController.h"
#include "room/music/screens/SongStageManagers.h"
#include "room/music/screens/SongViewController.h"
#include "room/music/works/WorksPipeline.h"

#include "host/Boot.h"
#include "host/Bridge.h"
#include "host/LoadScene.h"
#include "host/NativeUtils.h"

#include "garden/Garden.h"
#include "garden/GardenComponents.h"
#include "garden/screens/GardenScreens.h"
#include "live/LiveScreens.h"
#include "live/Livebroadcast.h"
#include "room/screens/Karaoke.h"
#include "room/screens/KaraokeSeatManagers.h"
#include "room/screens/chat/MessageViewController.h"
#include "room/screens/chatmode/ChatModeViewController.h"
#include "room/screens/main/KaraokeViewController.h"
#include "room/screens/main/MainScreenChildren.h"
#include "room/screens/seats/RoomUserViewController.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/CrashReportor.h"
#include "foundation/EnumNames.h"
#include "foundation/FileManager.h"
#include "foundation/LifeCycle.h"
#include "foundation/NetworkManager.h"
#include "foundation/SceneUtils.h"
#include "foundation/SettingsResources.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Log.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenRunner.h"

namespace Ulvane {
namespace {

// The seat bar's report of a changed seat, handed on to its main screen, and the user picker
// it asks for, shown over the room's open main screen. The bundle outlives the bar.
class SeatBarCallback final : public OnChatUserChangeCallback {
public:
    SeatBarCallback(std::function<void()> changed, KaraokeManagers& managers)
        : _changed(std::move(changed)), _managers(managers) {}
    // An empty `_changed` is allowed; the seat change is then dropped without an error.
    void ChatUserChange() override {
        if (_changed) {
            _changed();
        }
    }
    void ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) override {
        auto* scene = Karaoke::Instance();
        // The cast yields null when the open main screen is not a `BaseViewController`, and so
        // does a missing scene or screen; in all these cases the request is dropped. The shared
        // pointer also keeps the screen alive while the picker opens over it.
        const auto screen =
            scene != nullptr ? std::dynamic_pointer_cast<BaseViewController>(scene->OpenMainScreen()) : nullptr;
        if (screen) {
            RoomSheetOpener::OpenUserPicker({.type = type, .seatIndex = seatIndex, .choosenSongItem = std::move(item)},
                                            *screen, _managers);
        }
    }

private:
    std::function<void()> _changed;
    KaraokeManagers& _managers;
};

// The song stage of a main screen: the chat-mode room's or the karaoke room's, built alike.
template <typename Stage>
MainScreenChildren::SongStage MakeSongStage(KaraokeManagers& managers) {
    // The managers come from the bundle, while the `RoomSongStage` made here belongs to this song
    // stage alone. The last argument is an empty weak pointer, so locking it gives null: no game
    // mode callback is attached.
    auto stage = std::make_shared<Stage>(
        SongStageManagers{.roomInfoManager = managers.GetRoomInfoManager(),
                          .songManager = managers.GetSongManager(),
                          .imManager = managers.GetImManager(),
                          .rtcManager = managers.GetRtcManager(),
                          .chatManager = managers.GetChatManager(),
                          .scene = managers.Scene(),
                          .stage = std::make_shared<RoomSongStage>(managers.GetCharacterManager()),
                          .receiverGiftLayer =
                              [](const std::shared_ptr<Platform::Element>& layer) {
                                  // The scene is looked up when the layer arrives rather than
                                  // captured, so a layer that comes after the scene has gone is
                                  // ignored instead of reaching a dangling pointer.
                                  if (auto* scene = Karaoke::Instance()) {
                                      scene->SetShowLyricsView(layer);
                                  }
                              }},
        std::weak_ptr<GameModeCallback>());
    // `onJoinRoom` travels in the same struct as the controller. A strong capture would let a
    // stored copy of the callback keep the screen alive after its owner let go of it; with the
    // weak one, a late join does nothing.
    std::weak_ptr<Stage> weak = stage;
    return MainScreenChildren::SongStage{.controller = stage, .onJoinRoom = [weak] {
                                             if (auto screen = weak.lock()) {
                                                 screen->OnJoinRoom();
                                             }
                                         }};
}

}  // namespace

void UlvaneApplication::RegisterClass(UlvaneApplicationSettings settings) {
    // The lambda owns the settings, so the caller's object may go away after this call. Each run
    // of the factory passes a copy to the new application, which leaves the captured settings
    // intact for another run.
    LifeCycle::RegisterApplicationClass(std::string(ClassName), [settings = std::move(settings)] {
        return std::make_unique<UlvaneApplication>(settings);
    });
}

void UlvaneApplication::RegisterScene() {
    // One line per scene, in this order, as each scene's behaviour is built:
    // "Boot", "FaceChoose", "ktv", "Garden", "Livebroadcast".
    SceneUtils::RegisterScene<Boot>(std::string(Boot::SceneName));
    SceneUtils::RegisterScene<Face>(std::string(Face::SceneName));
    SceneUtils::RegisterScene<Karaoke>(std::string(Karaoke::SceneName));
    SceneUtils::RegisterScene<Garden>(std::string(Garden::SceneName));
    SceneUtils::RegisterScene<Livebroadcast>(std::string(Livebroadcast::SceneName));
    // Comes after every registration because it begins listening to scene loads; a scene loaded
    // before its name is bound would have no behaviour to run it.
    SceneUtils::Start();
}

void UlvaneApplication::RegisterComponents() {
    Window::RegisterComponent();
    LoadScene::RegisterComponent();
    // One registry, the current engine's, receives the avatar, stage and garden component types as
    // well as the single ones named here, so the engine must exist before this method runs.
    auto& components = Platform::Engine::Current().Components();
    AvatarComponents::Register(components);
    components.Register<FaceScreenShot>("FaceScreenShot");
    StageComponents::Register(components);
    GardenComponents::Register(components);
    GardenScreens::Install();
    components.Register<Car3D>("Car3D");
    // State machine behaviours go into the avatar controllers' library under their type name, not
    // into the component registry that takes `Car3D` itself.
    AvatarComponents::Controllers().RegisterBehaviour<Car3DStateMachineBehaviour>(Car3DStateMachineBehaviour::TypeName);
    AvatarAssets::Install(&AvatarComponents::PackageAssets());
    RegisterRoomScreens();
}

void UlvaneApplication::RegisterRoomScreens() {
    // The karaoke screen takes no background index, so the argument is ignored; the parameter
    // stays because both makers must share one signature. Each maker returns the same object as
    // `controller` and `forwarding`, so forwarded calls reach the screen that is shown.
    const auto karaoke = [](int /*bgindex*/) {
        auto screen = std::make_shared<KaraokeViewController>();
        return Karaoke::MainScreen{.controller = screen, .forwarding = screen};
    };
    const auto chat = [](int bgindex) {
        auto screen = std::make_shared<ChatModeViewController>(bgindex);
        return Karaoke::MainScreen{.controller = screen, .forwarding = screen};
    };
    // Both makers take an int and return a `MainScreen`, so only their position tells them apart:
    // karaoke first, chat second.
    Karaoke::SetMainScreenMakers(karaoke, chat);
    LiveScreens::Install();
    RoomSheets::Install();
    // One template serves both rooms, and only the screen type differs. The chat-mode maker is set
    // on its own controller, the karaoke one on `MainScreenChildren`.
    ChatModeViewController::SetSongStageMaker(MakeSongStage<SongChatViewController>);
    MainScreenChildren::SetSongStageMaker(MakeSongStage<SongViewController>);
    MainScreenChildren::SetChatListMaker([](KaraokeManagers& managers) {
        auto chat = std::make_shared<MessageViewController>(managers);
        // As with the song stage, the keyboard callback does not own the list: once the list is
        // destroyed, the text is discarded.
        std::weak_ptr<MessageViewController> weak = chat;
        return MainScreenChildren::ChatList{.controller = chat, .showKeyboard = [weak](std::string text) {
                                                if (auto list = weak.lock()) {
                                                    list->ShowKeyboard(std::move(text));
                                                }
                                            }};
    });
    MainScreenChildren::SetSeatBarMaker([](KaraokeManagers& managers, std::function<void()> chatUserChange) {
        // The callback is made before the bar because the bar takes it in its constructor. It owns
        // the `chatUserChange` function but only refers to the managers.
        auto callback = std::make_shared<SeatBarCallback>(std::move(chatUserChange), managers);
        auto bar = std::make_shared<RoomUserViewController>(KaraokeSeatManagers(managers, true), callback);
        std::weak_ptr<RoomUserViewController> weak = bar;
        return MainScreenChildren::SeatBar{.controller = bar,
                                           .updateGuestMicophone =
                                               [weak](int index, int operate) {
                                                   if (auto seatBar = weak.lock()) {
                                                       seatBar->UpdateGuestMicophone(index, operate);
                                                   }
                                               },
                                           .keep = callback};
    });
}

void UlvaneApplication::OnCreate() {
    // The base class does its own creation work first; the sleep timeout is an engine-wide
    // setting, not one of a single screen.
    BaseApplication::OnCreate();
    Platform::Engine::Current().SetSleepTimeout(Platform::Engine::NeverSleep);
}

void UlvaneApplication::BeforeSceneLoad() {
    // First: the services and everything after them may post to the main thread.
    ThreadUtils::Setup();
    // Both hook installers run before `SetupComponents`, so the settings lookup, the platform
    // query and the data folder are in place when the services set themselves up.
    InstallFoundationHooks();
    InstallRoomHooks();
    // The order of this list is the services' order, so moving an entry changes what the later
    // ones can rely on. The entries are addresses of singletons; `SetupComponents` works on what
    // is set here and must follow it.
    BaseComponent::SetComponents({
        &Bridge::Instance(),
        &BuildConfigManager::Instance(),
        &AccountManager::Instance(),
        &NetworkManager::Instance(),
        &FileManager::Instance(),
        &AssetsManager::Instance(),
        &UIComponent::Instance(),
    });
    BaseComponent::SetupComponents();
    // Reports go to the host through `NativeUtils`. An exception thrown by a step above leaves
    // this method before the reporter is installed, and so reaches the caller without passing
    // through this callback.
    CrashReportor::InitReportor(
        [](const std::string& name, const std::string& reason, const std::string& stackTrace, bool uncaught) {
            NativeUtils::ReportException(name, reason, stackTrace, uncaught);
        });
    // Every animation of the screens eases out quadratically unless it says otherwise.
    Platform::Engine::Current().Tweens().SetDefaultEase(Platform::Ease::OutQuad);
    RegisterComponents();
    // Stays last: it starts listening to scene loads, and by now the component types and the
    // room's screen makers are registered.
    RegisterScene();
}

void UlvaneApplication::OnUnloading() {
    // The boot screen's downloads use the packages, which unloading destroys.
    LoadScene::StopAll();
    BaseComponent::UnloadComponents();
}

void UlvaneApplication::InstallFoundationHooks() {
    HostServices::Install(&Bridge::Instance());
    // The host registers the resources before start-up and never changes them afterwards, so
    // reading them from other threads is safe.
    SettingsResources::SetLookup([](std::string_view name) -> std::optional<std::string> {
        // The text is copied into the result, so callers do not hold a pointer into the engine's
        // resources. A missing resource gives no value, which stays distinct from a resource whose
        // text is empty.
        if (const auto* text = Platform::Engine::Current().GetResources().Load(name)) {
            return *text;
        }
        return std::nullopt;
    });
    BuildConfigManager::SetPlatformQuery([] { return EnumFromName<AppPlatform>(Platform::Engine::PlatformName); });
    // Without a folder start-up still goes on: the path is left unset and only a warning is
    // logged.
    if (_settings.persistentDataPath.empty()) {
        Platform::Log::Warning("The host gave no persistent data folder; the module's folders are unavailable");
    } else {
        FileManager::SetPersistentDataPath(_settings.persistentDataPath);
    }
}

void UlvaneApplication::InstallRoomHooks() {
    auto services = WorksPipeline::HostServices();
    // Only the settings provider is replaced; the other services stay as `HostServices` made them.
    // The lambda captures a copy of the storage settings rather than `this`, so it stays valid
    // after the application object is destroyed, and each call returns a fresh copy.
    services.settings = [storage = _settings.storage] { return storage; };
    WorksPipeline::Instance().SetServices(std::move(services));
    ISongSheetFactory::SetMaker([](RoomInfoManager& roomInfo, SongManager& songs,
                                   std::weak_ptr<RoomScene> scene) -> std::shared_ptr<ISongSheetFactory> {
        // Each call makes a new sheet factory for the managers it is given. The scene is passed on
        // as a weak pointer, so the sheets do not keep the room's scene alive.
        return std::make_shared<RoomSongSheets>(
            SongSheetManagers{.roomInfoManager = roomInfo, .songManager = songs, .scene = std::move(scene)});
    });
}

}  // namespace Ulvane
