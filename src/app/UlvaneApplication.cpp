#include "app/UlvaneApplication.h"

#include "ui/UIComponent.h"
#include "ui/Window.h"

#include "host/Boot.h"
#include "host/Bridge.h"
#include "host/LoadScene.h"
#include "host/NativeUtils.h"

#include "room/screens/Karaoke.h"
#include "room/screens/main/KaraokeViewController.h"
#include "stage3d/avatar/AvatarAssets.h"
#include "stage3d/avatar/AvatarComponents.h"
#include "stage3d/avatar/PackageAvatarAssets.h"
#include "stage3d/stage/StageComponents.h"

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
#include "foundation/Package.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Log.h"
#include "platform/assets/AssetPackage.h"
#include "platform/engine/AnimatorControllerLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ModelLibrary.h"
#include "platform/engine/RenderComponents.h"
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
    SceneUtils::RegisterScene<Karaoke>(std::string(Karaoke::SceneName));
    SceneUtils::Start();
}

void UlvaneApplication::RegisterComponents() {
    Window::RegisterComponent();
    LoadScene::RegisterComponent();
    RegisterStageComponents();
    RegisterRoomScreens();
}

void UlvaneApplication::RegisterStageComponents() {
    // Models and controllers may sit in any package that the boot scene downloaded.
    const auto read = [](std::string_view address) -> std::optional<std::string> {
        for (const auto& package : AssetsManager::Instance().Packages()) {
            if (package->Store().IsStored(address)) {
                return package->Store().Load(address);
            }
        }
        return std::nullopt;
    };
    auto models = std::make_shared<Platform::ModelLibrary>(
        [read](std::string_view address) -> std::optional<std::vector<std::uint8_t>> {
            auto bytes = read(address);
            if (!bytes) {
                return std::nullopt;
            }
            return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
        });
    auto controllers = std::make_shared<Platform::AnimatorControllerLibrary>(read, models);
    auto& registry = Platform::Engine::Current().Components();
    Platform::RenderComponents::Register(registry, models, controllers);
    StageComponents::Register(registry);
    AvatarComponents::Register(registry);
    static std::unique_ptr<PackageAvatarAssets> avatarAssets;
    avatarAssets = std::make_unique<PackageAvatarAssets>(models, controllers);
    AvatarAssets::Install(avatarAssets.get());
}

void UlvaneApplication::RegisterRoomScreens() {
    const auto karaoke = [](int /*bgindex*/) {
        auto screen = std::make_shared<KaraokeViewController>();
        return Karaoke::MainScreen{.controller = screen, .forwarding = screen};
    };
    Karaoke::SetMainScreenMakers(karaoke, {});
}

void UlvaneApplication::OnCreate() {
    BaseApplication::OnCreate();
    Platform::Engine::Current().SetSleepTimeout(Platform::Engine::NeverSleep);
}

void UlvaneApplication::BeforeSceneLoad() {
    // First: the services and everything after them may post to the main thread.
    ThreadUtils::Setup();
    InstallFoundationHooks();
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

}  // namespace Ulvane
