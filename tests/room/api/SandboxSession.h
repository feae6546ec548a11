#pragma once
#include "foundation/FakeHostServices.h"
#include "foundation/HttpRequest.h"
#include "foundation/NetworkManager.h"
#include "platform/base/Lifetime.h"
#include "platform/base/Task.h"
#include "sandbox/SandboxServer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// Sends the request for answer record T and yields the record written back as JSON, or
// "error: " and the message.
using Reader = Task<std::string> (*)(std::shared_ptr<const HttpRequest>);
template <Record T>
Task<std::string> ReadAnswer(std::shared_ptr<const HttpRequest> request) {
    const auto result = co_await NetworkManager::Instance().SendAsync<T>(std::move(request));
    co_return result.IsSuccess() ? ToJsonString(result.Value().Data) : "error: " + result.Error()->Message();
}

// One request as the sandbox saw it.
struct Arrival {
    int user = 0;  // the account of a valid token, else 0
    std::string method;
    std::string base;  // "api", "karaoke", "main"
    std::string path;  // below the base
    std::string query;
    std::string body;
    std::string type;
};

// The module's network services pointed at a sandbox served in-process on a free loopback
// port, signed in as a sample account through the sandbox's sign-in.
class SandboxSession : public ::testing::Test {
protected:
    SandboxSession();

    // Signs in as sample account `number`, or signs out for 0.
    void SignIn(int number);
    // Sends through NetworkManager and waits for the outcome.
    std::string Send(const std::shared_ptr<const HttpRequest>& request, Reader read);
    // A call of the signed-in account made directly, for setting state up; the envelope.
    nlohmann::json Call(const std::string& path, const nlohmann::json& body);
    // Uploads `bytes` under `key` with a token of the signed-in account's token route, as the
    // avatar editor does; false when either step is refused.
    bool UploadAs(const std::string& key, const std::string& bytes);
    // What reached the sandbox since the last call of this.
    std::vector<Arrival> Arrivals();

    int accountId = 0;
    std::string token;
    FakeHostServices host;
    Lifetime lifetime;
    ScratchFolder folder;
    std::unique_ptr<Sandbox::SandboxServer> sandbox;

private:
    std::int64_t _seen = 0;
};

}  // namespace Ulvane::Testing
