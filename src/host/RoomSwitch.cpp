/*
 * Joins another room while an overlay covers the old one, then loads the boot scene with the
 * answer stored as the room setting. The overlay is made first and its reference goes into a
 * coroutine, which removes it at once when the join fails or keeps it over the scene load. The old
 * room's state is not touched before the join has succeeded, so a failure leaves that room
 * running.
 */
#include "host/RoomSwitch.h"

#include "host/Boot.h"
#include "host/JoinRoomRequest.h"
#include "host/JoinRoomResponse.h"
#include "host/RoomSettingConversion.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/NetworkManager.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Future.h"
#include "platform/base/Lifetime.h"
#include "platform/base/Log.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TemplateLibrary.h"

namespace Ulvane {
namespace {

// The answer's JSON text with its entry code masked: the log must never hold it.
std::string LogText(JoinRoomResponse answer) {
    // Read before the reset, so that an answer that came without a code still logs null and only a
    // present one shows the stars.
    const bool hasCode = answer.code.has_value();
    answer.code.reset();
    auto text = ToJsonString(answer);
    if (hasCode) {
        constexpr std::string_view cleared = R"("code":null)";
        if (const auto at = text.find(cleared); at != std::string::npos) {
            text.replace(at, cleared.size(), R"("code":"***")");
        }
    }
    return text;
}

Platform::Ref<Platform::SceneObject> ShowOverlay() {
    try {
        auto& overlay = Platform::Engine::Current().Templates().Instantiate(RoomSwitch::OverlayResourceName);
        overlay.KeepAcrossSceneLoads();
        return overlay.GetRef();
    } catch (const std::exception& error) {
        Platform::Log::Error("The room switch overlay cannot be shown: {}", error.what());
        // The empty reference lets the switch go on without an overlay; RemoveOverlay then finds
        // no object to destroy.
        return {};
    }
}

void RemoveOverlay(const Platform::Ref<Platform::SceneObject>& overlay) {
    if (auto* object = overlay.Get()) {
        object->Destroy();
    }
}

Task<> Run(int roomId, Platform::Ref<Platform::SceneObject> overlay) {
    auto result = co_await NetworkManager::Instance().SendAsync<JoinRoomResponse>(JoinRoomRequest(roomId, 0));
    if (!result.IsSuccess()) {
        Platform::Log::Warning("The switch to room {} failed; staying in this room: {}", roomId,
                               result.Error()->Message());
        RemoveOverlay(overlay);
        co_return;
    }
    const auto& answer = result.Value().Data;
    Platform::Log::Info("跳转场景信息:{}", LogText(answer));
    // These three steps come before LoadScene, so that the flag and the new setting are in place
    // when the boot scene starts.
    ThreadUtils::StopMainThread();
    AccountManager::Instance().SetIsSwitchScene(true);
    BuildConfigManager::Instance().SetRoomSetting(
        RoomSettingConversion::FromJoinAnswer(answer, RoomSettingConversion::JoinRule::Room));
    Platform::Engine::Current().LoadScene(std::string(Boot::SceneName));
    co_await Platform::Delay(RoomSwitch::OverlaySeconds);
    RemoveOverlay(overlay);
}

}  // namespace

void RoomSwitch::Switch(int roomId) {
    // The switch outlives the room that starts it: the room's scene ends during it.
    ApplicationLifetime().Start(Run(roomId, ShowOverlay()));
}

}  // namespace Ulvane
