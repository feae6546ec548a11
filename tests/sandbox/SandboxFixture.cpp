/*
 * Starts the sandbox server for a test and sends it requests, turning each API answer into JSON.
 * Both API helpers open a new client, add the token header if there is one, and hand the result to
 * one reader that reports failures.
 */
#include "SandboxFixture.h"

#include <fstream>

namespace Ulvane::Sandbox {
namespace {

// Failures here are recorded without stopping the test: no answer gives JSON null, and a body that
// doesn't parse gives a discarded value, since parsing runs with exceptions off.
nlohmann::json Read(const httplib::Result& result) {
    if (!result) {
        ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
        return nullptr;
    }
    auto json = nlohmann::json::parse(result->body, nullptr, false);
    EXPECT_FALSE(json.is_discarded()) << result->body;
    return json;
}

}  // namespace

// The server has been started once this returns, so the constructor of a derived fixture can
// already send requests.
SandboxFixture::SandboxFixture(bool messaging, std::filesystem::path content) {
    Write(Outside(), "secret");
    std::filesystem::create_directories(Content());
    _server = std::make_unique<SandboxServer>(SandboxOptions{
        .port = 0, .data = Data(), .content = content.empty() ? Content() : content, .messaging = messaging});
    _server->Start();
}

void SandboxFixture::Write(const std::filesystem::path& file, const std::string& text) {
    // The folders come first, since a file stream doesn't create them.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

httplib::Client SandboxFixture::Client() const {
    httplib::Client client("127.0.0.1", _server->Port());
    client.set_read_timeout(5);
    return client;
}

std::string SandboxFixture::Login(int number) {
    const auto answer = Post("/sandbox/login", nlohmann::json{{"user", number}}.dump());
    return answer["data"]["token"].get<std::string>();
}

nlohmann::json SandboxFixture::Post(const std::string& path, const std::string& body, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", token);
    }
    return Read(Client().Post(path, headers, body, "application/json"));
}

nlohmann::json SandboxFixture::Get(const std::string& path, const std::string& token) {
    httplib::Headers headers;
    if (!token.empty()) {
        headers.emplace("Authorization", token);
    }
    return Read(Client().Get(path, headers));
}

nlohmann::json SandboxFixture::Requests() {
    return Get("/sandbox/requests")["data"]["list"];
}

}  // namespace Ulvane::Sandbox
