#include "ModuleStart.h"
#include "app/UlvaneApplication.h"

#include "ui/Window.h"

#include "host/LoadScene.h"
#include "host/MockBridge.h"
#include "host/RoomSwitch.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/EnvironmentSettings.h"
#include "foundation/SceneUtils.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/toolkit/Element.h"
#include "sandbox/SandboxServer.h"
#include "support/LogGuard.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <mutex>

namespace Ulvane {
namespace {

// The module started as the desktop host starts it, against a sandbox that serves the packed
// content: an engine with the module's resources on a manual clock, the mock host (whose scene
// and room answers a test may replace), then the load-time hooks and the scene "Boot".
class BootTest : public ::testing::Test {
protected:
    void SetUp() override {
        sandbox = std::make_unique<Sandbox::SandboxServer>(Sandbox::SandboxOptions{
            .data = folder.Path() / "sandbox", .content = Testing::ContentFolder() / "unity" / "assets"});
        sandbox->Start();
        Platform::Clock::Install(&clock);
        AssetsPackageInfo::SetCDNUrl(sandbox->Origin() + "/");
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 1080, .pixelHeight = 2340, .dpi = 480});
        // Process-wide state that an earlier switch leaves behind.
        AccountManager::Instance().SetIsSwitchScene(false);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
    }
    void TearDown() override {
        Stop();
        AssetsPackageInfo::SetCDNUrl(std::string(AssetsPackageInfo::DefaultCDNUrl));
        Window::ResetProcessState();
        Window::SetScreen({});
        AccountManager::Instance().SetIsSwitchScene(false);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
        Platform::Clock::Install(nullptr);
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    }

    // Signs in as sample account `number` and starts the module with its data in this test's
    // folder, so that a second start finds what the first downloaded.
    void Start(int number = 2) {
        ASSERT_NO_FATAL_FAILURE(module.CreateEngine((folder.Path() / "module").string()));

        httplib::Client client("127.0.0.1", sandbox->Port());
        const auto login = client.Post("/sandbox/login", nlohmann::json{{"user", number}}.dump(), "application/json");
        ASSERT_TRUE(login);
        const auto account = nlohmann::json::parse(login->body)["data"];
        const auto origin = sandbox->Origin();
        const Hosts api{.DevHost = origin + "/api/"};
        const Hosts karaoke{.DevHost = origin + "/karaoke/"};
        const Hosts main{.DevHost = origin + "/main/"};
        auto mock = MockBridge::Install(
            {.Environment = AppEnvironment::Dev,
             .AssetsMode = AssetsMode::Host,
             .AccountSettings = {.Id = account["id"], .Token = account["token"], .UserName = account["user_name"]},
             .HostSettings = {.ApiHosts = api, .KaraokesHosts = karaoke, .MainServiceHosts = main}});
        module.InstallHost([this, mock](const std::string& path, const std::string& request) {
            std::lock_guard lock(mutex);
            if (path == "/karaoke/unity/get_scene_info") {
                return sceneAnswer;
            }
            if (path == "/karaoke/unity/get_room_info") {
                return roomAnswer;
            }
            return mock->Command(request);
        });
        // These tests end where the room's scene begins; the room itself needs a broker.
        module.RunHooks([] { SceneUtils::RegisterScene("ktv", [](Platform::SceneObject&) {}); });
        engine = module.engine.get();
    }
    void Stop() {
        module.Stop();
        engine = nullptr;
    }

    // One frame, a tenth of a second later.
    void Step(double seconds = 0.1) {
        clock.Advance(seconds);
        engine->Frame();
    }
    // Frames until `done` holds, while the downloads go on for real.
    bool StepUntil(const std::function<bool()>& done, double wallSeconds = 30) {
        return Testing::PollUntil(
            [&] {
                Step();
                return done();
            },
            wallSeconds);
    }
    bool Opened(std::string_view scene) {
        return StepUntil([&] { return engine->ActiveScene().Name() == scene; });
    }

    // The boot screen's element of that name; null when the screen is not up.
    Platform::Element* BootElement(std::string_view name) const {
        auto* window = Window::Current();
        return window != nullptr && window->RootElement() != nullptr ? window->RootElement()->FindByName(name)
                                                                     : nullptr;
    }
    std::string BootText() const {
        const auto* text = BootElement("text");
        return text != nullptr ? text->Text() : "";
    }

    // Files fetched from the content server since the last call.
    int FilesFetched() {
        httplib::Client client("127.0.0.1", sandbox->Port());
        const auto answer = client.Get("/sandbox/requests?since=" + std::to_string(seen));
        EXPECT_TRUE(answer);
        int files = 0;
        const auto log = nlohmann::json::parse(answer->body);
        for (const auto& request : log["data"]["list"]) {
            seen = std::max(seen, request["seq"].get<std::int64_t>());
            const auto path = request["path"].get<std::string>();
            files += path.starts_with("/unity/assets/") && path.find("/files/") != std::string::npos ? 1 : 0;
        }
        return files;
    }
    void Fault(const nlohmann::json& fault) {
        httplib::Client client("127.0.0.1", sandbox->Port());
        ASSERT_TRUE(client.Post("/sandbox/fault", fault.dump(), "application/json"));
    }
    std::vector<std::string> Actions() { return module.Actions(); }
    void Answer(std::string scene, std::string room = "") {
        std::lock_guard lock(mutex);
        sceneAnswer = std::move(scene);
        roomAnswer = std::move(room);
    }
    static std::string SceneIs(const std::string& scene) { return R"({"code":0,"data":{"scene":")" + scene + R"("}})"; }

    Testing::ScratchFolder folder;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;
    Platform::ManualClock clock{1000};
    Testing::ModuleStart module;
    Platform::Engine* engine = nullptr;  // the module's, while started
    std::mutex mutex;                    // over the two answers
    std::string sceneAnswer = SceneIs("Karaoke");
    std::string roomAnswer;
    std::int64_t seen = 0;
};

// The sandbox's karaoke room 101 as the host describes it.
std::string RoomAnswer(const std::string& scene = "Default") {
    return R"({"code":0,"data":{"id":101,"scene":")" + scene +
           R"(","channel":"ulvane_room_101","name":"周末K歌房","notice":"n","owner_id":10001,)"
           R"("owner_icon":"","owner_name":"林小满","is_admin":true,"next_song_type":0,"mute":false,"created_id":10001,)"
           R"("system_message":"","game_mode":0,"chat_background_index":0,"chat_mode":0,)"
           R"("owner_receive_diamond_amount":0,"first_id":0,"first_icon":"","first_name":"","game_type":0,)"
           R"("owner_online":true,"proxy_owner_id":0,"proxy_owner_name":"","proxy_owner_icon":"","is_owner":false,)"
           R"("family_id":0,"is_family_member":false,"cp_info_id":0,"cp_info_name":"","cp_info_icon":"",)"
           R"("cp_info_sex":"","is_cp":false,"cp_grade":0,"is_kg_mode":false,"kg_record_file_path":""}})";
}

TEST_F(BootTest, FirstStartDownloadsBehindTheBarAndASecondStartDownloadsNothing) {
    Answer(SceneIs("Karaoke"), RoomAnswer());
    // The first common picture stalls, so the bar is caught half way through a step.
    Fault({{"path", "/unity/assets/common/v5/Android/Dev/files/"}, {"nth", 1}, {"action", "stall"}, {"seconds", 3}});
    Start();
    Step();
    ASSERT_NE(BootElement("text"), nullptr);
    EXPECT_EQ(BootText(), "稍等～ 美好歌声正在路上...");
    EXPECT_EQ(engine->TargetFrameRate(), 30);
    EXPECT_EQ(engine->VSyncCount(), 0);
    EXPECT_EQ(Window::Screen().pixelWidth, 720);
    EXPECT_EQ(Window::Screen().pixelHeight, 1560);
    EXPECT_EQ(Window::Scale(), 1.5F);
    EXPECT_EQ(BootElement("ktvbg")->ComputedStyle().display, Platform::Display::Flex);
    EXPECT_EQ(BootElement("bg")->InlineStyle().display, Platform::Display::None);

    // Percentages show once 2 s have passed: the common "GUI" step runs from 0.1 to 0.3.
    ASSERT_TRUE(StepUntil([&] { return BootText().starts_with("下载中"); }));
    const auto text = BootText();
    const std::string prefix = "下载中 ";
    ASSERT_TRUE(text.ends_with("%")) << text;
    const auto figure = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    ASSERT_EQ(figure.find('.'), figure.size() - 2) << text;  // one decimal
    const double shown = std::stod(figure);
    EXPECT_GE(shown, 10.0);
    EXPECT_LE(shown, 30.0);
    const auto width = BootElement("loadbar")->InlineStyle().width;
    ASSERT_TRUE(width);
    EXPECT_EQ(width->unit, Platform::Length::Unit::Percent);
    EXPECT_NEAR(width->value, shown, 0.05);

    ASSERT_TRUE(Opened("ktv"));
    EXPECT_GT(FilesFetched(), 0);
    ASSERT_TRUE(BuildConfigManager::Instance().GetRoomSetting());
    EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting()->id, 101);
    EXPECT_EQ(BootElement("text"), nullptr);  // the boot screen went with its scene

    Stop();
    Start();
    ASSERT_TRUE(Opened("ktv"));
    EXPECT_EQ(FilesFetched(), 0);
}

TEST_F(BootTest, EachSceneValueOpensItsSceneAndOnlyKaraokeValuesStoreTheRoom) {
    // The live room's main screen logs in to messaging at once, and no broker is set up here.
    Testing::ExpectErrorLog("the messaging login failed");
    Answer(SceneIs("Karaoke"), RoomAnswer());
    Start();
    ASSERT_TRUE(Opened("ktv"));
    const struct {
        const char* scene;
        const char* opens;
        bool storesRoom;
    } cases[] = {
        {"Face", "FaceChoose", false},
        {"Karaoke", "ktv", true},
        {"ChatRoom", "ktv", true},
        {"Default", "ktv", true},
        {"Garden", "Garden", false},
        {"Live", "Livebroadcast", false},
        {"Livebroadcast", "Livebroadcast", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        BuildConfigManager::Instance().SetRoomSetting(std::nullopt);
        Answer(SceneIs(c.scene), RoomAnswer("ChatRoom"));
        engine->LoadScene("Boot");
        Step();
        ASSERT_TRUE(Opened(c.opens));
        EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting().has_value(), c.storesRoom);
    }
}

TEST_F(BootTest, AnUnknownSceneOrAFailingQueryClosesTheModuleInsteadOfWaiting) {
    const struct {
        std::string answer;
        const char* logged;
    } cases[] = {
        {SceneIs("karaoke"), "unknown scene value \"karaoke\""},
        {SceneIs("Karaoke "), "unknown scene value \"Karaoke \""},
        {SceneIs("RoomQMR"), "unknown scene value \"RoomQMR\""},
        {R"({"code":1,"msg":"no scene"})", "the scene query failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        Answer(c.answer);
        Testing::ExpectErrorLog(c.logged);
        Start();
        Step();
        Step();
        for (int frame = 0; frame < 30; ++frame) {
            Step();
        }
        EXPECT_EQ(engine->ActiveScene().Name(), "Boot");
        EXPECT_THAT(Actions(), ::testing::Contains("/karaoke/unity/close"));
        EXPECT_EQ(FilesFetched(), 0);
        Stop();
        module.ForgetActions();
    }
}

// How often "<tag> Failed" was logged in this test.
long FailedLogs(const std::string& tag) {
    const auto logged = Testing::LoggedSince(Platform::LogLevel::Warning);
    return std::ranges::count(logged, tag + " Failed");
}

// A first start that cannot have one package logs its tag, goes on with the next and opens the room.
TEST_F(BootTest, AFirstStartWithoutTheSuitPackageStillOpensTheRoom) {
    Answer(SceneIs("Karaoke"), RoomAnswer());
    // Each fault strikes once: the package's start and the tag's download lose the version on
    // every try.
    for (int lost = 0; lost < 12; ++lost) {
        Fault({{"path", "SuitPackage.version"}, {"nth", 1}, {"action", "fail"}});
    }
    Start();
    ASSERT_TRUE(Opened("ktv"));
    EXPECT_EQ(FailedLogs("Suit"), 1);
    EXPECT_EQ(FailedLogs("Gift"), 0);
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto answer = client.Get("/sandbox/requests");
    ASSERT_TRUE(answer);
    int giftFiles = 0;
    const auto log = nlohmann::json::parse(answer->body);
    for (const auto& request : log["data"]["list"]) {
        const auto path = request["path"].get<std::string>();
        giftFiles += path.starts_with("/unity/assets/gift/") && path.find("/files/") != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(giftFiles, 0);
    EXPECT_THAT(Actions(), ::testing::Not(::testing::Contains("/karaoke/unity/close")));
}

// With the back end down every tag fails and the room still opens; a lost file is tried again
// by the downloader itself, so the next start loses no tag.
TEST_F(BootTest, ALostPackageRequestIsTriedAgainAndTheRoomOpensWhenNothingCanBeDownloaded) {
    Answer(SceneIs("Karaoke"), RoomAnswer());
    {
        httplib::Client client("127.0.0.1", sandbox->Port());
        ASSERT_TRUE(client.Post("/sandbox/outage", R"({"down":true})", "application/json"));
        Start();
        ASSERT_TRUE(Opened("ktv"));
        for (const char* tag : {"GUI", "Prefabs", "AssetsBundles", "Suit", "Gift", "ImageFrame", "Room_1"}) {
            EXPECT_GE(FailedLogs(tag), 1) << tag;
        }
        EXPECT_THAT(Actions(), ::testing::Not(::testing::Contains("/karaoke/unity/close")));
        Stop();
        ASSERT_TRUE(client.Post("/sandbox/outage", R"({"down":false})", "application/json"));
    }
    module.ForgetActions();
    Fault({{"path", "common/v5/Android/Dev/files/"}, {"nth", 1}, {"action", "fail"}});
    const auto before = FailedLogs("GUI");
    Start();
    ASSERT_TRUE(Opened("ktv"));
    EXPECT_EQ(FailedLogs("GUI"), before);
    EXPECT_GT(FilesFetched(), 0);
    Stop();

    // A lost version request is asked again like a file, so its tag does not fail.
    module.ForgetActions();
    Fault({{"path", "CommonPackage.version"}, {"nth", 1}, {"action", "fail"}});
    Start();
    ASSERT_TRUE(Opened("ktv"));
    EXPECT_EQ(FailedLogs("GUI"), before);
}

TEST_F(BootTest, ASwitchJoinsStoresTheRoomAndPassesThroughTheBootScene) {
    Answer(SceneIs("Karaoke"), RoomAnswer());
    Start();
    ASSERT_TRUE(Opened("ktv"));
    bool oldRoomAction = false;
    ThreadUtils::PostOnMainThread([&] { oldRoomAction = true; }, 5.0F);
    Step();  // the fixed step takes the action into the delayed queue
    const auto hostQueries = Actions().size();

    // Room 103 is private: its code must not reach the log. Room 108 is themed.
    for (const int room : {103, 108}) {
        SCOPED_TRACE(room);
        RoomSwitch::Switch(room);
        ASSERT_NE(engine->FindObject("loadingCanvas"), nullptr);
        ASSERT_TRUE(Opened("Boot"));
        EXPECT_TRUE(AccountManager::Instance().IsSwitchScene());
        const auto& stored = BuildConfigManager::Instance().GetRoomSetting();
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->id, room);
        EXPECT_EQ(stored->song_id, 0);  // the rooms' rule, not the boot scene's 445417
        Step(0.35);
        EXPECT_NE(engine->FindObject("loadingCanvas"), nullptr);
        Step(0.2);
        Step();
        EXPECT_EQ(engine->FindObject("loadingCanvas"), nullptr);
        ASSERT_TRUE(Opened("ktv"));
        // The boot pass asked the stored room, not the host, and stored it again as the room.
        EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting()->id, room);
    }
    EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting()->scene, "RoomQMR");
    EXPECT_FALSE(oldRoomAction);
    const auto actionsNow = Actions();
    EXPECT_EQ(std::count(actionsNow.begin() + static_cast<std::ptrdiff_t>(hostQueries), actionsNow.end(),
                         "/karaoke/unity/get_scene_info"),
              0);

    std::string switchLog;
    for (const auto& line : Testing::LoggedSince(Platform::LogLevel::Info)) {
        if (line.find("跳转场景信息:") != std::string::npos && line.find("\"room_id\":103") != std::string::npos) {
            switchLog = line;
        }
    }
    EXPECT_NE(switchLog.find(R"("code":"***")"), std::string::npos) << switchLog;
    EXPECT_EQ(switchLog.find("2468"), std::string::npos) << switchLog;
}

TEST_F(BootTest, AFailedJoinRemovesTheOverlayAndStaysInTheOldRoom) {
    Answer(SceneIs("Karaoke"), RoomAnswer());
    Start();
    ASSERT_TRUE(Opened("ktv"));
    const auto before = BuildConfigManager::Instance().GetRoomSetting();

    RoomSwitch::Switch(9999);  // no such room
    ASSERT_NE(engine->FindObject("loadingCanvas"), nullptr);
    ASSERT_TRUE(StepUntil([&] { return engine->FindObject("loadingCanvas") == nullptr; }));
    for (int frame = 0; frame < 10; ++frame) {
        Step();
    }
    EXPECT_EQ(engine->ActiveScene().Name(), "ktv");
    EXPECT_FALSE(AccountManager::Instance().IsSwitchScene());
    EXPECT_EQ(BuildConfigManager::Instance().GetRoomSetting(), before);
}

}  // namespace
}  // namespace Ulvane
