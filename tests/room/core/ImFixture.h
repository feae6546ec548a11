#pragma once
#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "foundation/FakeHostServices.h"
#include "foundation/NetworkManager.h"
#include "room/core/ImManager.h"
#include "support/FakeMessaging.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "ui/ToastDelegate.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ulvane::Testing {

class RecordingToasts : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double) override { shown.push_back(text); }
    void ShowToast(const std::exception_ptr& error, double) override { shown.push_back(MessageOf(error)); }
    std::vector<std::string> shown;
};

// A back end on loopback that hands out each account's messaging signature for its token, the
// host's account and environment, and a messaging hub that knows the same signatures.
class ImFixture : public ::testing::Test {
protected:
    static constexpr const char* Group = "room-42";

    void SetUp() override {
        ToastDelegate::Install(toasts);
        server.Get("/karaoke/user/login", [this](const httplib::Request& request, httplib::Response& response) {
            if (!signatureAnswer.empty()) {
                response.set_content(signatureAnswer, "application/json");
                return;
            }
            const auto found = signatures.find(request.get_header_value("Authorization"));
            const std::string sig = found == signatures.end() ? "no-such-signature" : found->second;
            response.set_content(R"({"data":{"sig":")" + sig + R"("},"meta":{"status":200,"msg":""}})",
                                 "application/json");
        });
        for (const auto& [user, password] : Accounts()) {
            hub.AddAccount(user, password);
        }
        SignIn(7);
    }
    void TearDown() override { ToastDelegate::Install({}); }

    // Members log in with their signature; the service account with its own password.
    static std::vector<std::pair<std::string, std::string>> Accounts() {
        return {{"7", "sig-7"}, {"8", "sig-8"}, {"service", "service-password"}};
    }

    // Signs account `id` in (none: signed out) through the host, in `environment`.
    void SignIn(std::optional<int> id, const std::string& environment = "Dev") {
        const auto base = server.Url("/");
        host.environment = GetEnviormentResult{.environment = environment,
                                               .host = {base + "api/", base, base + "main/"},
                                               .assets_mode = "Host",
                                               .build_type = "Debug"};
        if (id) {
            host.account = GetAccountResult{.id = *id,
                                            .token = "token-" + std::to_string(*id),
                                            .user_name = "user " + std::to_string(*id),
                                            .user_image = "http://127.0.0.1/pictures/user_" + std::to_string(*id)};
        } else {
            host.account.reset();
            ExpectErrorLog("nobody signed in");
        }
        for (BaseComponent* service : std::initializer_list<BaseComponent*>{
                 &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
            service->Unload();
        }
        BuildConfigManager::Instance().Setup();
        NetworkManager::Instance().Setup();
        if (id) {
            AccountManager::Instance().Setup();
        }
    }

    // A room's manager on a client of the hub; `client` keeps a view of that client.
    std::unique_ptr<ImManager> NewManager(ImSettings settings = {}) {
        auto owned = hub.NewClient();
        client = owned.get();
        return std::make_unique<ImManager>(std::move(settings), std::move(owned));
    }

    // Runs the login chain to its end and hands back the error, null once joined.
    static std::exception_ptr Join(ImManager& manager, const std::string& group = Group) {
        bool done = false;
        std::exception_ptr failure;
        manager.Init(group, [&](std::exception_ptr error) {
            failure = std::move(error);
            done = true;
        });
        EXPECT_TRUE(PollUntil([&] { return done; }));
        return failure;
    }

    // Another member, or the service, logged in straight at the hub and in the room's group.
    std::unique_ptr<FakeMessagingClient> Peer(const std::string& user, const std::string& password) {
        auto peer = hub.NewClient();
        EXPECT_TRUE(peer->Initialise({.appId = std::string(ImSettings::DefaultTestAppId)}).Ok());
        peer->SetProfile({.name = "name of " + user, .icon = "icon of " + user});
        const auto login = peer->Login(user, password);
        EXPECT_TRUE(PollUntil([&] { return login.IsReady(); }));
        EXPECT_TRUE(login.Get().Ok());
        EXPECT_TRUE(Settle(peer->JoinGroup(Group)).Ok());
        return peer;
    }

    template <typename T>
    static T Settle(Platform::Future<T> future) {
        EXPECT_TRUE(PollUntil([&] { return future.IsReady(); }));
        return future.Get();
    }

    // Read by the server's thread; change them only while no request is under way.
    std::map<std::string, std::string> signatures{{"token-7", "sig-7"}, {"token-8", "sig-8"}};
    std::string signatureAnswer;  // when set, the whole answer to every signature request
    FakeHostServices host;
    LoopbackServer server;
    FakeMessagingHub hub;
    FakeMessagingClient* client = nullptr;
    std::shared_ptr<RecordingToasts> toasts = std::make_shared<RecordingToasts>();
    Lifetime lifetime;
};

}  // namespace Ulvane::Testing
