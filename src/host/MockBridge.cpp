#include "host/MockBridge.h"

#include "host/AndroidBridge.h"
#include "host/GetRoomInfoResult.h"
#include "host/MockEnvelopes.h"
#include "host/NativeAction.h"
#include "host/NativeEnvelopes.h"
#include "host/NativeMessageReceiver.h"
#include "host/NativeRecords.h"

#include "platform/base/HostObjects.h"
#include "platform/base/Log.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

template <Record P, Record R>
std::shared_ptr<IMockCommand> Make(std::function<R(P)> action) {
    return std::make_shared<MockCommand<P, R>>(std::move(action));
}

std::string SceneAnswer(const std::string& scene) {
    if (scene == "Face" || scene == "Karaoke" || scene == "Garden" || scene == "Livebroadcast") {
        return scene;
    }
    return "Karaoke";
}

// Every member of the room answer takes the stored setting's member of the same name; what
// the setting lacks is 0, false or "", so that every member is present.
GetRoomInfoResult RoomAnswer(const std::optional<Json>& setting) {
    GetRoomInfoResult room{.room_type = 0,
                           .code = 0,
                           .is_inspector = false,
                           .super_admin = false,
                           .song_id = 0,
                           .avatar_frame_name = "",
                           .user_avatar_frame_name = "",
                           .mv_url = "",
                           .bottom_background_url = "",
                           .family_vice_leader_id = 0};
    if (setting && setting->IsObject()) {
        const auto root = setting->Root();
        boost::mp11::mp_for_each<Detail::Members<GetRoomInfoResult>>([&](auto member) {
            const auto value = root.Member(member.name);
            if (!value.IsNullOrMissing()) {
                Detail::ReadValue(value, room.*member.pointer, member.name);
            }
        });
    }
    room.system_message = "";
    room.kg_record_file_path = "record/tempaudio.aac";
    return room;
}

}  // namespace

MockBridge::MockBridge(MockHostSettings settings) : _environmentSettings(std::move(settings)) {
    const auto empty = [](EmptyModel) { return EmptyModel{}; };
    Register(std::string(NativeAction::Close), Make<EmptyModel, EmptyModel>(empty));
    Register(std::string(NativeAction::GetVersion),
             Make<EmptyModel, GetVersionResult>([](EmptyModel) { return GetVersionResult{.version = 1}; }));
    Register(
        std::string(NativeAction::GetAccount),
        Make<EmptyModel, GetAccountResult>([account = _environmentSettings.account](EmptyModel) { return account; }));
    Register(std::string(NativeAction::GetEnvironment),
             Make<EmptyModel, GetEnviormentResult>([this](EmptyModel) { return Environment(); }));
    Register(std::string(NativeAction::GetCommonHeaders), Make<EmptyModel, CommonHeaders>([](EmptyModel) {
                 CommonHeaders headers;
                 headers.headers.push_back({.name = "App-Version", .value = "4.3.0"});
                 for (const char* name : {"App-Channel", "Device-Model", "Device-Hardware", "Device-Id", "OS",
                                          "OS-Version", "IMEI", "MEID", "OAID"}) {
                     headers.headers.push_back({.name = name, .value = "Mock"});
                 }
                 return headers;
             }));
    Register(std::string(NativeAction::GetSceneInfo), Make<EmptyModel, GetSceneInfoResult>([this](EmptyModel) {
                 return GetSceneInfoResult{.scene = SceneAnswer(_environmentSettings.scene)};
             }));
    Register(std::string(NativeAction::GetRoomInfo), Make<EmptyModel, GetRoomInfoResult>([this](EmptyModel) {
                 const auto& source = _environmentSettings.roomSetting;
                 return RoomAnswer(source ? source() : std::nullopt);
             }));
    Register(std::string(NativeAction::GetHeadsetStatus),
             Make<EmptyModel, GetHeadsetStatusData>([](EmptyModel) { return GetHeadsetStatusData{.status = false}; }));
    Register(std::string(NativeAction::IsInstallWX),
             Make<EmptyModel, IsInstallWXResult>([](EmptyModel) { return IsInstallWXResult{.install = false}; }));
    Register(std::string(NativeAction::GetDpi),
             Make<EmptyModel, GetDpiResult>([](EmptyModel) { return GetDpiResult{.dpi = -1}; }));
    Register(std::string(NativeAction::ReportException),
             Make<ReportExecptionData, EmptyModel>([](ReportExecptionData) { return EmptyModel{}; }));
    Register(std::string(NativeAction::GetCpuCapability),
             Make<EmptyModel, GetCpuCapabilityResult>([](EmptyModel) { return GetCpuCapabilityResult{.type = 1}; }));
    Register(std::string(NativeAction::GetGardenInfo), Make<EmptyModel, GetGardenInfoResult>([this](EmptyModel) {
                 const auto& source = _environmentSettings.accountId;
                 const auto id = source ? source() : std::nullopt;
                 return GetGardenInfoResult{.user_id = id.value_or(0), .owner_user_id = 1692250};
             }));
    Register(std::string(NativeAction::BuyVip), Make<EmptyModel, EmptyModel>(empty));
    Register(std::string(NativeAction::GetKaraokeRecordUploadDir),
             Make<EmptyModel, GetKaraokeRecordUploadDirResult>(
                 [](EmptyModel) { return GetKaraokeRecordUploadDirResult{.dir = "ulvane/test/tmp/karaoke/record"}; }));

    const auto& environment = _environmentSettings.environment;
    Platform::Log::Info("当前版本：{}", environment == "Dev" ? "True" : "False");
    const bool verbose = environment == "Dev" || environment == "TestServer";
    Platform::Log::SetConsoleLevel(verbose ? Platform::LogLevel::Info : Platform::LogLevel::Error);
}

std::shared_ptr<MockBridge> MockBridge::Install(MockHostSettings settings) {
    auto mock = std::make_shared<MockBridge>(std::move(settings));
    Platform::HostObjects::Methods methods;
    methods.emplace("command",
                    [mock](const std::vector<std::string>& arguments) { return mock->Command(arguments.at(0)); });
    methods.emplace("asyncCommand", [mock](const std::vector<std::string>& arguments) {
        mock->AsyncCommand(arguments.at(0), arguments.at(1), nullptr);
        return std::string();
    });
    Platform::HostObjects::RegisterStatic(std::string(AndroidBridge::NativeBridgeClassName),
                                          std::string(AndroidBridge::NativeBridgeInstanceName), std::move(methods));
    return mock;
}

void MockBridge::Register(std::string path, std::shared_ptr<IMockCommand> command) {
    _commandMap[std::move(path)] = std::move(command);
}

void MockBridge::Register(std::string path, std::shared_ptr<IMockAsyncCommand> command) {
    _asyncCommandMap[std::move(path)] = std::move(command);
}

GetEnviormentResult MockBridge::Environment() const {
    const auto& settings = _environmentSettings;
    const auto& environment = settings.environment;
    const bool known =
        environment == "Dev" || environment == "TestServer" || environment == "Online" || environment == "Release";
    UlvaneHost host = settings.defaultOnlineHost;
    if (known && settings.hosts) {
        const auto pick = [&](const MockHostSettings::Hosts& hosts) {
            return environment == "Dev"          ? hosts.DevHost
                   : environment == "TestServer" ? hosts.TestHost
                                                 : hosts.OnlineHost;
        };
        host = UlvaneHost{.api_host = pick(settings.hosts->ApiHosts),
                          .karaoke_host = pick(settings.hosts->KaraokesHosts),
                          .main_host = pick(settings.hosts->MainServiceHosts)};
    }
    return GetEnviormentResult{.environment = known ? environment : "Release",
                               .host = host,
                               .assets_mode = settings.assetsMode,
                               .build_type = settings.buildType};
}

std::string MockBridge::Command(std::string param) {
    const auto request = FromJsonString<MockActionParam>(param);
    MockActionResult answer;
    try {
        const auto found = _commandMap.find(request.path);
        if (found == _commandMap.end()) {
            throw NativeException(1, fmt::format("The mock host has no command for {}.", request.path));
        }
        answer = {
            .code = 0, .data = found->second->DoAction(request.arguments.value_or(Json::Object())), .message = ""};
    } catch (...) {
        answer = {.code = 1, .data = std::nullopt, .message = MessageOf(std::current_exception())};
    }
    return ToJsonString(answer);
}

void MockBridge::AsyncCommand(std::string param, std::string id, Callback<>) {
    const auto request = FromJsonString<MockActionParam>(param);
    const auto found = _asyncCommandMap.find(request.path);
    if (found == _asyncCommandMap.end()) {
        throw NativeException(NativeException::UnkownErrorCode,
                              fmt::format("The mock host has no asynchronous command for {}.", request.path));
    }
    found->second->DoAction(
        request.arguments.value_or(Json::Object()), [id = std::move(id)](Result<Json, NativeException> result) {
            MockActionResult answer{.code = 0, .data = std::nullopt, .message = ""};
            if (result.IsSuccess()) {
                answer.data = result.Value();
            } else {
                answer = {.code = 1, .data = std::nullopt, .message = result.Error()->Message()};
            }
            const NativeCallbackData callback{.id = id, .result = ToJsonString(answer)};
            Platform::HostObjects::SendToReceiver(NativeMessageReceiver::ObjectName,
                                                  NativeMessageReceiver::CallbackMethod, ToJsonString(callback));
        });
}

}  // namespace Ulvane
