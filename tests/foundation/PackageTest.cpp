/*
 * Runs packages against a loopback server that plays the content host, and checks the address
 * table and the manager that creates the packages. SetUp publishes a version file, a manifest with
 * each file's size and hash, and the files themselves. A test then opens a package, runs a
 * download for a tag and loads assets from it. Downloads land in a scratch folder that outlives
 * the package, so a second package over it behaves like a later start of the app.
 */
#include "FakeHostServices.h"
#include "foundation/AssetsManager.h"
#include "foundation/AssetsPackageInfo.h"
#include "foundation/FileManager.h"
#include "foundation/Package.h"
#include "platform/assets/AssetException.h"
#include "platform/assets/AssetPackage.h"
#include "platform/assets/Sha256.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneObject.h"
#include "platform/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <future>

namespace Ulvane {
namespace {

using Status = AssetsPackageDownloadStatus;
using Testing::PollUntil;

// stage.json has a name but no `id`, which makes this the type that file cannot be read as.
struct Sample {
    int id = 0;
    std::string name;
};
ULVANE_RECORD(Sample, id, name)

std::string Bytes(std::size_t size, char seed) {
    // Every 89th character is varied so the text is not uniform: with seed 'r', index 89 becomes
    // 's' and index 178 becomes 't'. A body joined at a wrong offset is then likely to miss its
    // hash.
    std::string text(size, seed);
    for (std::size_t i = 0; i < size; i += 89) {
        text[i] = static_cast<char>(seed + i % 11);
    }
    return text;
}

// The gift package on a loopback content server, at the address the package table gives it.
class PackageTest : public ::testing::Test {
protected:
    struct File {
        std::string address;
        std::vector<std::string> tags;
        std::string content;
    };

    void SetUp() override {
        // The scheduler is one instance shared by the tests of the process, so each test begins by
        // resetting it.
        Platform::MainScheduler::Instance().Reset();
        // Has to come before Open, which builds the package's address from this setting.
        AssetsPackageInfo::SetCDNUrl(server.Url("/"));
        // Gives "/unity/assets/gift/v15/Android/Online/", the path part under which everything
        // below is served.
        base = "/" + AssetsPackageInfo::GetGiftCDNPrefix(AppPlatform::Android, AppEnvironment::Online) + "/";
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& file : files) {
            // Size and hash come from the same content the server sends, so a file that arrives
            // whole matches its entry. The url is relative to `base`.
            entries.push_back({{"address", file.address},
                               {"tags", file.tags},
                               {"size", file.content.size()},
                               {"sha256", Platform::Sha256Of(file.content)},
                               {"url", FileName(file)}});
        }
        // The version ends in a newline, yet the manifest is asked for as GiftPackage_7.json, so
        // the reader has to strip it.
        server.ServeBody(base + "GiftPackage.version", "7\n");
        server.ServeBody(base + "GiftPackage_7.json",
                         nlohmann::json{{"package", "GiftPackage"}, {"version", "7"}, {"entries", entries}}.dump());
        // The rose is cut short after 50,000 bytes while `cuts` lasts.
        server.Get(Path(files[0]), [this](const httplib::Request&, httplib::Response& response) {
            const auto& content = files[0].content;
            // fetch_sub returns the value before the subtraction: with `cuts` at 4, requests see
            // 4, 3, 2 and 1 and are cut, and the fifth sees 0 and is served whole. Setting `cuts`
            // to 0 serves the first one whole too.
            if (cuts.fetch_sub(1) <= 0) {
                response.set_content(content, "application/octet-stream");
                return;
            }
            // Announces the full 120,000 bytes and then returns false, which makes httplib drop
            // the connection. The client sees an interrupted body, not a complete shorter file.
            response.set_content_provider(content.size(), "application/octet-stream",
                                          [&content](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                                              // A request resumed at 50,000 gets no bytes, so
                                              // retries cannot get further than the first attempt.
                                              // The check also keeps the unsigned subtraction
                                              // below from wrapping.
                                              if (offset < 50'000) {
                                                  sink.write(content.data() + offset, 50'000 - offset);
                                              }
                                              return false;
                                          });
        });
        server.ServeBody(Path(files[1]), files[1].content);
        // The empty file answers only once the test opens the gate.
        server.Get(Path(files[2]), [this](const httplib::Request&, httplib::Response& response) {
            // Holds the server's thread, so a test can look at the operation while the request is
            // still unanswered.
            gateOpened.wait();
            response.set_content("", "application/octet-stream");
        });
    }
    void TearDown() override {
        // Releases a handler still waiting at the gate before the server is destroyed. A promise
        // can be set only once, so a test that opened the gate must have put a new promise in
        // place.
        gate.set_value();
        // The address is static and would otherwise point later tests at a server that is gone.
        AssetsPackageInfo::SetCDNUrl(std::string(AssetsPackageInfo::DefaultCDNUrl));
    }

    static std::string FileName(const File& file) { return "files/" + file.address; }
    std::string Path(const File& file) const { return base + FileName(file); }
    int Requests(const File& file) const { return server.Requests(Path(file)); }

    // Each call makes a new Package over the same scratch folder, so opening twice in one test
    // stands for a restart that keeps its stored files. No download is started here.
    std::unique_ptr<Package> Open(AssetsMode mode = AssetsMode::Host) {
        auto package = std::make_unique<Package>(client, "GiftPackage", scratch.Path(), mode);
        auto initialised =
            package->InitializeAsync(AssetsPackageInfo::GetGiftCDNUrl(AppPlatform::Android, AppEnvironment::Online));
        EXPECT_TRUE(initialised);
        EXPECT_TRUE(PollUntil([&] { return initialised->IsReady(); }));
        initialised->Get();
        return package;
    }

    // Steps the operation once a frame, as the boot scene's routine does, and records the
    // states and progress it went through.
    struct Stepped {
        std::vector<Status> states;
        std::vector<double> progress;
    };
    Stepped Step(AssetsPackageDownloadOperation& operation) {
        Stepped seen;
        Lifetime routine;
        routine.Start([&]() -> Task<> {
            while (operation.MoveNext()) {
                // Records a state only when it changes: a download that lasts ten frames adds one
                // Downloading entry, but ten progress values.
                if (seen.states.empty() || seen.states.back() != operation.Current()) {
                    seen.states.push_back(operation.Current());
                }
                seen.progress.push_back(operation.Progress());
                co_await NextFrame();
            }
            // The MoveNext call that returns false skips the loop body, so the final state has to
            // be recorded here.
            seen.states.push_back(operation.Current());
        });
        EXPECT_TRUE(PollUntil([&] { return operation.IsDone(); }));
        return seen;
    }

    bool Run(AssetsPackageDownloadOperation& operation) {
        // Stays empty until the operation ends, which tells "still running" from "ended with
        // false". A timeout fails the expectation and counts as false.
        std::optional<bool> succeeded;
        // Declared after `succeeded`, so it is destroyed before the variable its task writes to.
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation.RunAsync(); });
        EXPECT_TRUE(PollUntil([&] { return succeeded.has_value(); }));
        return succeeded.value_or(false);
    }

    // The handlers and tests refer to these by index: 0 is the file that gets cut, 1 is served
    // plainly and holds a scene template, and 2 is empty and waits at the gate. Reordering them
    // changes what the tests mean.
    const std::vector<File> files = {{"Gift/rose.json", {"boot"}, Bytes(120'000, 'r')},
                                     {"Gift/stage.json", {"boot"}, R"({"name":"Stage","children":[{"name":"Head"}]})"},
                                     {"Gift/empty.txt", {"empty"}, ""}};
    std::atomic<int> cuts = 4;  // every attempt of a first download fails
    std::promise<void> gate;
    // Keeps the state of the first promise even after a test replaces `gate`, so an opened gate
    // stays open for later requests.
    std::shared_future<void> gateOpened = gate.get_future().share();
    // Declared after the files, `cuts` and the gate because its handlers use them: members are
    // destroyed in reverse order, so the server goes first.
    Testing::LoopbackServer server;
    Testing::ScratchFolder scratch;
    Platform::HttpClient client;
    std::string base;
};

TEST(AssetsPackageInfoTest, AddressesFollowThePackageTable) {
    const auto android = AppPlatform::Android;
    const auto online = AppEnvironment::Online;
    // Each pair holds the address made and the one expected. The version segment differs by
    // package, while platform and environment are appended by their member names.
    const std::pair<std::string, std::string> prefixes[] = {
        {AssetsPackageInfo::GetCDNPrefix(android, online), "unity/assets/v30/Android/Online"},
        {AssetsPackageInfo::GetGiftCDNPrefix(android, online), "unity/assets/gift/v15/Android/Online"},
        {AssetsPackageInfo::GetGardenCDPrefix(AppPlatform::IOS, AppEnvironment::Dev), "unity/assets/garden/v7/IOS/Dev"},
        {AssetsPackageInfo::GetLiveCDPrefix(AppPlatform::Mac, AppEnvironment::TestServer),
         "unity/assets/live/v3/Mac/TestServer"},
        {AssetsPackageInfo::GetCommonCDPrefix(AppPlatform::Windows, AppEnvironment::Release),
         "unity/assets/common/v5/Windows/Release"},
        {AssetsPackageInfo::GetSvgaCDPrefix(android, online), "unity/assets/svga/v2/Android/Online"},
        {AssetsPackageInfo::GetSuitCDPrefix(android, online), "unity/assets/suit/v1/Android/Online"},
        {AssetsPackageInfo::GetActivityCDPrefix(android, online), "unity/assets/activity/v1/Android/Online"},
        // A value without a member name leaves its segment empty.
        {AssetsPackageInfo::GetCDNPrefix(android, static_cast<AppEnvironment>(9)), "unity/assets/v30/Android/"},
    };
    for (const auto& [made, expected] : prefixes) {
        EXPECT_EQ(made, expected);
    }
    // Relies on the default address being in force, so each test that changes the static setting
    // has to restore it, as the last line here does.
    EXPECT_EQ(AssetsPackageInfo::GetGiftCDNUrl(android, online),
              "http://cdn.ulvane.example/unity/assets/gift/v15/Android/Online");
    // The trailing slash must not be doubled when the prefix is appended.
    AssetsPackageInfo::SetCDNUrl("http://127.0.0.1:8/");
    EXPECT_EQ(AssetsPackageInfo::GetSvgaCDNUrl(android, online),
              "http://127.0.0.1:8/unity/assets/svga/v2/Android/Online");
    AssetsPackageInfo::SetCDNUrl(std::string(AssetsPackageInfo::DefaultCDNUrl));
}

TEST_F(PackageTest, ADownloadByTagResumesAfterAnInterruption) {
    auto package = Open();
    EXPECT_FALSE(package->InitializeAsync("http://127.0.0.1:9/elsewhere"));  // once per package

    auto first = package->DownloadAsync("boot");
    EXPECT_EQ(first->Current(), Status::None);
    EXPECT_FALSE(Run(*first));
    EXPECT_EQ(first->Current(), Status::Failed);
    // A failed operation reports no progress, although 50,000 bytes of the rose are already
    // stored.
    EXPECT_EQ(first->Progress(), 0.0);
    // Failure is final for this operation. Stepping it does not try again, so resuming takes a new
    // one from DownloadAsync.
    EXPECT_FALSE(first->MoveNext());
    EXPECT_EQ(Requests(files[0]), 4);  // the first attempt and three retries
    // The stored part must not pass for the asset: it loads only once it is complete.
    EXPECT_FALSE(package->LoadAssetSync<std::string>("Gift/rose.json").Success());

    auto second = package->DownloadAsync("boot");
    const auto seen = Step(*second);
    EXPECT_EQ(seen.states, (std::vector<Status>{Status::UpdatingVersion, Status::UpdatingManifest, Status::Downloading,
                                                Status::Succeeded}));
    // Progress may stand still between frames but must never fall, also when the download starts
    // from a stored part.
    EXPECT_TRUE(std::is_sorted(seen.progress.begin(), seen.progress.end()));
    EXPECT_TRUE(second->IsSucceeded());
    EXPECT_EQ(second->Progress(), 1.0);
    const auto asked = server.Received(Path(files[0]));
    ASSERT_EQ(asked.size(), 5U);
    // Index 4 is the only request of the second operation, after four from the first. Bytes 0 to
    // 49,999 are on disk, so it asks from 50,000 on.
    EXPECT_EQ(asked[4].find("Range")->second, "bytes=50000-");
    EXPECT_EQ(package->LoadAssetSync<std::string>("Gift/rose.json").AssetObject(), files[0].content);
    EXPECT_EQ(Requests(files[2]), 0);  // another tag
}

TEST_F(PackageTest, ASecondStartDownloadsNothingAndGoesStraightToSucceeded) {
    cuts = 0;
    {
        // The inner scope destroys the first package before the next one opens, so only what is in
        // the folder carries over.
        auto package = Open();
        auto boot = package->DownloadAsync("boot");
        ASSERT_TRUE(Run(*boot));
    }
    auto later = Open();
    auto again = later->DownloadAsync("boot");
    // There is no Downloading state: the version and manifest are checked, nothing is found to
    // fetch, and the operation ends.
    EXPECT_EQ(Step(*again).states,
              (std::vector<Status>{Status::UpdatingVersion, Status::UpdatingManifest, Status::Succeeded}));
    EXPECT_EQ(again->Progress(), 1.0);
    EXPECT_EQ(server.Requests(base + "GiftPackage.version"), 2);
    EXPECT_EQ(server.Requests(base + "GiftPackage_7.json"), 1);  // the stored manifest was current
    EXPECT_EQ(Requests(files[1]), 1);
    // A tag that matches no entry is not an error. There is nothing to fetch, so the download
    // succeeds.
    auto unknown = later->DownloadAsync("no-such-tag");
    EXPECT_TRUE(Run(*unknown));
}

TEST_F(PackageTest, ProgressOverNoBytesIsZeroUntilSucceeded) {
    auto package = Open();
    auto empty = package->DownloadAsync("empty");
    Lifetime routine;
    routine.Start([&]() -> Task<> {
        while (empty->MoveNext()) {
            co_await NextFrame();
        }
    });
    // The server counts a request before its handler answers, so a count of 1 means the handler
    // has been reached and the gate holds the download open.
    ASSERT_TRUE(PollUntil([&] { return Requests(files[2]) == 1; }));
    EXPECT_EQ(empty->Current(), Status::Downloading);
    // Zero of zero bytes must give 0, neither a division by zero nor an early 1. Only success
    // turns it into 1.
    EXPECT_EQ(empty->Progress(), 0.0);
    gate.set_value();
    gate = {};  // TearDown opens a gate of its own
    ASSERT_TRUE(PollUntil([&] { return empty->IsDone(); }));
    EXPECT_TRUE(empty->IsSucceeded());
    EXPECT_EQ(empty->Progress(), 1.0);
}

TEST_F(PackageTest, OfflineSucceedsAtOnceAndLoadsOnlyWhatTheAppShips) {
    cuts = 0;
    {
        auto online = Open();
        auto boot = online->DownloadAsync("boot");
        ASSERT_TRUE(Run(*boot));
    }
    const int versions = server.Requests(base + "GiftPackage.version");
    // Uses the folder the online package filled, so the boot files are there while the file tagged
    // "empty" was never fetched.
    auto offline = Open(AssetsMode::Offline);
    auto gift = offline->DownloadAsync("empty");
    // Done without a single step, and the unchanged version count below shows that the server was
    // not asked.
    EXPECT_TRUE(gift->IsDone());
    EXPECT_TRUE(gift->IsSucceeded());
    EXPECT_EQ(gift->Progress(), 1.0);
    EXPECT_FALSE(gift->MoveNext());
    // Reset does not bring an offline operation back to None, since it has no work to repeat.
    gift->Reset();
    EXPECT_EQ(gift->Current(), Status::Succeeded);
    EXPECT_EQ(server.Requests(base + "GiftPackage.version"), versions);
    EXPECT_EQ(offline->LoadAssetSync<std::string>("Gift/rose.json").AssetObject(), files[0].content);
    // The download for this tag reported success, yet the load fails: offline, success does not
    // mean that the tag's files are present.
    EXPECT_FALSE(offline->LoadAssetSync<std::string>("Gift/empty.txt").Success());
}

TEST_F(PackageTest, LoadsTypedAssetsAndAMissingAddressFails) {
    cuts = 0;
    auto package = Open();
    auto boot = package->DownloadAsync("boot");
    ASSERT_TRUE(Run(*boot));

    const auto missing = package->LoadAssetSync<std::string>("Gift/none.json");
    EXPECT_FALSE(missing.Success());
    // The error has to name the address, or a failed load could not be traced to its file.
    EXPECT_NE(missing.Error().find("Gift/none.json"), std::string::npos) << missing.Error();
    EXPECT_THROW((void)missing.AssetObject(), Platform::AssetException);

    // A file that is not the asked-for type fails like a missing one.
    EXPECT_EQ(package->LoadAssetSync<Json>("Gift/stage.json").AssetObject().Root().Member("name").GetKind(),
              JsonNode::Kind::String);
    // The file exists and is valid JSON, but lacks the `id` that Sample needs. The load returns a
    // failed asset whose error names the member, and does not throw.
    const auto wrongType = package->LoadAssetSync<Sample>("Gift/stage.json");
    EXPECT_FALSE(wrongType.Success());
    EXPECT_NE(wrongType.Error().find("id"), std::string::npos) << wrongType.Error();

    auto pending = package->LoadAssetAsync<std::string>("Gift/rose.json");
    int calls = 0;
    pending.AddCompleted([&](const AsyncAsset<std::string>& asset) {
        ++calls;
        EXPECT_EQ(asset.AssetObject().size(), files[0].content.size());
    });
    // Even a file already on disk is not delivered inside the call, so the callback above is in
    // place before the load completes.
    EXPECT_FALSE(pending.IsDone());
    ASSERT_TRUE(PollUntil([&] { return pending.IsDone(); }));
    EXPECT_EQ(calls, 1);
    pending.AddCompleted([&](const AsyncAsset<std::string>&) { ++calls; });  // runs in the adding call
    EXPECT_EQ(calls, 2);
    // After the release the handle no longer gives out the asset and throws, just as a failed load
    // does.
    pending.Release();
    EXPECT_THROW((void)pending.AssetObject(), Platform::AssetException);

    // The callback form also reports a missing file, through Success(). The optional shows that
    // the callback ran at all, which a plain false could not.
    std::optional<bool> missingLoaded;
    package->LoadAssetAsync<std::string>("Gift/none.json",
                                         [&](AssetOf<std::string> asset) { missingLoaded = asset.Success(); });
    ASSERT_TRUE(PollUntil([&] { return missingLoaded.has_value(); }));
    EXPECT_FALSE(*missingLoaded);

    bool failed = false;
    Lifetime task;
    // The awaited form has no result object to inspect, so the same failure arrives as an
    // exception.
    task.Start([&]() -> Task<> {
        try {
            (void)co_await package->LoadAssetAsyncTask<std::string>("Gift/none.json");
        } catch (const Platform::AssetException&) {
            failed = true;
        }
    });
    EXPECT_TRUE(PollUntil([&] { return failed; }));
}

TEST_F(PackageTest, InstantiatesATemplateFromThePackage) {
    cuts = 0;
    // Created before the package and the reference to the made object, so it is destroyed after
    // both.
    Platform::Engine engine;
    auto package = Open();
    auto boot = package->DownloadAsync("boot");
    ASSERT_TRUE(Run(*boot));
    Platform::Ref<Platform::SceneObject> made;
    bool missingFailed = false;
    Lifetime task;
    task.Start([&]() -> Task<> {
        made = co_await package->InstantiateSceneObjectTask("Gift/stage.json");
        try {
            (void)co_await package->InstantiateSceneObjectTask("Gift/none.json");
        } catch (const Platform::AssetException&) {
            missingFailed = true;
        }
    });
    // The flag is set by the task's last step, so once it is true the first instantiation has
    // finished as well.
    ASSERT_TRUE(PollUntil([&] { return missingFailed; }));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->Name(), "Stage");
    // The template's child is built along with the root and attached to that very object.
    EXPECT_EQ(engine.FindObject("Head")->Parent(), made.Get());
}

TEST(AssetsManagerTest, SetUpMakesTheEightPackagesInTableOrder) {
    Testing::ScratchFolder scratch;
    Testing::FakeHostServices host;
    // Set before Setup so that the packages keep their files in the scratch folder.
    FileManager::SetPersistentDataPath(scratch.Path().string());
    AssetsManager manager;
    // Before Setup, and again after Unload, there is no package to refer to, so the accessor
    // throws.
    EXPECT_THROW(manager.GiftPackage(), std::logic_error);
    manager.Setup();
    std::vector<std::string> names;
    for (const auto& package : manager.Packages()) {
        names.push_back(package->PackageName());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"DefaultPackage", "GiftPackage", "GardenPackage", "LivePackage",
                                               "CommonPackage", "SvgaPackage", "SuitPackage", "ActivityPackage"}));
    // Ties the accessor to its place in the table: index 5 is the sixth name in the list above.
    EXPECT_EQ(&manager.SvgaPackgaeg(), manager.Packages()[5].get());
    EXPECT_EQ(manager.ActivityPackage().Mode(), AssetsMode::Host);
    EXPECT_EQ(manager.GiftPackage().Store().Name(), "GiftPackage");
    manager.Unload();
    EXPECT_TRUE(manager.Packages().empty());
    EXPECT_THROW(manager.DefaultPackage(), std::logic_error);
}

}  // namespace
}  // namespace Ulvane
