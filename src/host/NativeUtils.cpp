#include "host/NativeUtils.h"

#include "host/Bridge.h"
#include "host/NativeAction.h"
#include "host/SameNamedMembers.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/ModelConvertExecption.h"
#include "platform/base/Log.h"

namespace Ulvane {
namespace {

Bridge& Host() {
    return Bridge::Instance();
}

// The room a switch stored, while a switch is under way; none otherwise, and none when the
// switch stored nothing, so that the host answers rather than an empty room.
const RoomSetting* SwitchRoom() {
    if (!AccountManager::Instance().IsSwitchScene()) {
        return nullptr;
    }
    const auto& stored = BuildConfigManager::Instance().GetRoomSetting();
    if (!stored) {
        Platform::Log::Warning("a room switch is under way without a stored room; asking the host");
        return nullptr;
    }
    return &*stored;
}

template <typename R>
Callback<R> Dropped() {
    return [](Result<R, NativeException>) {};
}

}  // namespace

void NativeUtils::Close() {
    Host().Command<EmptyModel>(NativeAction::Close);
}

int NativeUtils::GetVersion() {
    return Host().Command<GetVersionResult>(NativeAction::GetVersion).version;
}

GetAccountResult NativeUtils::GetAccount() {
    const auto answer =
        Host().Command(ToJsonString(ActionParam<EmptyModel>{.path = std::string(NativeAction::GetAccount)}));
    // A parse error quotes the text it stopped at, which may be part of the token, so the
    // answer is checked for well-formed JSON first and only the member-naming errors pass on.
    try {
        (void)Json::Parse(answer);
    } catch (const ModelConvertExecption&) {
        throw ModelConvertExecption("The host's account answer is not valid JSON.");
    }
    return Bridge::ProcessResultString<GetAccountResult>(answer);
}

std::vector<std::pair<std::string, std::string>> NativeUtils::GetCommonHeaders() {
    std::vector<std::pair<std::string, std::string>> headers;
    for (const auto& item : Host().Command<CommonHeaders>(NativeAction::GetCommonHeaders).headers) {
        headers.emplace_back(item.name, item.value);
    }
    return headers;
}

GetEnviormentResult NativeUtils::GetEnv() {
    return Host().Command<GetEnviormentResult>(NativeAction::GetEnvironment);
}

GetSceneInfoResult NativeUtils::GetSceneInfo() {
    // During a switch the host still describes the room the module was started with.
    if (const auto* room = SwitchRoom()) {
        return GetSceneInfoResult{.scene = room->scene};
    }
    return Host().Command<GetSceneInfoResult>(NativeAction::GetSceneInfo);
}

GetRoomInfoResult NativeUtils::GetRoomInfo() {
    if (const auto* room = SwitchRoom()) {
        return GetRoomInfo(*room);
    }
    return Host().Command<GetRoomInfoResult>(NativeAction::GetRoomInfo);
}

GetRoomInfoResult NativeUtils::GetRoomInfo(const RoomSetting& roomInfo) {
    // The description's texts are required, so an absent partner text reads as "".
    auto room = WithSameNamedMembers<GetRoomInfoResult>(roomInfo);
    room.avatar_frame_name = roomInfo.avatar_frame_name.value_or("");
    return room;
}

GetGardenInfoResult NativeUtils::GetGardenInfo() {
    return Host().Command<GetGardenInfoResult>(NativeAction::GetGardenInfo);
}

void NativeUtils::Share(const ShareData& shareData, Callback<ShareResult> callback) {
    Host().AsyncCommand<ShareData, ShareResult>(NativeAction::GetShareData, shareData, std::move(callback));
}

void NativeUtils::ShareImagePath(std::string path) {
    Host().AsyncCommand<ShareResult, EmptyModel>(NativeAction::ShareImagePath, ShareResult{.path = std::move(path)},
                                                 Dropped<EmptyModel>());
}

bool NativeUtils::GetHeadsetStatus() {
    return Host().Command<GetHeadsetStatusData>(NativeAction::GetHeadsetStatus).status;
}

bool NativeUtils::IsInstallWX() {
    return Host().Command<IsInstallWXResult>(NativeAction::IsInstallWX).install;
}

void NativeUtils::IosWXPay(std::string path, std::string user_name) {
    Host().AsyncCommand<IWXPayData, EmptyModel>(NativeAction::IOSWXPay,
                                                IWXPayData{.path = std::move(path), .user_name = std::move(user_name)},
                                                Dropped<EmptyModel>());
}

void NativeUtils::WXMiniProgramPay(std::string path, std::string user_name) {
    Host().AsyncCommand<IWXPayData, EmptyModel>(NativeAction::WXMiniProgramPay,
                                                IWXPayData{.path = std::move(path), .user_name = std::move(user_name)},
                                                Dropped<EmptyModel>());
}

void NativeUtils::AndroidWXPay(const PaymentParam& param) {
    Host().AsyncCommand<PaymentParam, EmptyModel>(NativeAction::AndroidWXPay, param, Dropped<EmptyModel>());
}

void NativeUtils::AndroidAlipay(std::string param) {
    Host().Command<AAlipayData, EmptyModel>(NativeAction::AndroidAlipay, AAlipayData{.param = std::move(param)});
}

GetDpiResult NativeUtils::GetDpi() {
    return Host().Command<GetDpiResult>(NativeAction::GetDpi);
}

GetCpuCapabilityResult NativeUtils::GetCpuCapability() {
    return Host().Command<GetCpuCapabilityResult>(NativeAction::GetCpuCapability);
}

void NativeUtils::EventPoint(std::string name, std::map<std::string, std::string> attributes) {
    Host().AsyncCommand<EventPointData, EmptyModel>(
        NativeAction::EventPoint, EventPointData{.name = std::move(name), .attributes = std::move(attributes)},
        Dropped<EmptyModel>());
}

void NativeUtils::ReportException(std::string name, std::string reason, std::string stackTrace, bool terminate) {
    Host().Command<ReportExecptionData, EmptyModel>(NativeAction::ReportException,
                                                    ReportExecptionData{.name = std::move(name),
                                                                        .reason = std::move(reason),
                                                                        .stackTrace = std::move(stackTrace),
                                                                        .terminate = terminate});
}

void NativeUtils::OpenLuckBagRule(int id) {
    Host().Command<OpenLuckBagRuleData, EmptyModel>(NativeAction::OpenLuckyBagRule, OpenLuckBagRuleData{.id = id});
}

}  // namespace Ulvane
