#pragma once
#include "sandbox/SandboxServer.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace Ulvane::Sandbox {

// A sandbox served in-process on a free loopback port, with a content folder of its own
// beside a file that must never be served.
class SandboxFixture : public ::testing::Test {
protected:
    // With `messaging` the sandbox runs its own broker, and the test must run the main thread's work.
    // `content` in place of the fixture's own content folder.
    explicit SandboxFixture(bool messaging = false, std::filesystem::path content = {});

    std::filesystem::path Content() const { return _folder.Path() / "content"; }
    std::filesystem::path Data() const { return _folder.Path() / "data"; }
    std::filesystem::path Outside() const { return _folder.Path() / "secret.txt"; }
    static void Write(const std::filesystem::path& file, const std::string& text);

    httplib::Client Client() const;
    // The token of sample account `number`.
    std::string Login(int number);
    // The envelope of an API call, read as JSON; fails the test when the answer is no JSON.
    nlohmann::json Post(const std::string& path, const std::string& body, const std::string& token = "");
    nlohmann::json Get(const std::string& path, const std::string& token = "");
    nlohmann::json Requests();

    Testing::ScratchFolder _folder;
    std::unique_ptr<SandboxServer> _server;
};

}  // namespace Ulvane::Sandbox
