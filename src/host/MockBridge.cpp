/*
 * Plays the host inside the process. The constructor fills a table of commands by path and sets
 * the console log level; `Install` registers the bridge as the static host object under the names
 * `AndroidBridge` defines. `Command` parses a request text, runs the command found for its path
 * and returns a JSON envelope with code, data and message. `AsyncCommand` looks in a separate
 * table, which starts empty, and sends its answer later through the message receiver under the
 * request's id.
 */
#include "host/MockBridge.h"

#include "host/AndroidBridge.h"
#include "host/GetRoomInfoResult.h"
#include "host/MockEnvelopes.h"
#include "host/NativeAction.h"
#include "host/NativeEnvelopes.h"
#include "host/NativeMessageReceiver.h"
#include "host/NativeRecords.h"
#include "host/NativeUtils.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"

#include "platform/base/HostObjects.h"
#include "platform/base/Log.h"

#include <fmt/format.h>

namespace Ulvane {
namespace {

// A lambda does not let the compiler deduce `R` and `P` through `std::function`, so each call
// names both types.
template <Record P, Record R>
std::shared_ptr<IMockCommand> Make(std::function<R(P)> action) {
    return std::make_shared<MockCommand<P, R>>(std::move(action));
}

// Four scenes answer with their own name; any other value of the setting is answered as "Karaoke".
std::string SceneAnswer(UlvaneScene scene) {
    switch (scene) {
        case UlvaneScene::Face:
        case UlvaneScene::Karaoke:
        case UlvaneScene::Garden:
        case UlvaneScene::Livebroadcast:
            return NameOf(scene);
        default:
            return "Karaoke";
    }
}

// The stored room as the host would describe it, every member present: what the setting
// lacks is 0, false or "".
GetRoomInfoResult RoomAnswer(const std::optional<RoomSetting>& setting) {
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
    if (setting) {
        // Replaces the whole record, including the values set above, so these three texts must be
        // filled again: an absent `mv_url` becomes "", a present one stays.
        room = NativeUtils::GetRoomInfo(*setting);
        for (auto* text : {&room.user_avatar_frame_name, &room.mv_url, &room.bottom_background_url}) {
            *text = text->value_or("");
        }
    }
    // Set last, because the assignment above would overwrite it; it applies with and without a
    // stored room.
    room.kg_record_file_path = "record/tempaudio.aac";
    return room;
}

// Throws when the resource is missing. Both callers run it before a bridge is built, so nothing is
// registered in that case.
EnvironmentSettings LoadSettings() {
    auto settings = EnvironmentSettings::Load();
    if (!settings) {
        throw std::runtime_error(
            fmt::format("the mock host needs the settings resource {}", EnvironmentSettings::FileName));
    }
    return std::move(*settings);
}

}  // namespace

MockBridge::MockBridge() : MockBridge(LoadSettings()) {}

MockBridge::MockBridge(EnvironmentSettings settings) : _environmentSettings(std::move(settings)) {
    const auto empty = [](EmptyModel) { return EmptyModel{}; };
    Register(std::string(NativeAction::Close), Make<EmptyModel, EmptyModel>(empty));
    Register(std::string(NativeAction::GetVersion),
             Make<EmptyModel, GetVersionResult>([](EmptyModel) { return GetVersionResult{.version = 1}; }));
    const auto& test = _environmentSettings.AccountSettings;
    // Copied into its command, so the account answer is fixed at construction. The environment and
    // scene commands capture `this` instead and read the settings at each call; they need the
    // bridge to stay at one address, so it must not be copied or moved.
    const GetAccountResult account{
        .id = test.Id, .token = test.Token, .user_name = test.UserName, .user_image = test.UserImage};
    Register(std::string(NativeAction::GetAccount),
             Make<EmptyModel, GetAccountResult>([account](EmptyModel) { return account; }));
    Register(std::string(NativeAction::GetEnvironment),
             Make<EmptyModel, GetEnviormentResult>([this](EmptyModel) { return Environment(); }));
    // Builds the list anew for each call: the version first, then nine headers that all carry
    // "Mock", ten in total.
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
                 return GetSceneInfoResult{.scene = SceneAnswer(_environmentSettings.SceneSettings.Scene)};
             }));
    // Reads the stored setting at each call, so the answer follows a room change. With this bridge
    // as the host, the boot scene gets its own stored room back and stores it again.
    Register(std::string(NativeAction::GetRoomInfo), Make<EmptyModel, GetRoomInfoResult>([](EmptyModel) {
                 return RoomAnswer(BuildConfigManager::Instance().GetRoomSetting());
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
    Register(std::string(NativeAction::GetGardenInfo), Make<EmptyModel, GetGardenInfoResult>([](EmptyModel) {
                 // With nobody signed in the user id is 0, while the owner is a fixed id, so the
                 // garden then belongs to someone else.
                 const auto signedIn = AccountManager::Instance().GetAccount();
                 return GetGardenInfoResult{.user_id = signedIn ? signedIn->Id : 0, .owner_user_id = 1692250};
             }));
    Register(std::string(NativeAction::BuyVip), Make<EmptyModel, EmptyModel>(empty));
    Register(std::string(NativeAction::GetKaraokeRecordUploadDir),
             Make<EmptyModel, GetKaraokeRecordUploadDirResult>(
                 [](EmptyModel) { return GetKaraokeRecordUploadDirResult{.dir = "ulvane/test/tmp/karaoke/record"}; }));

    const auto environment = _environmentSettings.Environment;
    // Written before the level changes below, so it goes out under the level in force until then.
    // It says "True" for `Dev` alone; `TestServer` gives "False" although its console stays on.
    Platform::Log::Info("当前版本：{}", environment == AppEnvironment::Dev ? "True" : "False");
    // A build for users writes no log at all.
    if (environment == AppEnvironment::Dev || environment == AppEnvironment::TestServer) {
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    } else {
        Platform::Log::SetConsoleOff();
    }
}

std::shared_ptr<MockBridge> MockBridge::Install() {
    return Install(LoadSettings());
}

std::shared_ptr<MockBridge> MockBridge::Install(EnvironmentSettings settings) {
    // Both methods hold this pointer, so the bridge lives as long as they stay registered, even if
    // the caller drops the returned one.
    auto mock = std::make_shared<MockBridge>(std::move(settings));
    Platform::HostObjects::Methods methods;
    methods.emplace("command",
                    [mock](const std::vector<std::string>& arguments) { return mock->Command(arguments.at(0)); });
    methods.emplace("asyncCommand", [mock](const std::vector<std::string>& arguments) {
        // No callback is passed, since the answer travels through the receiver; the empty text
        // returned is no answer. `at` throws when an argument is missing.
        mock->AsyncCommand(arguments.at(0), arguments.at(1), nullptr);
        return std::string();
    });
    Platform::HostObjects::RegisterStatic(std::string(AndroidBridge::NativeBridgeClassName),
                                          std::string(AndroidBridge::NativeBridgeInstanceName), std::move(methods));
    return mock;
}

// A second registration under the same path replaces the first, so a caller can override the
// constructor's commands afterwards.
void MockBridge::Register(std::string path, std::shared_ptr<IMockCommand> command) {
    _commandMap[std::move(path)] = std::move(command);
}

// The pointer type picks the table. One path may stand in both, and `Command` does not find what
// is registered here.
void MockBridge::Register(std::string path, std::shared_ptr<IMockAsyncCommand> command) {
    _asyncCommandMap[std::move(path)] = std::move(command);
}

GetEnviormentResult MockBridge::Environment() const {
    const auto& settings = _environmentSettings;
    return GetEnviormentResult{.environment = NameOf(settings.Environment),
                               .host = settings.HostSettings.HostsOf(settings.Environment),
                               .assets_mode = NameOf(settings.AssetsMode),
                               .build_type = NameOf(settings.BuildType)};
}

std::string MockBridge::Command(std::string param) {
    // Parsed outside the `try`: a malformed request throws to the caller, while later failures
    // become an answer.
    const auto request = FromJsonString<MockActionParam>(param);
    MockActionResult answer;
    try {
        const auto found = _commandMap.find(request.path);
        if (found == _commandMap.end()) {
            // Caught just below, so an unknown path is answered like a failing command: code 1, no
            // data and a message. Missing arguments are no failure; the command then gets an empty
            // object.
            throw NativeException(1, fmt::format("The mock host has no command for {}.", request.path));
        }
        answer = {
            .code = 0, .data = found->second->DoAction(request.arguments.value_or(Json::Object())), .message = ""};
    } catch (...) {
        answer = {.code = 1, .data = std::nullopt, .message = MessageOf(std::current_exception())};
    }
    return ToJsonString(answer);
}

// Ignores the callback it is given. An unknown path throws to the caller, unlike in `Command`, and
// no answer is sent for it.
void MockBridge::AsyncCommand(std::string param, std::string id, Callback<>) {
    const auto request = FromJsonString<MockActionParam>(param);
    const auto found = _asyncCommandMap.find(request.path);
    if (found == _asyncCommandMap.end()) {
        throw NativeException(NativeException::UnkownErrorCode,
                              fmt::format("The mock host has no asynchronous command for {}.", request.path));
    }
    // The id moves into the lambda because the action may answer after this method has returned.
    // An exception thrown by `DoAction` itself is not caught here and reaches the caller.
    found->second->DoAction(
        request.arguments.value_or(Json::Object()), [id = std::move(id)](Result<Json, NativeException> result) {
            MockActionResult answer{.code = 0, .data = std::nullopt, .message = ""};
            if (result.IsSuccess()) {
                answer.data = result.Value();
            } else {
                // The error's message is passed on, but its own code is not: the envelope says 1
                // for every error.
                answer = {.code = 1, .data = std::nullopt, .message = result.Error()->Message()};
            }
            // Wraps twice: the answer becomes JSON text, and that text becomes the `result` string
            // beside the id, so the receiving side has to parse two layers.
            const NativeCallbackData callback{.id = id, .result = ToJsonString(answer)};
            Platform::HostObjects::SendToReceiver(NativeMessageReceiver::ObjectName,
                                                  NativeMessageReceiver::CallbackMethod, ToJsonString(callback));
        });
}

}  // namespace Ulvane
