/*
 * Runs the boot from the first scene query to the engine's scene change. `OnStart` asks the host
 * for the scene and starts one of three routines; each sets the background, hands its packages and
 * download steps to `Prepare` and ends in `StartScene`. `_progress` links the steps: a download
 * draws from the value the previous one left up to its own end. Package and download failures let
 * the boot go on, while a failed host query or an unusable scene value goes through `GiveUp`,
 * after which the caller must return by itself.
 */
#include "host/LoadScene.h"

#include "host/GetRoomInfoResult.h"
#include "host/JoinRoomResponse.h"
#include "host/NativeUtils.h"
#include "host/RoomInfoExtension.h"
#include "host/RoomSettingConversion.h"
#include "host/SceneInfoExtension.h"

#include "ui/View.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BuildConfigManager.h"

#include "platform/assets/AssetPackage.h"
#include "platform/base/Future.h"
#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TemplateFields.h"
#include "platform/engine/Wait.h"
#include "platform/toolkit/Element.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

// Read anew at each call: `OnStart` checks it before the packages load and `Load` again
// afterwards, so the two checks can see different states.
bool Switching() {
    return AccountManager::Instance().IsSwitchScene();
}

// During a room switch the scene value is the stored room's own scene, which for a themed
// room is outside the table; such a room opens as a karaoke room.
bool IsThemedSwitch(const GetSceneInfoResult& sceneInfo) {
    return Switching() && !SceneInfoExtension::IsKnown(sceneInfo);
}

}  // namespace

void LoadScene::RegisterComponent() {
    Platform::Engine::Current().Components().Register<LoadScene>(std::string(ComponentName));
}

void LoadScene::ReadFields(const Platform::TemplateFields& fields) {
    _loadbarName = fields.String("loadbar", _loadbarName);
    _textName = fields.String("text", _textName);
}

// Printing one decimal also hides float error: 0.95F lies slightly below 0.95, yet gives 95.0%.
std::string LoadScene::ProgressText(float progress) {
    return fmt::format("下载中 {:.1f}%", static_cast<double>(progress) * 100);
}

// `Load` calls this before it starts the scene, so the opened scene finds the new room in
// `BuildConfigManager`.
void LoadScene::UpdateRoomConfigSetting(const GetRoomInfoResult& data) {
    BuildConfigManager::Instance().SetRoomSetting(RoomSettingConversion::FromRoomInfo(data));
}

void LoadScene::UpdateRoomSetting(const JoinRoomResponse& data) {
    BuildConfigManager::Instance().SetRoomSetting(
        RoomSettingConversion::FromJoinAnswer(data, RoomSettingConversion::JoinRule::Boot));
}

void LoadScene::StopAll() {
    if (!Platform::Engine::Exists()) {
        return;
    }
    // A stopped routine reaches neither `GiveUp` nor `StartScene`: no scene is loaded and the host
    // is not asked to close.
    for (auto* loading : Platform::Engine::Current().FindBehaviours<LoadScene>()) {
        loading->StopAllRoutines();
    }
}

// Searches the layout on each call instead of keeping a pointer, so a view that loads late is
// picked up by the next call. Callers test for null and then draw nothing, so the boot goes on
// without its window or elements.
Platform::Element* LoadScene::Find(const std::string& name) const {
    auto* window = Object().GetBehaviour<Window>();
    const auto root = window != nullptr ? window->RootViewController() : nullptr;
    if (!root || !root->IsViewLoaded()) {
        return nullptr;
    }
    return root->GetView().Root().FindByName(name);
}

void LoadScene::SetProgress(float progress) {
    // Until percentages are allowed the bar stands still too, but `LoadAssets` keeps advancing
    // `_progress`. The first value drawn is therefore the real one and may jump, for instance
    // straight to 35%.
    if (!_downloading) {
        return;
    }
    if (auto* bar = Find(_loadbarName)) {
        bar->SetStyle({.width = Platform::Length::Percent(progress * 100)});
    }
    if (auto* text = Find(_textName)) {
        text->SetText(ProgressText(progress));
    }
}

void LoadScene::ShowLoadingBg(bool isgarden) {
    if (!isgarden) {
        if (auto* text = Find(_textName)) {
            text->SetText(std::string(WaitingText));
        }
    }
    // Both backgrounds are set on each call, whatever state the layout began with: for the garden
    // "ktvbg" gets None and "bg" gets Flex.
    const auto show = [this](const char* name, bool shown) {
        if (auto* background = Find(name)) {
            background->SetStyle({.display = shown ? Platform::Display::Flex : Platform::Display::None});
        }
    };
    show("ktvbg", !isgarden);
    show("bg", isgarden);
}

// Does not end its caller: a call must be followed by a return, or the boot would go on to load a
// scene. An exception from the close request is only logged, so it cannot escape into `OnStart` or
// a routine.
void LoadScene::GiveUp(const std::string& why) {
    Platform::Log::Error("The boot scene cannot open a scene: {}", why);
    try {
        NativeUtils::Close();
    } catch (const std::exception& error) {
        Platform::Log::Error("The boot scene could not ask the host to close: {}", error.what());
    }
}

// An empty result means `GiveUp` has already run, so callers just return; calling it again would
// ask the host to close twice.
std::optional<GetSceneInfoResult> LoadScene::AskScene() {
    try {
        return NativeUtils::GetSceneInfo();
    } catch (const std::exception& error) {
        GiveUp(fmt::format("the scene query failed: {}", error.what()));
        return std::nullopt;
    }
}

void LoadScene::OnStart() {
    const auto sceneInfo = AskScene();
    if (!sceneInfo) {
        return;
    }
    // During a room switch an unknown value is let through, because `Load` can still open it as
    // "ktv".
    if (!SceneInfoExtension::IsKnown(*sceneInfo) && !Switching()) {
        GiveUp(fmt::format("unknown scene value \"{}\"", sceneInfo->scene));
        return;
    }
    if (SceneInfoExtension::IsGarden(*sceneInfo)) {
        StartRoutine([this] { return LoadGarden(); });
    } else if (SceneInfoExtension::IsLivebroadcast(*sceneInfo)) {
        StartRoutine([this] { return LoadLive(); });
    } else {
        StartRoutine([this] { return Load(); });
    }
    // Runs beside the routine started above. A boot that finishes before the delay ends never
    // shows a percentage.
    GetLifetime().Start([this]() -> Task<> {
        co_await Platform::Delay(PercentDelaySeconds);
        _downloading = true;
    });
}

Task<> LoadScene::Prepare(std::vector<std::pair<Package*, std::string>> packages, double pause, float start,
                          std::vector<Step> steps) {
    // Packages initialise one after another, so their times add up, and no download step starts
    // before the last one is through.
    for (auto& [package, host] : packages) {
        // The outcome is ignored: a package that failed still answers with what it has.
        if (auto initialised = package->InitializeAsync(host)) {
            try {
                co_await *initialised;
            } catch (const std::exception&) {
                // The package has logged why.
            }
        } else {
            // There is no operation to wait for; giving up a frame keeps the loop from holding the
            // thread through several such packages.
            co_await Platform::Wait::Frame();
        }
    }
    co_await Platform::Wait::RealSeconds(pause);
    // The first step starts here: `Load` passes 0.1 and a first end of 0.3, so the first download
    // covers 0.1 to 0.3 and the second 0.3 to 0.4.
    _progress = start;
    for (auto& step : steps) {
        co_await LoadAssets(step.package, step.tag, step.end);
    }
}

Task<> LoadScene::Load() {
    ShowLoadingBg(false);
    const auto platform = BuildConfigManager::Instance().GetAppPlatform();
    const auto env = BuildConfigManager::Instance().GetBuildConfigs().Environment;
    auto& assets = AssetsManager::Instance();
    auto& common = assets.CommonPackage();
    auto& defaults = assets.DefaultPackage();
    auto& gift = assets.GiftPackage();
    auto& suit = assets.SuitPackage();
    auto& activity = assets.ActivityPackage();
    co_await Prepare({{&common, AssetsPackageInfo::GetCommonCDNUrl(platform, env)},
                      {&defaults, AssetsPackageInfo::GetCDNUrl(platform, env)},
                      {&gift, AssetsPackageInfo::GetGiftCDNUrl(platform, env)},
                      {&suit, AssetsPackageInfo::GetSuitCDNUrl(platform, env)},
                      {&activity, AssetsPackageInfo::GetActivityCDNUrl(platform, env)}},
                     0.5, 0.1F,
                     {{&common, "GUI", 0.3F},
                      {&defaults, "GUI", 0.4F},
                      {&common, "Prefabs", 0.5F},
                      {&common, "AssetsBundles", 0.6F},
                      {&defaults, "AssetsBundles", 0.7F},
                      {&suit, "Suit", 0.8F},
                      {&gift, "Gift", 0.9F},
                      {&activity, "ImageFrame", 0.95F}});

    // This second answer decides; nothing from `OnStart` is carried over. It may differ by now, so
    // a live value can still turn up below although `OnStart` sends that scene to `LoadLive`.
    const auto sceneInfo = AskScene();
    if (!sceneInfo) {
        co_return;
    }
    Platform::Log::Info("场景信息:{}", sceneInfo->scene);
    const bool themed = IsThemedSwitch(*sceneInfo);
    if (!themed && !SceneInfoExtension::IsKnown(*sceneInfo)) {
        GiveUp(fmt::format("unknown scene value \"{}\"", sceneInfo->scene));
        co_return;
    }
    // A themed value is outside the table, so it must not reach `SceneName`.
    const auto sceneName = themed ? std::string("ktv") : SceneInfoExtension::SceneName(*sceneInfo);
    if (themed || SceneInfoExtension::IsKtv(*sceneInfo) || SceneInfoExtension::IsLivebroadcast(*sceneInfo)) {
        GetRoomInfoResult roomInfo;
        try {
            roomInfo = NativeUtils::GetRoomInfo();
        } catch (const std::exception& error) {
            GiveUp(fmt::format("the room query failed: {}", error.what()));
            co_return;
        }
        // Stored only after the query succeeded; a failure leaves the previous room setting in
        // place.
        UpdateRoomConfigSetting(roomInfo);
        // The entry code in `roomInfo.code` must stay out of this line.
        Platform::Log::Info("房间信息:{} {} {}", roomInfo.song_id ? std::to_string(*roomInfo.song_id) : "",
                            roomInfo.is_kg_mode ? "True" : "False", roomInfo.avatar_frame_name.value_or(""));
        // The tag depends on the room, so this download cannot be part of the steps above. Those
        // already ended at 0.95, so the bar rests meanwhile.
        co_await LoadAssets(&defaults, RoomInfoExtension::AssetsTag(roomInfo), 0.95F);
    }
    co_await StartScene(sceneName, 1);
}

// Relies on the answer `OnStart` got: it asks for neither scene nor room again, leaves the stored
// room setting alone and opens a fixed scene. The last three steps start and end at 0.95, so the
// bar rests while they download.
Task<> LoadScene::LoadLive() {
    ShowLoadingBg(false);
    const auto platform = BuildConfigManager::Instance().GetAppPlatform();
    const auto env = BuildConfigManager::Instance().GetBuildConfigs().Environment;
    auto& assets = AssetsManager::Instance();
    auto& common = assets.CommonPackage();
    auto& live = assets.LivePackage();
    auto& gift = assets.GiftPackage();
    auto& defaults = assets.DefaultPackage();
    auto& suit = assets.SuitPackage();
    // The live room also shows the default package's chat list and panels and the suits' 3D
    // gifts, so those follow the gift package.
    co_await Prepare({{&common, AssetsPackageInfo::GetCommonCDNUrl(platform, env)},
                      {&live, AssetsPackageInfo::GetLiveCDNUrl(platform, env)},
                      {&gift, AssetsPackageInfo::GetGiftCDNUrl(platform, env)},
                      {&defaults, AssetsPackageInfo::GetCDNUrl(platform, env)},
                      {&suit, AssetsPackageInfo::GetSuitCDNUrl(platform, env)}},
                     0.3, 0.3F,
                     {{&common, "GUI", 0.4F},
                      {&live, "GUI", 0.5F},
                      {&common, "AssetsBundles", 0.6F},
                      {&live, "AssetsBundles", 0.7F},
                      {&live, "Beauty", 0.8F},
                      {&gift, "Gift", 0.95F},
                      {&defaults, "GUI", 0.95F},
                      {&defaults, "AssetsBundles", 0.95F},
                      {&suit, "Suit", 0.95F}});
    co_await StartScene("Livebroadcast", 1);
}

Task<> LoadScene::LoadGarden() {
    ShowLoadingBg(true);
    const auto platform = BuildConfigManager::Instance().GetAppPlatform();
    const auto env = BuildConfigManager::Instance().GetBuildConfigs().Environment;
    auto& assets = AssetsManager::Instance();
    auto& common = assets.CommonPackage();
    auto& garden = assets.GardenPackage();
    co_await Prepare({{&common, AssetsPackageInfo::GetCommonCDNUrl(platform, env)},
                      {&garden, AssetsPackageInfo::GetGardenCDNUrl(platform, env)}},
                     0.2, 0.1F, {{&common, "GUI", 0.3F}, {&garden, "Prefabs", 0.5F}, {&garden, "UI", 0.7F}});

    const auto sceneInfo = AskScene();
    if (!sceneInfo) {
        co_return;
    }
    // Unlike in `Load`, a running room switch makes no exception here: an unknown value ends the
    // boot.
    if (!SceneInfoExtension::IsKnown(*sceneInfo)) {
        GiveUp(fmt::format("unknown scene value \"{}\"", sceneInfo->scene));
        co_return;
    }
    std::string tag;
    try {
        tag = RoomInfoExtension::AssetsTag(NativeUtils::GetGardenInfo());
    } catch (const std::exception& error) {
        GiveUp(fmt::format("the garden query failed: {}", error.what()));
        co_return;
    }
    const auto sceneName = SceneInfoExtension::SceneName(*sceneInfo);
    Platform::Log::Info("gardeninfo:{} sceneinfo:{}", tag, sceneName);
    // The steps ended at 0.7, so the garden's own tag fills the bar from 0.7 to 0.9.
    co_await LoadAssets(&garden, tag, 0.9F);
    co_await StartScene(sceneName, 1);
}

Task<> LoadScene::LoadAssets(Package* package, std::string tag, float end) {
    const float start = _progress;
    // The downloader has already retried what it can; a room without one package still opens.
    const auto operation = package->DownloadAsync(tag);
    // The loop itself moves the download on, one step per frame. With a start of 0.3, an end of
    // 0.4 and half the download done, it draws 0.35. A download that is already done skips the
    // loop and draws nothing.
    while (!operation->IsDone()) {
        operation->MoveNext();
        SetProgress(start + static_cast<float>(operation->Progress()) * (end - start));
        co_await Platform::Wait::Frame();
    }
    // Set after a failure too, so the next step starts where its range expects.
    _progress = end;
    if (!operation->IsSucceeded()) {
        Platform::Log::Warning("{} Failed", tag);
    }
}

// Takes the name by value, so the coroutine owns it across the frame wait before it is moved to
// the engine.
Task<> LoadScene::StartScene(std::string sceneName, float end) {
    _progress = end;
    co_await Platform::Wait::Frame();
    Platform::Engine::Current().LoadScene(std::move(sceneName));
    co_await Platform::Wait::Frame();
}

}  // namespace Ulvane
