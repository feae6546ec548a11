/*
 * Runs AssetPackage and AssetDownloader against a loopback HTTP server and a scratch store folder.
 * ContentServer publishes files, a manifest and a version file, and can cut or stall the answers
 * of one name; its request counts show what was really fetched. The fixture's Open takes a package
 * through Initialize, RequestVersion and UpdateManifest in that order, and calling it again on the
 * same root acts like a restart of the program. The Await overloads turn asynchronous results into
 * plain values or exceptions on the test's thread.
 */
#include "platform/assets/AssetException.h"
#include "platform/assets/AssetPackage.h"
#include "platform/assets/Sha256.h"
#include "platform/base/Lifetime.h"
#include "platform/http/HttpClient.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace Ulvane::Platform {
namespace {

namespace fs = std::filesystem;
using Testing::PollUntil;

// A content server for one package, whose files the test may change while it runs.
class ContentServer {
public:
    struct File {
        std::string address;
        std::vector<std::string> tags;
        std::string content;
    };

    ContentServer() {
        // The captured group is the part of the path after /pkg/, which is the key into _files.
        server.Get(R"(/pkg/(.+))", [this](const httplib::Request& request, httplib::Response& response) {
            Serve(request.matches[1], response);
        });
    }

    std::string Url() const { return server.Url("/pkg/"); }
    int Requests(const std::string& name) const { return server.Requests("/pkg/" + name); }
    // Gives the Range header of the request with that zero-based index, or an empty text if it had
    // none. Asking for a request that never came throws from at().
    std::string Range(const std::string& name, std::size_t index) const {
        const auto received = server.Received("/pkg/" + name).at(index);
        const auto found = received.find("Range");
        return found == received.end() ? "" : found->second;
    }
    // Names a file by the first 16 digits of its hash, so changed content normally gets a new URL.
    // Tests that need wrong bytes under the right URL call Put with the name of the original
    // content.
    static std::string FileName(const std::string& content) { return "files/" + Sha256Of(content).substr(0, 16); }

    // Puts the files and the manifest of `version` on the server and makes it the newest.
    void Publish(const std::string& version, const std::vector<File>& files) {
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& file : files) {
            entries.push_back({{"address", file.address},
                               {"tags", file.tags},
                               {"size", file.content.size()},
                               {"sha256", Sha256Of(file.content)},
                               {"url", FileName(file.content)}});
            Put(FileName(file.content), file.content);
        }
        Put("GiftPackage_" + version + ".json",
            nlohmann::json{{"package", "GiftPackage"}, {"version", version}, {"entries", entries}}.dump());
        // Written last, after the files and the manifest, so a client that reads the new version
        // finds everything it refers to. The line break at the end must not reach the manifest
        // name that the client asks for.
        Put("GiftPackage.version", version + "\n");
    }
    void Put(const std::string& name, std::string content) {
        std::lock_guard lock(_mutex);
        // Replaces the whole record, which also sets cuts back to 0. This is how a test ends a
        // stall: it puts the same content again.
        _files[name] = Served{.content = std::move(content)};
    }
    // The next `times` answers of `name` end after `bytes`; a negative count stalls them.
    void Cut(const std::string& name, std::size_t bytes, int times = 1) {
        std::lock_guard lock(_mutex);
        // Keeps the content but creates an empty record for an unknown name, so call this after
        // Publish; a later Put or Publish of the name clears the cut.
        _files[name].cutAt = bytes;
        _files[name].cuts = times;
    }
    void Stall(const std::string& name) { Cut(name, 0, -1); }

    Testing::LoopbackServer server;

private:
    struct Served {
        std::string content;
        std::size_t cutAt = 0;
        int cuts = 0;
    };

    // The HTTP library calls this on its own threads while the test changes _files, hence the lock
    // around each access.
    void Serve(const std::string& name, httplib::Response& response) {
        std::unique_lock lock(_mutex);
        const auto found = _files.find(name);
        if (found == _files.end()) {
            response.status = 404;
            return;
        }
        auto& file = found->second;
        if (file.cuts < 0) {
            // The wait lasts until the server stops. Holding the lock through it would block Put
            // and the answers to other requests.
            lock.unlock();
            server.WaitUntilStopped();
            response.status = 503;
            return;
        }
        if (file.cuts > 0) {
            // Each cut answer uses up one count; at 0 the next request gets the whole content.
            --file.cuts;
            // The full size is announced, but the provider gives up after `bytes`, so the client
            // sees a broken transfer and not a short file. With a cut at 50,000, a 120,000-byte
            // file ends after 50,000 bytes. The lambda holds its own copy of the content because
            // it runs after this method has returned and released the lock.
            response.set_content_provider(
                file.content.size(), "application/octet-stream",
                [content = file.content, bytes = file.cutAt](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    if (offset < bytes) {
                        sink.write(content.data() + offset, bytes - offset);
                    }
                    return false;
                });
            return;
        }
        // The HTTP library itself answers a Range request from this body with the part asked for,
        // which is what lets an interrupted download resume.
        response.set_content(file.content, "application/octet-stream");
    }

    std::mutex _mutex;
    std::map<std::string, Served> _files;
};

// Every 97th byte differs from the seed, so the content is not uniform: at i = 97 the remainder is
// 6, which turns 'r' into 'x'.
std::string Bytes(std::size_t size, char seed) {
    std::string text(size, seed);
    for (std::size_t i = 0; i < size; i += 97) {
        text[i] = static_cast<char>(seed + i % 13);
    }
    return text;
}

// Runs the task under a Lifetime of its own and polls until it has ended. An exception is caught
// inside the coroutine and rethrown here, so EXPECT_THROW sees it and it does not count as
// unhandled in the Lifetime. A void task stores a bool, since an optional of void cannot exist.
template <typename T>
T Await(Task<T> task) {
    Lifetime lifetime;
    bool done = false;
    std::exception_ptr error;
    std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> value;
    lifetime.Start([&, task = std::move(task)]() mutable -> Task<> {
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(task);
                value = true;
            } else {
                value = co_await std::move(task);
            }
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
    });
    EXPECT_TRUE(PollUntil([&] { return done; }));
    if (error) {
        std::rethrow_exception(error);
    }
    if constexpr (!std::is_void_v<T>) {
        return std::move(*value);
    }
}

// Overload for a Future, which needs no Lifetime: it polls for readiness and calls Get afterwards.
template <typename T>
T Await(Future<T> future) {
    EXPECT_TRUE(PollUntil([&] { return future.IsReady(); }));
    if constexpr (std::is_void_v<T>) {
        future.Get();
    } else {
        return future.Get();
    }
}

class AssetPackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The scheduler is one instance for the whole process, so work left by an earlier test has
        // to go before this one starts.
        MainScheduler::Instance().Reset();
        root = scratch.Path();
        content.Publish("1", files);
    }

    // Returns a package with its manifest loaded. Offline it is given an address other than the
    // content server's, so the request counts of that server cannot come from it.
    std::unique_ptr<AssetPackage> Open(bool offline = false, AssetDownloader::Settings settings = {}) {
        auto package = std::make_unique<AssetPackage>(
            client,
            AssetPackageOptions{.name = "GiftPackage", .storeRoot = root, .offline = offline, .download = settings});
        Await(package->Initialize(offline ? "http://127.0.0.1:9/closed" : content.Url()));
        // The inner call finishes first and names the version whose manifest is then loaded.
        // Offline both steps have to be met from the store.
        Await(package->UpdateManifest(Await(package->RequestVersion())));
        return package;
    }

    static void RunToEnd(AssetDownloader& downloader) {
        downloader.Start();
        ASSERT_TRUE(PollUntil([&] { return downloader.IsDone(); }));
    }

    // Files of the store folder that are neither hashes of the manifest nor the manifest itself.
    std::vector<std::string> Strays() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root / "GiftPackage")) {
            const auto name = entry.path().filename().string();
            // A stored file is named by its 64-digit hash, so a name of another length is a
            // leftover, such as a partial download.
            if (name != "manifest.json" && name.size() != 64) {
                names.push_back(name);
            }
        }
        return names;
    }

    const std::string rose = Bytes(120'000, 'r');
    const std::string tulip = Bytes(60'000, 't');
    const std::string crown = Bytes(30'000, 'c');
    // Has to follow the three contents it copies, because members are initialised in the order of
    // declaration. Tag boot covers 120,000 + 60,000 = 180,000 bytes; the rose also has tag gift,
    // so after boot a gift download needs the crown alone.
    std::vector<ContentServer::File> files = {{"Gift/rose.json", {"boot", "gift"}, rose},
                                              {"Gift/tulip.json", {"boot"}, tulip},
                                              {"Gift/crown.json", {"gift"}, crown},
                                              {"Gift/empty.json", {"empty"}, ""}};
    Testing::ScratchFolder scratch;
    ContentServer content;
    HttpClient client;
    fs::path root;
};

TEST_F(AssetPackageTest, DownloadsATagWithProgressAndASecondStartDownloadsNothing) {
    // Stalling the tulip freezes the download halfway, so the counts below can be read without a
    // race.
    content.Stall(ContentServer::FileName(tulip));
    auto package = Open();
    auto stalled = package->CreateDownloader("boot");
    EXPECT_EQ(stalled->FileCount(), 2);
    EXPECT_EQ(stalled->TotalBytes(), 180'000U);
    EXPECT_EQ(stalled->Progress(), 0.0);
    stalled->Start();
    // Once the rose is stored, exactly 120,000 of 180,000 bytes are done, and the stalled tulip
    // cannot add to them.
    ASSERT_TRUE(PollUntil([&] { return package->IsStored("Gift/rose.json"); }));
    EXPECT_EQ(stalled->DownloadedBytes(), 120'000U);
    EXPECT_DOUBLE_EQ(stalled->Progress(), 120'000.0 / 180'000.0);
    EXPECT_FALSE(stalled->IsDone());
    stalled.reset();  // cancels the stalled transfer

    content.Put(ContentServer::FileName(tulip), tulip);
    auto boot = package->CreateDownloader("boot");
    EXPECT_EQ(boot->FileCount(), 1);  // the rose arrived before
    RunToEnd(*boot);
    EXPECT_EQ(boot->GetStatus(), AssetDownloader::Status::Succeeded) << boot->Error();
    EXPECT_EQ(boot->Progress(), 1.0);
    EXPECT_EQ(package->Load("Gift/tulip.json"), tulip);
    // The name on disk is the content's hash and not the address.
    EXPECT_EQ(package->PathOf("Gift/rose.json").filename(), Sha256Of(rose));
    EXPECT_EQ(content.Requests(ContentServer::FileName(crown)), 0);
    EXPECT_THROW(package->Load("Gift/crown.json"), AssetException);  // its tag was not downloaded

    // A second package over the same store must find both files there and plan no download.
    auto later = Open();
    auto again = later->CreateDownloader("boot");
    EXPECT_EQ(again->FileCount(), 0);
    again->Start();
    // Checked without polling: a downloader with no files has to succeed within Start itself, and
    // its progress is 1 although it has no bytes to divide by.
    EXPECT_EQ(again->GetStatus(), AssetDownloader::Status::Succeeded);
    EXPECT_EQ(again->Progress(), 1.0);
    EXPECT_EQ(content.Requests(ContentServer::FileName(rose)), 1);
    // One request was the stalled one and the other the complete one.
    EXPECT_EQ(content.Requests(ContentServer::FileName(tulip)), 2);
    EXPECT_EQ(content.Requests("GiftPackage_1.json"), 1);  // the stored manifest was current
    EXPECT_EQ(Await(later->LoadAsync("Gift/rose.json")), rose);
}

// With a total of 0 bytes, a plain division would be 0 / 0. Progress has to read 0 while the file
// is under way and 1 once it is done.
TEST_F(AssetPackageTest, ProgressOverNoBytesStaysZeroUntilDone) {
    content.Stall(ContentServer::FileName(""));
    auto package = Open();
    auto empty = package->DownloadByTag("empty");
    EXPECT_EQ(empty->FileCount(), 1);
    EXPECT_EQ(empty->TotalBytes(), 0U);
    // Waits until the request has arrived, so the progress below is read during the transfer and
    // not before it.
    EXPECT_TRUE(PollUntil([&] { return content.Requests(ContentServer::FileName("")) == 1; }));
    EXPECT_EQ(empty->Progress(), 0.0);
    empty.reset();
    content.Put(ContentServer::FileName(""), "");
    empty = package->DownloadByTag("empty");
    ASSERT_TRUE(PollUntil([&] { return empty->IsDone(); }));
    EXPECT_EQ(empty->Progress(), 1.0);
    EXPECT_EQ(package->Load("Gift/empty.json"), "");
}

TEST_F(AssetPackageTest, AnInterruptedFileResumesAndABadOneIsNeverKept) {
    content.Cut(ContentServer::FileName(rose), 50'000);
    // Without retries the single cut ends the download as a failure, so the resuming is left to
    // the next downloader.
    auto package = Open(false, {.retries = 0});
    auto first = package->DownloadByTag("boot");
    ASSERT_TRUE(PollUntil([&] { return first->IsDone(); }));
    EXPECT_EQ(first->GetStatus(), AssetDownloader::Status::Failed);
    EXPECT_NE(first->Error().find("Gift/rose.json"), std::string::npos) << first->Error();
    // Bytes of an unfinished file do not count, although 50,000 bytes of the rose had arrived.
    EXPECT_EQ(first->Progress(), 0.0);
    EXPECT_THROW(package->PathOf("Gift/rose.json"), AssetException);

    auto second = package->DownloadByTag("boot");
    ASSERT_TRUE(PollUntil([&] { return second->IsDone(); }));
    EXPECT_EQ(second->GetStatus(), AssetDownloader::Status::Succeeded) << second->Error();
    // Index 1 is the second request for the rose. It starts at byte 50,000, so the partial file
    // outlived the failed downloader.
    EXPECT_EQ(content.Range(ContentServer::FileName(rose), 1), "bytes=50000-");
    EXPECT_EQ(package->Load("Gift/rose.json"), rose);

    // Altered bytes, and a short answer that claims to be whole, fail the check every time.
    auto altered = crown;
    // One flipped bit leaves the size right, so nothing but the hash can reveal it.
    altered[100] ^= 1;
    content.Put(ContentServer::FileName(crown), altered);
    auto bad = package->DownloadByTag("gift");
    ASSERT_TRUE(PollUntil([&] { return bad->IsDone(); }));
    EXPECT_NE(bad->Error().find("SHA-256"), std::string::npos) << bad->Error();
    // The server sends these 1,000 bytes as a complete answer, so the transfer succeeds and the
    // size given in the manifest has to expose it.
    content.Put(ContentServer::FileName(crown), crown.substr(0, 1000));
    auto retried = Open(false, {.retries = 2});
    auto shortOne = retried->DownloadByTag("gift");
    ASSERT_TRUE(PollUntil([&] { return shortOne->IsDone(); }));
    EXPECT_NE(shortOne->Error().find("wrong size"), std::string::npos) << shortOne->Error();
    // One request came from the package without retries, and 1 + 2 from the one with two retries:
    // 4 in total.
    EXPECT_EQ(content.Requests(ContentServer::FileName(crown)), 4);
    EXPECT_FALSE(fs::exists(root / "GiftPackage" / Sha256Of(crown)));
    EXPECT_THROW(retried->Load("Gift/crown.json"), AssetException);
    // Content that fails its check leaves no partial file behind. The text after << is evaluated
    // just when the check fails, so front() has a name to return.
    EXPECT_TRUE(Strays().empty()) << Strays().front();
    // A failed download also reports its error to whoever awaits Done.
    EXPECT_THROW(Await(bad->Done()), AssetException);
}

TEST_F(AssetPackageTest, ANewerManifestReplacesTheOldAndOnlyChangedFilesAreFetched) {
    auto package = Open();
    auto boot = package->DownloadByTag("boot");
    ASSERT_TRUE(PollUntil([&] { return boot->IsDone(); }));
    const auto newTulip = Bytes(61'000, 'u');
    // Entry 1 is the tulip. Its new hash gives it a new URL and a new name in the store, while the
    // rose keeps its hash and is found there.
    files[1].content = newTulip;
    content.Publish("2", files);

    auto updated = Open();
    EXPECT_EQ(updated->Manifest().Version(), "2");
    auto next = updated->DownloadByTag("boot");
    EXPECT_EQ(next->FileCount(), 1);
    // The total covers what is missing from the store and not the whole tag: 61,000 bytes for the
    // tulip, nothing for the rose.
    EXPECT_EQ(next->TotalBytes(), 61'000U);
    ASSERT_TRUE(PollUntil([&] { return next->IsDone(); }));
    EXPECT_EQ(updated->Load("Gift/tulip.json"), newTulip);
    EXPECT_EQ(updated->Load("Gift/rose.json"), rose);
    EXPECT_EQ(content.Requests(ContentServer::FileName(rose)), 1);
    // Opening once more shows that the replacement of the manifest lasts beyond the package that
    // made it.
    EXPECT_EQ(Open()->Manifest().Version(), "2");
}

TEST_F(AssetPackageTest, OfflineUsesTheStoreAndFailsClearlyForWhatItLacks) {
    {
        // The inner scope ends the online package and its downloader before the offline one opens
        // the same folder.
        auto online = Open();
        auto boot = online->DownloadByTag("boot");
        ASSERT_TRUE(PollUntil([&] { return boot->IsDone(); }));
    }
    // Taken after the online part; the same count at the end shows that the offline package never
    // asked for the version.
    const int requests = content.server.Requests("/pkg/GiftPackage.version");
    auto offline = Open(true);
    EXPECT_EQ(offline->Manifest().Version(), "1");
    EXPECT_EQ(offline->Load("Gift/rose.json"), rose);
    EXPECT_EQ(offline->CreateDownloader("boot")->FileCount(), 0);
    try {
        offline->PathOf("Gift/crown.json");
        ADD_FAILURE() << "a missing file was found";
    } catch (const AssetException& error) {
        EXPECT_NE(std::string(error.what()).find("offline"), std::string::npos) << error.what();
    }
    auto gift = offline->DownloadByTag("gift");
    // Checked without polling: offline, a download that lacks a file fails at once and does not
    // wait for a connection.
    EXPECT_EQ(gift->GetStatus(), AssetDownloader::Status::Failed);
    EXPECT_NE(gift->Error().find("offline"), std::string::npos) << gift->Error();
    // The store holds the manifest of version 1, so another version cannot be supplied offline.
    EXPECT_THROW(Await(offline->UpdateManifest("2")), AssetException);
    EXPECT_EQ(content.server.Requests("/pkg/GiftPackage.version"), requests);

    // An empty store has no manifest to fall back on, so opening itself has to fail.
    root /= "nothing";
    EXPECT_THROW(Open(true), AssetException);
}

TEST_F(AssetPackageTest, UnknownAddressesFailAndAreNeverTurnedIntoPaths) {
    auto package = Open();
    auto all = package->DownloadByTag("gift");
    ASSERT_TRUE(PollUntil([&] { return all->IsDone(); }));
    fs::create_directories(root / "GiftPackage" / "Gift");
    // Puts a real file where the address would lead if it were joined to the store folder. A
    // lookup that built paths from addresses would find it; one that asks the manifest does not.
    std::ofstream(root / "GiftPackage" / "Gift" / "secret.json") << "x";
    for (const char* address :
         {"Gift/secret.json", "../GiftPackage/manifest.json", "manifest.json", "", "Gift/rose.json/"}) {
        // The plain and the asynchronous lookup must both refuse. The last address differs from a
        // known one by its trailing slash alone, so addresses are compared as they stand and not
        // cleaned up first.
        EXPECT_THROW(package->PathOf(address), AssetException) << address;
        EXPECT_THROW(Await(package->LoadAsync(address)), AssetException) << address;
    }
    EXPECT_EQ(package->Load("Gift/rose.json"), rose);
}

}  // namespace
}  // namespace Ulvane::Platform
