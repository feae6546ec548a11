#include "host/AndroidBridge.h"
#include "host/Bridge.h"
#include "host/FakeBridge.h"
#include "host/MockBridge.h"
#include "host/MockEnvelopes.h"
#include "host/NativeAction.h"
#include "host/NativeUtils.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/SettingsResources.h"

#include "platform/base/HostObjects.h"
#include "platform/base/Log.h"
#include "platform/base/MainScheduler.h"
#include "support/LogGuard.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

// The mock host installed as a host app would be, with the bridge set up over it.
class MockBridgeTest : public ::testing::Test {
protected:
    void Install(EnvironmentSettings settings) {
        MockBridge::Install(std::move(settings));
        Bridge::Instance().Unload();
        Bridge::Instance().Setup();
    }
    void TearDown() override {
        SettingsResources::SetLookup(nullptr);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
        AccountManager::Instance().Unload();
        HostServices::Install(nullptr);
        Bridge::Instance().SetTransport(std::make_shared<FakeBridge>());
        Platform::HostObjects::UnregisterClass(AndroidBridge::NativeBridgeClassName);
        Platform::MainScheduler::Instance().Reset();
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    }
};

TEST_F(MockBridgeTest, AnswersEverySynchronousActionFromSamplesAndSettings) {
    Install({.Environment = AppEnvironment::Dev,
             .AccountSettings = {.Id = 5, .Token = "t", .UserName = "n", .UserImage = "i"}});
    NativeUtils::Close();
    Bridge::Instance().Command<EmptyModel>(NativeAction::BuyVip);
    NativeUtils::ReportException("E", "r", "s", false);
    EXPECT_EQ(NativeUtils::GetVersion(), 1);
    EXPECT_EQ(NativeUtils::GetAccount(),
              (GetAccountResult{.id = 5, .token = "t", .user_name = "n", .user_image = "i"}));
    EXPECT_FALSE(NativeUtils::GetHeadsetStatus());
    EXPECT_FALSE(NativeUtils::IsInstallWX());
    EXPECT_EQ(NativeUtils::GetDpi().dpi, -1.0F);
    EXPECT_EQ(NativeUtils::GetCpuCapability().type, 1);
    EXPECT_EQ(NativeUtils::GetGardenInfo(), (GetGardenInfoResult{.user_id = 0, .owner_user_id = 1692250}));
    const auto dir =
        Bridge::Instance().Command<GetKaraokeRecordUploadDirResult>(NativeAction::GetKaraokeRecordUploadDir);
    EXPECT_EQ(dir.dir, "ulvane/test/tmp/karaoke/record");
    const auto headers = NativeUtils::GetCommonHeaders();
    ASSERT_EQ(headers.size(), 10U);
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"App-Version", "4.3.0"}));
    EXPECT_EQ(headers[9], (std::pair<std::string, std::string>{"OAID", "Mock"}));
    EXPECT_EQ(NativeUtils::GetSceneInfo().scene, "Karaoke");
}

TEST_F(MockBridgeTest, EnvironmentAnswerPicksTheEnvironmentsAddresses) {
    const HostSettings hosts{.ApiHosts = {"http://api.dev/", "http://api.test/", "https://api/"},
                             .KaraokesHosts = {"http://k.dev/", "http://k.test/", "https://k/"},
                             .MainServiceHosts = {"http://m.dev/", "http://m.test/", "https://m/"}};
    struct Case {
        AppEnvironment environment;
        bool withHosts;
        std::string answered;
        std::string api;
        bool logs;  // whether anything, an error included, still reaches standard error
    };
    const Case cases[] = {
        {AppEnvironment::Dev, true, "Dev", "http://api.dev/", true},
        {AppEnvironment::TestServer, true, "TestServer", "http://api.test/", true},
        {AppEnvironment::Release, true, "Release", "https://api/", false},
        {AppEnvironment::Online, false, "Online", std::string(HostSettings::DefaultApiOnlineHost), false},
    };
    Testing::ExpectErrorLog("probe of the console");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answered);
        Install({.Environment = c.environment,
                 .BuildType = BuildType::Debug,
                 .AssetsMode = AssetsMode::Offline,
                 .HostSettings = c.withHosts ? hosts : HostSettings{}});
        const auto env = Bridge::Instance().GetEnv();
        EXPECT_EQ(env.environment, c.answered);
        EXPECT_EQ(env.host.api_host, c.api);
        EXPECT_EQ(env.assets_mode, "Offline");
        EXPECT_EQ(env.build_type, "Debug");
        ::testing::internal::CaptureStderr();
        Platform::Log::Error("probe of the console");
        const auto written = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(written.find("probe of the console") != std::string::npos, c.logs) << written;
    }
}

TEST_F(MockBridgeTest, ReadsTheSettingsResourceAndNeedsIt) {
    EXPECT_THROW(MockBridge(), std::runtime_error);
    SettingsResources::SetLookup([](std::string_view name) -> std::optional<std::string> {
        if (name != EnvironmentSettings::FileName) {
            return std::nullopt;
        }
        return R"({"Environment":"TestServer","AssetsMode":"Offline","AccountSettings":{"Id":42},
                   "HostSettings":{"KaraokesHosts":{"TestHost":"http://127.0.0.1:1/k/"}},
                   "SceneSettings":{"Scene":"Garden"}})";
    });
    MockBridge::Install();
    Bridge::Instance().Unload();
    Bridge::Instance().Setup();
    const auto env = NativeUtils::GetEnv();
    EXPECT_EQ(env.environment, "TestServer");
    EXPECT_EQ(env.assets_mode, "Offline");
    EXPECT_EQ(env.build_type, "Release");
    EXPECT_EQ(env.host.karaoke_host, "http://127.0.0.1:1/k/");
    EXPECT_EQ(NativeUtils::GetAccount().id, 42);
    EXPECT_EQ(NativeUtils::GetSceneInfo().scene, "Garden");
}

TEST_F(MockBridgeTest, SceneAnswerFollowsTheSceneSetting) {
    const std::pair<UlvaneScene, std::string> cases[] = {{UlvaneScene::Face, "Face"},
                                                         {UlvaneScene::Karaoke, "Karaoke"},
                                                         {UlvaneScene::Garden, "Garden"},
                                                         {UlvaneScene::Livebroadcast, "Livebroadcast"},
                                                         {UlvaneScene::Chat, "Karaoke"},
                                                         {UlvaneScene::MakeKaraokeVideo, "Karaoke"},
                                                         {static_cast<UlvaneScene>(9), "Karaoke"}};
    for (const auto& [setting, scene] : cases) {
        Install({.SceneSettings = {.Scene = setting}});
        EXPECT_EQ(NativeUtils::GetSceneInfo().scene, scene) << scene;
    }
}

TEST_F(MockBridgeTest, RoomAnswerComesFromTheStoredSettingWithEveryMemberPresent) {
    Install({.AccountSettings = {.Id = 77}});
    const auto empty = NativeUtils::GetRoomInfo();
    EXPECT_EQ(empty.scene, "");
    EXPECT_EQ(empty.room_type, 0);
    EXPECT_EQ(empty.is_inspector, false);
    EXPECT_EQ(empty.mv_url, "");
    EXPECT_EQ(empty.kg_record_file_path, "record/tempaudio.aac");
    EXPECT_EQ(NativeUtils::GetGardenInfo().user_id, 0);  // nobody signed in
    HostServices::Install(&Bridge::Instance());
    AccountManager::Instance().Setup();
    EXPECT_EQ(NativeUtils::GetGardenInfo().user_id, 77);

    BuildConfigManager::Instance().SetRoomSetting(RoomSetting{.id = 31,
                                                              .scene = "ChatRoom",
                                                              .chat_mode = 2,
                                                              .chat_background_index = 5,
                                                              .first_name = "F",
                                                              .code = 4321,
                                                              .super_admin = true,
                                                              .song_id = 9,
                                                              .is_kg_mode = true,
                                                              .mv_url = "https://v/1.mp4"});
    const auto room = NativeUtils::GetRoomInfo();
    EXPECT_EQ(room.id, 31);
    EXPECT_EQ(room.scene, "ChatRoom");
    EXPECT_EQ(room.chat_mode, 2);
    EXPECT_EQ(room.chat_background_index, 5);
    EXPECT_EQ(room.room_type, 0);
    EXPECT_EQ(room.code, 4321);
    EXPECT_EQ(room.super_admin, true);
    EXPECT_EQ(room.is_inspector, false);
    EXPECT_EQ(room.song_id, 9);
    EXPECT_EQ(room.avatar_frame_name, "");
    EXPECT_EQ(room.user_avatar_frame_name, "");
    EXPECT_EQ(room.mv_url, "https://v/1.mp4");
    EXPECT_EQ(room.cp_info_name, "");
    EXPECT_EQ(room.first_name, "F");
    EXPECT_TRUE(room.is_kg_mode);
    EXPECT_EQ(room.system_message, "");
    EXPECT_EQ(room.kg_record_file_path, "record/tempaudio.aac");
}

TEST_F(MockBridgeTest, ActionsWithoutACommandFailWithCodeOne) {
    Install({});
    try {
        Bridge::Instance().Command<SharePrivateRoomData, EmptyModel>(NativeAction::SharePrivateRoom, {.text = "hi"});
        FAIL();
    } catch (const NativeException& error) {
        EXPECT_EQ(error.Code(), 1);
        EXPECT_NE(error.Message().find("/karaoke/unity/share_wechat"), std::string::npos);
    }
    // Arguments that do not fit the command's record fail the same way.
    MockBridge mock(EnvironmentSettings{});
    const auto answer = mock.Command(R"({"path":"/karaoke/unity/report_exception","arguments":{"name":"E"}})");
    EXPECT_EQ(FromJsonString<MockActionResult>(answer).code, 1);
    EXPECT_THROW(mock.Command("{}"), ModelConvertExecption);
}

TEST_F(MockBridgeTest, AsynchronousActionsFailInTheCallerUnlessACommandAnswers) {
    auto mock = MockBridge::Install(EnvironmentSettings{});
    Bridge::Instance().Unload();
    Bridge::Instance().Setup();
    int calls = 0;
    EXPECT_THROW(NativeUtils::Share({}, [&](Result<ShareResult, NativeException>) { ++calls; }), NativeException);

    mock->Register(
        std::string(NativeAction::GetShareData),
        std::make_shared<MockAsyncCommand<ShareData, ShareResult>>([](ShareData data, Callback<ShareResult> callback) {
            callback(ShareResult{.path = data.background + ".png"});
        }));
    std::optional<Result<ShareResult, NativeException>> answer;
    NativeUtils::Share({.background = "bg"}, [&](Result<ShareResult, NativeException> result) { answer = result; });
    EXPECT_FALSE(answer);  // it comes back through the receiver, on the main thread
    Platform::MainScheduler::Instance().RunPending();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Value().path, "bg.png");
    EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace Ulvane
