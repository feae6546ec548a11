/*
 * Serves a sandbox inside the test process and points the module's network services at it, so
 * tests exercise real HTTP over loopback. Signing in fills accountId and token, and the helpers
 * that bypass NetworkManager present that token themselves. The sandbox numbers the requests it
 * receives, and _seen marks how far they have been read; sign-in and completed set-up calls read
 * past their own traffic, so a test's next look starts after them.
 */
#include "SandboxSession.h"

#include "foundation/AccountManager.h"
#include "foundation/BuildConfigManager.h"
#include "support/LogGuard.h"
#include "support/Polling.h"

#include <httplib.h>

#include <optional>

namespace Ulvane::Testing {

// The initializer uses folder, which works because folder is declared before sandbox and so is
// built first; the server is also destroyed before the folder it keeps its data in.
SandboxSession::SandboxSession()
    : sandbox(std::make_unique<Sandbox::SandboxServer>(
          Sandbox::SandboxOptions{.port = 0, .data = folder.Path() / "data", .content = folder.Path() / "content"})) {
    sandbox->Start();
}

void SandboxSession::SignIn(int number) {
    const auto origin = sandbox->Origin();
    host.environment = GetEnviormentResult{.environment = "Dev",
                                           .host = {origin + "/api/", origin + "/karaoke/", origin + "/main/"},
                                           .assets_mode = "Host",
                                           .build_type = "Debug"};
    if (number != 0) {
        httplib::Client client("127.0.0.1", sandbox->Port());
        const auto answer = client.Post("/sandbox/login", nlohmann::json{{"user", number}}.dump(), "application/json");
        ASSERT_TRUE(answer);
        const auto data = nlohmann::json::parse(answer->body)["data"];
        accountId = data["id"];
        token = data["token"];
        host.account = GetAccountResult{
            .id = accountId, .token = token, .user_name = data["user_name"], .user_image = data["user_image"]};
    } else {
        accountId = 0;
        token.clear();
        host.account.reset();
        ExpectErrorLog("nobody signed in");
    }
    // These singletons outlive a sign-in, so all three are unloaded before the first is set up
    // again with the new environment and account.
    for (BaseComponent* service : std::initializer_list<BaseComponent*>{
             &BuildConfigManager::Instance(), &AccountManager::Instance(), &NetworkManager::Instance()}) {
        service->Unload();
    }
    BuildConfigManager::Instance().Setup();
    NetworkManager::Instance().Setup();
    // After signing out, AccountManager stays unloaded.
    if (number != 0) {
        AccountManager::Instance().Setup();
    }
    Arrivals();
}

std::string SandboxSession::Send(const std::shared_ptr<const HttpRequest>& request, Reader read) {
    std::optional<std::string> outcome;
    lifetime.Start([&]() -> Task<> { outcome = co_await read(request); });
    // EXPECT_TRUE does not return, so after a timeout the caller still gets a string it can
    // compare and report.
    EXPECT_TRUE(PollUntil([&] { return outcome.has_value(); }, 15));
    return outcome.value_or("no answer");
}

nlohmann::json SandboxSession::Call(const std::string& path, const nlohmann::json& body) {
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto answer = client.Post(path, {{"Authorization", token}}, body.dump(), "application/json");
    if (!answer) {
        ADD_FAILURE() << "no answer from " << path;
        return nullptr;
    }
    auto envelope = nlohmann::json::parse(answer->body);
    EXPECT_EQ(envelope["meta"]["status"], 200) << path << ": " << answer->body;
    Arrivals();
    return envelope;
}

bool SandboxSession::UploadAs(const std::string& key, const std::string& bytes) {
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto answer = client.Get("/api/user/getqiniuKey", httplib::Params{{"type", "2"}, {"key", key}},
                                   httplib::Headers{{"Authorization", token}});
    // The HTTP status and the status inside the envelope are separate, and either one can carry
    // the refusal.
    if (!answer || answer->status != 200) {
        return false;
    }
    const auto envelope = nlohmann::json::parse(answer->body);
    if (envelope["meta"]["status"] != 200) {
        return false;
    }
    const httplib::MultipartFormDataItems form = {
        {"token", envelope["data"]["token"], "", ""}, {"key", key, "", ""}, {"file", bytes, "icon.png", "image/png"}};
    const auto stored = client.Post("/upload", form);
    Arrivals();
    return stored && stored->status == 200;
}

std::vector<Arrival> SandboxSession::Arrivals() {
    httplib::Client client("127.0.0.1", sandbox->Port());
    const auto answer = client.Get("/sandbox/requests?since=" + std::to_string(_seen));
    if (!answer) {
        ADD_FAILURE() << "the sandbox does not answer";
        return {};
    }
    std::vector<Arrival> arrivals;
    const auto envelope = nlohmann::json::parse(answer->body);
    for (const auto& item : envelope["data"]["list"]) {
        // The last seq becomes the next call's `since`, so a request is handed out once; an empty
        // list leaves the mark where it was.
        _seen = item["seq"];
        arrivals.push_back(
            {item["user"], item["method"], item["base"], item["path"], item["query"], item["body"], item["type"]});
    }
    return arrivals;
}

}  // namespace Ulvane::Testing
