#include "FakeHostServices.h"
#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/EnvironmentSettings.h"
#include "foundation/ModelConvertExecption.h"
#include "foundation/SettingsResources.h"

#include <gtest/gtest.h>

namespace Ulvane {
namespace {

const UlvaneHost hostAddresses{.api_host = "http://127.0.0.1:1/api/",
                               .karaoke_host = "http://127.0.0.1:1/karaoke/",
                               .main_host = "http://127.0.0.1:1/main/"};

class BuildConfigTest : public ::testing::Test {
protected:
    void TearDown() override { BuildConfigManager::SetPlatformQuery(nullptr); }
    Testing::FakeHostServices host;
};

TEST_F(BuildConfigTest, TakesTheHostsNamesOnlyWhenTheyMatchExactly) {
    struct Case {
        std::string environment, assetsMode, buildType;
        AppEnvironment wantEnvironment;
        AssetsMode wantAssets;
        BuildType wantBuild;
    };
    const Case cases[] = {
        {"TestServer", "Offline", "Debug", AppEnvironment::TestServer, AssetsMode::Offline, BuildType::Debug},
        {"testserver", "Offline", "Debug", AppEnvironment::Release, AssetsMode::Offline, BuildType::Debug},
        {"Dev", "host", "", AppEnvironment::Dev, AssetsMode::Host, BuildType::Release},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.environment);
        host.environment = GetEnviormentResult{.environment = c.environment,
                                               .host = hostAddresses,
                                               .assets_mode = c.assetsMode,
                                               .build_type = c.buildType};
        BuildConfigManager manager;
        manager.Setup();
        const auto configs = manager.GetBuildConfigs();
        EXPECT_EQ(configs.Environment, c.wantEnvironment);
        EXPECT_EQ(configs.AssetsMode, c.wantAssets);
        EXPECT_EQ(configs.BuildType, c.wantBuild);
        EXPECT_EQ(configs.Host, hostAddresses);
    }
}

TEST_F(BuildConfigTest, AFailingHostKeepsTheDefaultsButNotThePlatform) {
    BuildConfigManager::SetPlatformQuery([] { return std::optional(AppPlatform::Android); });
    BuildConfigManager manager;
    EXPECT_EQ(manager.GetAppPlatform(), AppPlatform::IOS);
    manager.Setup();  // the host has no environment
    EXPECT_TRUE(manager.HasSetup());
    EXPECT_EQ(manager.GetBuildConfigs(), BuildConfigs{});
    EXPECT_EQ(manager.GetBuildConfigs().Host, HostSettings::DefaultOnline());
    EXPECT_EQ(manager.GetAppPlatform(), AppPlatform::Android);
}

TEST_F(BuildConfigTest, APlatformOutsideTheEnumerationKeepsTheValue) {
    BuildConfigManager::SetPlatformQuery([] { return std::optional<AppPlatform>(); });
    host.environment = GetEnviormentResult{.environment = "Online", .host = hostAddresses};
    BuildConfigManager manager;
    manager.Setup();
    EXPECT_EQ(manager.GetAppPlatform(), AppPlatform::IOS);
    EXPECT_EQ(manager.GetBuildConfigs().Environment, AppEnvironment::Online);
}

class AccountTest : public ::testing::Test {
protected:
    // Other suites may leave the shared configuration set up.
    void SetUp() override { BuildConfigManager::Instance().Unload(); }
    void TearDown() override { BuildConfigManager::Instance().Unload(); }
    Testing::FakeHostServices host;
};

TEST_F(AccountTest, SetupAloneSetsUpTheHostAndConfigurationFirst) {
    host.account = GetAccountResult{.id = 7, .token = "t", .user_name = "u", .user_image = "i"};
    AccountManager manager;
    EXPECT_EQ(manager.GetAccount(), nullptr);
    manager.Setup();
    EXPECT_EQ(host.calls, (std::vector<std::string>{"HostSetup", "GetEnv", "GetAccount"}));
    ASSERT_NE(manager.GetAccount(), nullptr);
    EXPECT_EQ(*manager.GetAccount(), (Account{.Id = 7, .Token = "t", .UserName = "u", .UserImage = "i"}));
}

TEST_F(AccountTest, UnloadForgetsTheAccountAndALaterSetupAsksAgain) {
    host.account = GetAccountResult{.id = 1, .token = "old"};
    AccountManager manager;
    manager.Setup();
    const auto held = manager.GetAccount();
    manager.Unload();
    EXPECT_EQ(manager.GetAccount(), nullptr);
    EXPECT_EQ(held->Token, "old");  // a reader's copy stays valid

    host.account->token = "new";
    manager.Setup();
    EXPECT_EQ(manager.GetAccount()->Token, "new");
    EXPECT_EQ(std::count(host.calls.begin(), host.calls.end(), "GetAccount"), 2);
}

TEST_F(AccountTest, AHostFailurePassesToSetupAndLeavesItNotSetUp) {
    AccountManager manager;
    EXPECT_THROW(manager.Setup(), std::runtime_error);
    EXPECT_FALSE(manager.HasSetup());
    EXPECT_EQ(manager.GetAccount(), nullptr);
}

TEST(EnvironmentSettingsTest, DefaultsHoldNoBuiltInToken) {
    const EnvironmentSettings settings;
    EXPECT_EQ(settings.Environment, AppEnvironment::Release);
    EXPECT_EQ(settings.AssetsMode, AssetsMode::Host);
    EXPECT_EQ(settings.BuildType, BuildType::Release);
    EXPECT_EQ(settings.AccountSettings.Id, 11558);
    EXPECT_EQ(settings.AccountSettings.UserName, "测试用户");
    EXPECT_EQ(settings.AccountSettings.Token, "");
    EXPECT_EQ(settings.SceneSettings.Scene, UlvaneScene::Karaoke);
    EXPECT_EQ(settings.RoomSettings.index, 1);
    EXPECT_EQ(EnvironmentSettings::FromText("{}").AccountSettings.Token, "");
}

TEST(EnvironmentSettingsTest, ReadsWhatTheResourceGivesAndKeepsDefaultsForTheRest) {
    SettingsResources::SetLookup([](std::string_view name) -> std::optional<std::string> {
        if (name != "EnvironmentSettings") {
            return std::nullopt;
        }
        return R"({"Environment": "TestServer", "AccountSettings": {"Id": 3, "Token": "from-setting"},
                   "HostSettings": {"ApiHosts": {"TestHost": "http://127.0.0.1:9/"}},
                   "SceneSettings": {"Scene": "Garden"}, "RoomSettings": {"createRoom": true}})";
    });
    const auto settings = EnvironmentSettings::Load();
    SettingsResources::SetLookup(nullptr);
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->Environment, AppEnvironment::TestServer);
    EXPECT_EQ(settings->BuildType, BuildType::Release);
    EXPECT_EQ(settings->AccountSettings.Id, 3);
    EXPECT_EQ(settings->AccountSettings.Token, "from-setting");
    EXPECT_EQ(settings->AccountSettings.UserName, "测试用户");
    EXPECT_EQ(settings->SceneSettings.Scene, UlvaneScene::Garden);
    EXPECT_TRUE(settings->RoomSettings.createRoom);

    const auto test = settings->HostSettings.HostsOf(AppEnvironment::TestServer);
    EXPECT_EQ(test.api_host, "http://127.0.0.1:9/");
    EXPECT_EQ(test.karaoke_host, HostSettings::DefaultKaraokeTestHost);
    EXPECT_EQ(settings->HostSettings.HostsOf(AppEnvironment::Release), HostSettings::DefaultOnline());
    EXPECT_EQ(settings->HostSettings.HostsOf(static_cast<AppEnvironment>(9)), HostSettings::DefaultOnline());
    EXPECT_EQ(settings->HostSettings.HostsOf(AppEnvironment::Dev).main_host, HostSettings::DefaultMainTestHost);

    EXPECT_FALSE(EnvironmentSettings::Load());  // no lookup installed
}

TEST(EnvironmentSettingsTest, AWrongMemberIsAnErrorThatNamesIt) {
    for (const auto* text : {R"({"Environment": "Staging"})", R"({"AccountSettings": {"Id": "three"}})",
                             R"({"HostSettings": []})", R"({"Environment": )"}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(EnvironmentSettings::FromText(text), ModelConvertExecption);
    }
    try {
        EnvironmentSettings::FromText(R"({"AccountSettings": {"Id": "three"}})");
    } catch (const ModelConvertExecption& error) {
        EXPECT_NE(error.Message().find("Id"), std::string::npos) << error.Message();
    }
}

TEST(EnvironmentSettingsTest, EnumerationNamesAreExact) {
    EXPECT_EQ(NameOf(AppPlatform::Android), "Android");
    EXPECT_EQ(NameOf(static_cast<AppEnvironment>(7)), "7");
    EXPECT_EQ(EnumFromName<AppEnvironment>("Online"), AppEnvironment::Online);
    EXPECT_EQ(EnumFromName<AppEnvironment>("online"), std::nullopt);
}

}  // namespace
}  // namespace Ulvane
