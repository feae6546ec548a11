/*
 * Writes a package folder to disk and opens it offline, so that a test can read known texts
 * through a real Package. The constructor does all the work in order: content files, then the
 * manifest that lists them, then the Package, which it initialises before returning.
 */
#pragma once
#include "foundation/Package.h"
#include "platform/assets/Sha256.h"
#include "platform/base/MainScheduler.h"
#include "platform/http/HttpClient.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <map>
#include <memory>
#include <string>

namespace Ulvane::Testing {

// An offline package in a scratch folder that ships the given texts by address, as the app's
// own store would: read at once, no server.
class CataloguePackage {
public:
    explicit CataloguePackage(const std::map<std::string, std::string>& texts, std::string name = "CommonPackage") {
        const auto folder = _scratch.Path() / name;
        std::filesystem::create_directories(folder);
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [address, text] : texts) {
            const auto hash = Platform::Sha256Of(text);
            // The file is named by its hash, which the entry repeats as its url. Binary mode keeps
            // the bytes equal to the size and hash listed.
            std::ofstream(folder / hash, std::ios::binary) << text;
            entries.push_back(
                {{"address", address}, {"tags", {"config"}}, {"size", text.size()}, {"sha256", hash}, {"url", hash}});
        }
        std::ofstream(folder / "manifest.json")
            << nlohmann::json{{"package", name}, {"version", "1"}, {"entries", entries}}.dump();
        _package = std::make_unique<Package>(_client, name, _scratch.Path(), AssetsMode::Offline);
        auto initialised = _package->InitializeAsync("http://127.0.0.1:9/");
        // Runs the main scheduler's pending work between checks, because this thread is busy
        // waiting here.
        EXPECT_TRUE(PollUntil([&] {
            Platform::MainScheduler::Instance().RunPending();
            return initialised->IsReady();
        }));
        initialised->Get();
    }

    Package& Get() { return *_package; }

private:
    // Members are destroyed in reverse order, so the package goes before the client and folder it
    // was built with.
    ScratchFolder _scratch;
    Platform::HttpClient _client;
    std::unique_ptr<Package> _package;
};

}  // namespace Ulvane::Testing
