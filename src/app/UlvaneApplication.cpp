#include "app/UlvaneApplication.h"

#include "app/RoomSongSheets.h"

#include "ui/UIComponent.h"
#include "ui/Window.h"

#include "stage3d/avatar/AvatarComponents.h"
#include "stage3d/editor/Face.h"
#include "stage3d/editor/FaceScreenShot.h"

#include "room/music/works/WorksPipeline.h"

#include "host/Boot.h"
#include "host/Bridge.h"
#include "host/LoadScene.h"
#include "host/NativeUtils.h"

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
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/TweenRunner.h"

namespace Ulvane {

void UlvaneApplication::RegisterClass(UlvaneApplicationSettings settings) {
    LifeCycle::RegisterApplicationClass(std::string(ClassName), [settings = std::move(settings)] {
        return std::make_unique<UlvaneApplication>(settings);
    });
}

void UlvaneApplication::RegisterScene() {
    // One line per scene, in this order, as each scene's behaviour is built:
    // "Boot", "FaceChoose", "ktv", "Garden", "Livebroadcast".
    SceneUtils::RegisterScene<Boot>(std::string(Boot::SceneName));
    SceneUtils::RegisterScene<Face>(std::string(Face::SceneName));
    SceneUtils::Start();
}

void UlvaneApplication::RegisterComponents() {
    Window::RegisterComponent();
    LoadScene::RegisterComponent();
    auto& components = Platform::Engine::Current().Components();
    AvatarComponents::Register(components);
    components.Register<FaceScreenShot>("FaceScreenShot");
}

void UlvaneApplication::OnCreate() {
    BaseApplication::OnCreate();
    Platform::Engine::Current().SetSleepTimeout(Platform::Engine::NeverSleep);
}

void UlvaneApplication::BeforeSceneLoad() {
    // First: the services and everything after them may post to the main thread.
    ThreadUtils::Setup();
    InstallFoundationHooks();
    InstallRoomHooks();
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
    CrashReportor::InitReportor(
        [](const std::string& name, const std::string& reason, const std::string& stackTrace, bool uncaught) {
            NativeUtils::ReportException(name, reason, stackTrace, uncaught);
        });
    // Every animation of the screens eases out quadratically unless it says otherwise.
    Platform::Engine::Current().Tweens().SetDefaultEase(Platform::Ease::OutQuad);
    RegisterComponents();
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
        if (const auto* text = Platform::Engine::Current().GetResources().Load(name)) {
            return *text;
        }
        return std::nullopt;
    });
    BuildConfigManager::SetPlatformQuery([] { return EnumFromName<AppPlatform>(Platform::Engine::PlatformName); });
    if (_settings.persistentDataPath.empty()) {
        Platform::Log::Warning("The host gave no persistent data folder; the module's folders are unavailable");
    } else {
        FileManager::SetPersistentDataPath(_settings.persistentDataPath);
    }
}

void UlvaneApplication::InstallRoomHooks() {
    auto services = WorksPipeline::HostServices();
    services.settings = [storage = _settings.storage] { return storage; };
    WorksPipeline::Instance().SetServices(std::move(services));
    ISongSheetFactory::SetMaker([](RoomInfoManager& roomInfo, SongManager& songs,
                                   std::weak_ptr<RoomScene> scene) -> std::shared_ptr<ISongSheetFactory> {
        return std::make_shared<RoomSongSheets>(
            SongSheetManagers{.roomInfoManager = roomInfo, .songManager = songs, .scene = std::move(scene)});
    });
}

}  // namespace Ulvane
