/*
 * Runs the whole module in-process and checks what its start, its unload and its event reports do.
 * SetUp builds the engine on a manual clock; a test then calls InstallHost and after it
 * StartModule, in that order, because the load-time hooks already ask the host for configuration,
 * account and headers. Those requests go through ModuleStart, which records the path and hands the
 * text to the mock. Time moves only when a test advances the clock, so the frames with a fixed
 * step are chosen by the test. The report test also sends real HTTP to a loopback server.
 */
#include "ModuleStart.h"
#include "app/UlvaneApplication.h"

#include "ui/UIComponent.h"

#include "host/Bridge.h"
#include "host/MockBridge.h"

#include "foundation/AccountManager.h"
#include "foundation/AssetsManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/CrashReportor.h"
#include "foundation/EnvironmentSettings.h"
#include "foundation/EventReport.h"
#include "foundation/FileManager.h"
#include "foundation/LifeCycle.h"
#include "foundation/NetworkManager.h"
#include "foundation/SettingsResources.h"
#include "foundation/ThreadUtils.h"

#include "platform/base/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TweenRunner.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <mutex>

namespace Ulvane {
namespace {

using ::testing::ElementsAre;

// The module started as a host would start it: an engine with the module's resources on a
// manual clock, the mock host installed, then the five load-time hooks. Every host action is
// recorded by its path.
class UlvaneApplicationTest : public ::testing::Test {
protected:
    // The clock goes in first so that the engine is created under it. If CreateEngine fails its
    // assertion, gtest skips the test body but still runs TearDown, where Stop returns at once
    // when there is no engine.
    void SetUp() override {
        Platform::Clock::Install(&clock);
        module.CreateEngine(data.Path().string());
        engine = module.engine.get();
    }
    // The console level is process-wide, so it is put back for the tests that follow.
    void TearDown() override {
        module.Stop();
        Platform::Log::SetConsoleLevel(Platform::LogLevel::Info);
    }

    void InstallHost(EnvironmentSettings settings) {
        // The answer keeps its own copy of the mock's handle, as this local is gone by the time
        // the hooks send their requests.
        auto mock = MockBridge::Install(std::move(settings));
        module.InstallHost([mock](const std::string&, const std::string& request) { return mock->Command(request); });
    }
    void StartModule() { module.RunHooks(); }
    // Advances the clock by exactly one fixed step before the frame. A bare Frame call leaves the
    // time where it was and so runs no fixed step.
    void FixedStep() {
        clock.Advance(engine->FixedStep());
        engine->Frame();
    }
    std::vector<std::string> Actions() { return module.Actions(); }

    // Declared first and so destroyed last: the module and its engine go before the clock they run
    // on.
    Platform::ManualClock clock;
    Testing::ScratchFolder data;
    Testing::ModuleStart module;
    // Borrowed from `module`, which owns the engine; it must not be used after Stop.
    Platform::Engine* engine = nullptr;
};

TEST_F(UlvaneApplicationTest, TheHooksSetUpTheServicesInOrderAndTheQueueDrainsSixAStep) {
    InstallHost({.Environment = AppEnvironment::Dev, .AccountSettings = {.Id = 7, .Token = "t", .UserName = "n"}});
    StartModule();

    ASSERT_NE(dynamic_cast<UlvaneApplication*>(BaseApplication::Instance()), nullptr);
    EXPECT_EQ(LifeCycle::Application(), BaseApplication::Instance());
    EXPECT_EQ(engine->SleepTimeout(), Platform::Engine::NeverSleep);
    // Compared by address and in sequence, so adding, dropping or moving a service in the setup
    // means changing this list too.
    const std::vector<BaseComponent*> order{&Bridge::Instance(),         &BuildConfigManager::Instance(),
                                            &AccountManager::Instance(), &NetworkManager::Instance(),
                                            &FileManager::Instance(),    &AssetsManager::Instance(),
                                            &UIComponent::Instance()};
    EXPECT_EQ(BaseComponent::Components(), order);
    for (auto* component : order) {
        EXPECT_TRUE(component->HasSetup());
    }
    // What the services asked of the host shows their order: configuration, account, network.
    EXPECT_THAT(Actions(), ElementsAre("/karaoke/unity/get_environment", "/karaoke/unity/get_account",
                                       "/karaoke/unity/get_common_headers"));
    EXPECT_EQ(BuildConfigManager::Instance().GetBuildConfigs().Environment, AppEnvironment::Dev);
    EXPECT_EQ(BuildConfigManager::Instance().GetAppPlatform(), AppPlatform::Android);
    EXPECT_EQ(AccountManager::Instance().GetAccount()->Id, 7);
    EXPECT_EQ(FileManager::PersistentDataPath(), data.Path().string());
    // The text is compared whole, with its closing line break.
    EXPECT_EQ(SettingsResources::Find("ApplicationSettings"), "{\"AppClassName\": \"UlvaneApplication\"}\n");
    EXPECT_FALSE(engine->Tweens().AutoPlay());
    EXPECT_TRUE(CrashReportor::HasInit());

    std::vector<int> ran;
    for (int number = 1; number <= 10; ++number) {
        ThreadUtils::PostOnMainThread([&ran, number] { ran.push_back(number); });
    }
    engine->Frame();  // a frame without a fixed step drains nothing
    EXPECT_TRUE(ran.empty());
    // Ten actions are waiting and a step takes six: 1 to 6 run here, and the next step runs the
    // remaining four, 7 to 10, in the order they were posted.
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4, 5, 6));
    FixedStep();
    EXPECT_THAT(ran, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
}

TEST_F(UlvaneApplicationTest, UnloadingTheEngineUnloadsTheServicesOnce) {
    InstallHost({});
    StartModule();
    engine->Unload();
    for (auto* component : BaseComponent::Components()) {
        EXPECT_FALSE(component->HasSetup());
    }
    EXPECT_EQ(AccountManager::Instance().GetAccount(), nullptr);
    // Setting the services up again gives the second unload something to take down.
    BaseComponent::SetupComponents();
    engine->Unload();  // the callback is registered once, so nothing more is unloaded twice
    EXPECT_FALSE(UIComponent::Instance().HasSetup());
}

TEST_F(UlvaneApplicationTest, EventReportsGoToTheMainServiceWithTheAccountsToken) {
    Testing::LoopbackServer server;
    // The handler runs on a thread of the server while the test polls from its own, so both take
    // this lock to touch `bodies`.
    std::mutex received;
    std::vector<std::string> bodies;
    server.Post("/appapi/main/event/debug/log", [&](const httplib::Request& request, httplib::Response& response) {
        {
            std::lock_guard lock(received);
            bodies.push_back(request.body);
        }
        response.set_content(R"({"data": {}, "meta": {"status": 200, "msg": ""}})", "application/json");
    });
    // The same address stands in all three host settings, and the Dev environment is the one
    // configured, so the report ends up at the loopback server.
    const Hosts main{.DevHost = server.Url("/appapi/")};
    InstallHost({.Environment = AppEnvironment::Dev,
                 .AccountSettings = {.Id = 7, .Token = "token-7", .UserName = "n"},
                 .HostSettings = {.ApiHosts = main, .KaraokesHosts = main, .MainServiceHosts = main}});
    StartModule();

    EventReport::Report({.event_name = "send_gift", .succeed = true, .start_time = 1, .end_time = 2});
    ASSERT_TRUE(Testing::PollUntil([&] {
        // The frame runs inside the poll, so main-thread work goes on while waiting, and before
        // the lock is taken, so the handler is not held up by it.
        engine->Frame();
        std::lock_guard lock(received);
        return !bodies.empty();
    }));
    std::lock_guard lock(received);
    // Compared as raw text, which fixes the order of the fields and shows that the two left unset
    // in the report are still sent, as empty strings.
    EXPECT_EQ(bodies[0], R"({"event_name":"send_gift","succeed":true,"start_time":1,"end_time":2,)"
                         R"("expend_info":"","err_msg":""})");
    const auto headers = server.Received("/appapi/main/event/debug/log");
    // Guards the index below and shows that the report was sent once.
    ASSERT_EQ(headers.size(), 1U);
    EXPECT_EQ(headers[0].find("Authorization")->second, "token-7");
}

}  // namespace
}  // namespace Ulvane
