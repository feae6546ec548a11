/*
 * Checks how pictures travel from a loopback server or a package to their callers, and who holds a
 * count on them at each step. Web pictures pass from the download to a file on disk and, on the
 * caching path, into the memory cache; package pictures go from the asset to the memory cache.
 * ImageCache, ImageDownloader and MainScheduler are process-wide, so the server and package
 * fixtures reset the scheduler and empty the cache before each test. Loads are coroutines that
 * Await starts and polls to completion, and the count checks rely on no other holder being around.
 */
#include "foundation/DownloadException.h"
#include "foundation/FileManager.h"
#include "foundation/HashUtils.h"
#include "foundation/Package.h"
#include "platform/assets/AssetException.h"
#include "platform/assets/Sha256.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/EngineFixture.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Image.h"
#include "platform/render/PictureFiles.h"
#include "support/LogGuard.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"
#include "ui/AssetImagePrivoder.h"
#include "ui/Image.h"
#include "ui/ImageBinding.h"
#include "ui/ImageCache.h"
#include "ui/ImageDownloader.h"
#include "ui/ImageFrameList.h"
#include "ui/UIComponent.h"
#include "ui/UrlImageProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <future>

namespace Ulvane {
namespace {

using ::testing::HasSubstr;

// Every byte is 200, so pictures differ only in size and the tests recognise them by width. Four
// bytes per pixel are passed in: a 3 by 1 picture takes 12. The encoded bytes are copied as a
// range, which keeps zero bytes that a C string would stop at.
std::string Png(int width, int height) {
    const auto bytes = Testing::EncodePng(width, height, std::vector<std::uint8_t>(width * height * 4, 200));
    return {bytes.begin(), bytes.end()};
}

// The new picture starts with a count of 1 that belongs to no handle. One more holder makes it 2,
// and when that holder lets go the tests expect 1 again, with the pixels still there.
std::shared_ptr<Image> Picture() {
    return Image::FromPixels(Platform::Image::FromPixels(1, 1, {0xFF000000}));
}

// Runs a loading task to its end on the main thread, the way a view's task does.
template <typename Load>
std::optional<ImageHandle> Await(Load load, std::exception_ptr* failure = nullptr) {
    // Two things can be empty here: the optional when the load threw, and the handle inside it.
    // That is why callers test both, as in `miss && *miss`.
    std::optional<ImageHandle> result;
    bool done = false;
    // Declared after the variables the task writes through references, so it is destroyed before
    // them.
    Lifetime lifetime;
    lifetime.Start([&]() -> Task<> {
        try {
            result = co_await load();
        } catch (...) {
            // Without a failure pointer the exception is dropped, and the caller sees it only as
            // an empty result.
            if (failure != nullptr) {
                *failure = std::current_exception();
            }
        }
        // Set after the catch, so a load that throws ends the wait just as a successful one does.
        done = true;
    });
    EXPECT_TRUE(Testing::PollUntil([&] { return done; }));
    return result;
}

// Web pictures from a loopback server, into a scratch data folder.
class ImageTest : public ::testing::Test {
protected:
    // The data path has to be set before the first download, because the disk cache lies in a
    // folder below it. A fresh scratch folder per test means that no file from an earlier test can
    // answer a request.
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        FileManager::SetPersistentDataPath(scratch.Path().string());
        ImageCache::Instance().Clear();
        server.ServeBody("/a.png", Png(2, 2), "image/png");
        server.ServeBody("/b.png", Png(3, 1), "image/png");
        // Holds the response back until the gate opens, so a test can look at the state while a
        // download is still under way. Every request for this path waits on the same shared
        // future; once it is ready, later requests pass straight through.
        server.Get("/slow.png", [this](const httplib::Request&, httplib::Response& response) {
            gateOpened.wait();
            response.set_content(Png(4, 4), "image/png");
        });
    }
    void TearDown() override {
        // Setting a promise twice throws, so a test that has opened the gate itself must put a new
        // promise in its place before it ends. The handlers are not affected: gateOpened stays
        // tied to the first promise.
        gate.set_value();
        // A download left running would be cut off by the next test's scheduler reset and
        // stay counted in flight for ever.
        EXPECT_TRUE(Testing::PollUntil([] { return ImageDownloader::Instance().LoadsInFlight() == 0; }));
        ImageCache::Instance().Clear();
    }

    // Uses the form that leaves the picture in the memory cache. Tests that want a picture without
    // a cache entry call CreateAsync themselves.
    std::optional<ImageHandle> Load(const std::string& path) {
        return Await([url = server.Url(path)] { return Image::LoadAsync(url); });
    }

    Testing::ScratchFolder scratch;
    // The order of these members matters: gateOpened is initialised from gate, and server comes
    // last so that it is destroyed before the future its handler waits on.
    std::promise<void> gate;
    std::shared_future<void> gateOpened = gate.get_future().share();
    Testing::LoopbackServer server;
};

TEST_F(ImageTest, EveryLoadHandsOutOneCountAndLookupsAddNone) {
    auto miss = Load("/a.png");
    ASSERT_TRUE(miss && *miss);
    // The count governs the pixels, not the object: image is still read further down, after its
    // count has reached 0.
    const auto image = miss->Get();
    EXPECT_EQ(image->Pixels()->Width(), 2);
    EXPECT_EQ(image->RetainCount(), 2);  // the caller's and the cache's

    // A lookup gives the caller no count of its own, so the picture it returns loses its pixels as
    // soon as the other holders let go.
    EXPECT_EQ(Image::GetCachedImage(server.Url("/a.png")), image);
    EXPECT_EQ(UrlImageProvider(server.Url("/a.png")).CachedImage(), image);
    EXPECT_EQ(image->RetainCount(), 2);

    // A hit hands out a count just as a miss does, 2 + 1 = 3, so a caller gives back exactly one
    // without having to know which of the two it got.
    auto hit = Load("/a.png");
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->Get(), image);
    EXPECT_EQ(image->RetainCount(), 3);

    hit->Reset();
    miss->Reset();
    EXPECT_EQ(image->RetainCount(), 1);
    EXPECT_NE(image->Pixels(), nullptr);  // the cache's count keeps it
    // The cache gives back the last count, 1 to 0, and that is what drops the pixels.
    Image::ClearImageCache();
    EXPECT_EQ(image->RetainCount(), 0);
    EXPECT_EQ(image->Pixels(), nullptr);
    image->Release();  // at 0 nothing happens
    image->Retain();   // and a retain does not bring the pixels back
    EXPECT_EQ(image->RetainCount(), 1);
    EXPECT_EQ(image->Pixels(), nullptr);

    // Uncached, the one count is the caller's: giving it back frees the picture.
    auto created = Await([url = server.Url("/b.png")] { return Image::CreateAsync(url); });
    ASSERT_TRUE(created && *created);
    const auto fresh = created->Get();
    EXPECT_EQ(fresh->RetainCount(), 1);
    EXPECT_EQ(Image::GetCachedImage(server.Url("/b.png")), nullptr);
    created->Reset();
    EXPECT_EQ(fresh->Pixels(), nullptr);

    // The callback form follows the same rule, a hit answering at once.
    auto again = Load("/a.png");
    std::optional<Image::LoadResult> answered;
    Image::Load(server.Url("/a.png"), [&](Image::LoadResult result) { answered.emplace(std::move(result)); });
    // There is no polling before this check: with the picture in the memory cache, the callback
    // has run before Load returns.
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->Value().Get(), again->Get());
    // The result kept in answered holds a count too, so again, the cache and answered add up to 3.
    EXPECT_EQ(again->Get()->RetainCount(), 3);
}

TEST_F(ImageTest, TheDiskCacheServesASecondRequestWithoutTheNetwork) {
    const std::string url = server.Url("/a.png");
    ASSERT_TRUE(Load("/a.png"));
    EXPECT_TRUE(std::filesystem::exists(scratch.Path() / "image_cache" / (HashUtils::MD5String(url) + ".png")));
    // This empties memory only. The file stays, so the second load builds its picture from disk
    // and the server still counts one request after two loads.
    Image::ClearImageCache();
    auto second = Load("/a.png");
    ASSERT_TRUE(second && *second);
    EXPECT_EQ((*second)->Pixels()->Width(), 2);
    EXPECT_EQ(server.Requests("/a.png"), 1);
}

TEST_F(ImageTest, CacheFileNamesFollowTheAddressAndStayCreatable) {
    // The extension would be ".png?sig=" plus 300 characters, 309 in all, and 341 with the 32 of
    // the hash. Common file systems allow 255 for one name, so such an extension is dropped.
    const std::string longQuery = "https://cdn.example/a.png?sig=" + std::string(300, 'x');
    // The extension runs from the last dot after the last slash to the end, query included. It is
    // left out when nothing follows the dot, when it is too long, or when it holds a zero byte.
    // The explicit length of 25 in the last case keeps the zero and the "g" behind it; without it
    // the string would end after 23 characters.
    const struct {
        std::string url;
        std::string extension;
    } cases[] = {
        {"https://cdn.example/a.png", ".png"},
        {"https://cdn.example/a.png?v=2", ".png?v=2"},
        {"https://cdn.example/pics/avatar", ""},
        {"https://cdn.example/a.", ""},
        {"https://cdn.example/a.png?next=/b", ""},  // the rule reads after the last "/"
        {longQuery, ""},
        {std::string("https://cdn.example/a.p\0g", 25), ""},
    };
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.url);
        EXPECT_EQ(ImageDownloader::CacheFileName(entry.url), HashUtils::MD5String(entry.url) + entry.extension);
    }
    // With no extension the name is the bare hash, 32 hex digits.
    EXPECT_EQ(ImageDownloader::CacheFileName("https://cdn.example/pics/avatar").size(), 32U);

    // A long address still reaches the disk cache.
    const std::string url = server.Url("/a.png?sig=" + std::string(300, 'x'));
    ASSERT_TRUE(Await([url] { return Image::LoadAsync(url); }));
    EXPECT_TRUE(std::filesystem::exists(ImageDownloader::CachePath(url)));
}

TEST_F(ImageTest, ConcurrentRequestsForOneAddressShareOneDownload) {
    std::optional<ImageHandle> first;
    std::optional<ImageHandle> second;
    Lifetime lifetime;
    lifetime.Start([&]() -> Task<> { first = co_await Image::LoadAsync(server.Url("/slow.png")); });
    // One request goes through the memory cache and the other does not, yet both join the same
    // download and receive the same Image object.
    lifetime.Start([&]() -> Task<> { second = co_await Image::CreateAsync(server.Url("/slow.png")); });
    // Start has already run both tasks up to their first wait, so the download is counted before
    // any polling. Two separate downloads would show 2 here.
    EXPECT_EQ(ImageDownloader::Instance().LoadsInFlight(), 1U);
    gate.set_value();
    ASSERT_TRUE(Testing::PollUntil([&] { return first && second; }));
    EXPECT_EQ(first->Get(), second->Get());
    EXPECT_EQ(first->Get()->RetainCount(), 3);  // one per caller and the cache's
    EXPECT_EQ(server.Requests("/slow.png"), 1);
    EXPECT_EQ(ImageDownloader::Instance().LoadsInFlight(), 0U);
    gate = {};  // TearDown opens a fresh one
}

TEST_F(ImageTest, BadPicturesAndFailedDownloadsFailAndLeaveNothingCached) {
    // The picture claims 100000 by 100000 pixels, which at four bytes each would be 40 billion
    // bytes, so it has to fail on its size.
    const auto huge = Testing::PngHeader(100000, 100000);
    server.ServeBody("/text.png", "this is not a picture");
    server.ServeBody("/huge.png", std::string(huge.begin(), huge.end()));
    server.Get("/gone.png", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    const struct {
        std::string path;
        std::string reason;
    } cases[] = {{"/text.png", "does not decode"}, {"/huge.png", "exceeds"}, {"/gone.png", "404"}};
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.path);
        const std::string url = server.Url(entry.path);
        std::exception_ptr failure;
        EXPECT_FALSE(Await([url] { return Image::LoadAsync(url); }, &failure));
        // Rethrowing an empty exception_ptr is undefined behaviour, so the test stops here if
        // nothing was caught.
        ASSERT_TRUE(failure);
        try {
            // Only a DownloadException is caught below; another type would leave the test body and
            // fail the test.
            std::rethrow_exception(failure);
        } catch (const DownloadException& error) {
            EXPECT_THAT(error.Message(), HasSubstr(entry.reason));
        }
        EXPECT_EQ(Image::GetCachedImage(url), nullptr);
        // A bad body must not stay on disk, because the next load would take the file instead of
        // asking the server again.
        EXPECT_FALSE(std::filesystem::exists(ImageDownloader::CachePath(url)));
    }
    // Two of the three cases deliver a body that cannot be turned into a picture, /text.png and
    // /huge.png. The 404 fails on its status and adds no such warning.
    const auto warnings = Testing::LoggedSince(Platform::LogLevel::Warning);
    EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& text) { return text.find("does not decode") != std::string::npos; }),
              2);

    // The callback form reports the same failure.
    std::optional<Image::LoadResult> answered;
    Image::Load(server.Url("/gone.png"), [&](Image::LoadResult result) { answered.emplace(std::move(result)); });
    // This is no memory hit, so the answer comes after Load has returned and has to be polled for.
    // The failure arrives inside the result, not as an exception.
    ASSERT_TRUE(Testing::PollUntil([&] { return answered.has_value(); }));
    ASSERT_NE(answered->Error(), nullptr);
    EXPECT_EQ(answered->Error()->StatusCode(), 404);
}

TEST_F(ImageTest, ABindingShowsOnlyItsLatestRequest) {
    // Records each change the binding reports, with null for a blank, so the order of what was on
    // screen can be checked at the end.
    std::vector<std::shared_ptr<Image>> shown;
    ImageBinding binding([&](const std::shared_ptr<Image>& image) { shown.push_back(image); });
    const auto placeholder = Picture();

    // A row asks for a slow picture, is recycled and asks for another.
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/slow.png"), placeholder));
    EXPECT_EQ(binding.GetImage(), placeholder);
    // Each new request raises the generation by one, so a number kept from before shows that its
    // request has been replaced.
    const auto stale = binding.Generation();
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/b.png")));
    EXPECT_EQ(binding.Generation(), stale + 1);
    EXPECT_EQ(binding.Key(), server.Url("/b.png"));
    // This provider has no placeholder, so the binding shows nothing until /b.png has loaded, and
    // a picture that is not null can only be that one.
    ASSERT_TRUE(Testing::PollUntil([&] { return binding.GetImage() != nullptr; }));
    const auto b = binding.GetImage();
    EXPECT_EQ(b, Image::GetCachedImage(server.Url("/b.png")));
    EXPECT_EQ(b->RetainCount(), 2);  // the binding's and the cache's
    EXPECT_EQ(placeholder->RetainCount(), 1);

    // The slow one arrives late: cached, but not shown, and its count given back.
    gate.set_value();
    ASSERT_TRUE(Testing::PollUntil([&] { return Image::GetCachedImage(server.Url("/slow.png")) != nullptr; }));
    // The cache entry can appear before the waiting task has been resumed. These extra turns give
    // a late picture the chance to show up wrongly before the checks below.
    for (int frame = 0; frame < 3; ++frame) {
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(binding.GetImage(), b);
    // Only the cache's count is left. A 2 would mean that the replaced request had kept the one
    // its load handed out.
    EXPECT_EQ(Image::GetCachedImage(server.Url("/slow.png"))->RetainCount(), 1);
    EXPECT_EQ(shown, (std::vector<std::shared_ptr<Image>>{placeholder, nullptr, b}));

    // A cached picture shows at once, without a request; showing it again changes no count.
    const int requests = server.Requests("/b.png");
    // Both addresses are in the memory cache by now, so each call switches the picture at once and
    // the checks follow without polling.
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/slow.png")));
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/b.png")));
    EXPECT_EQ(binding.GetImage(), b);
    binding.SetImage(b);
    EXPECT_EQ(b->RetainCount(), 2);
    EXPECT_EQ(server.Requests("/b.png"), requests);
    // Asked again once the memory cache has let it go, the shown picture stays up: no blank frame.
    Image::ClearImageCache();
    // After the clearing b has only the binding's count, 2 - 1 = 1, and that keeps its pixels. The
    // record starts afresh so that a blank in between would be seen.
    shown.clear();
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/b.png")));
    EXPECT_EQ(binding.GetImage(), b);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(server.Requests("/b.png"), requests);

    // A failed load leaves the placeholder.
    server.Get("/none.png", [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    binding.SetImageProvider(std::make_shared<UrlImageProvider>(server.Url("/none.png"), placeholder));
    // The server counting the request does not mean the failure has reached the binding, so a few
    // turns follow before the placeholder is checked.
    ASSERT_TRUE(Testing::PollUntil([&] { return server.Requests("/none.png") == 1; }));
    for (int frame = 0; frame < 5; ++frame) {
        Platform::MainScheduler::Instance().RunPending();
    }
    EXPECT_EQ(binding.GetImage(), placeholder);
    // The placeholder is on screen and therefore retained; resetting gives that count back, 2 to
    // 1.
    binding.Reset();
    EXPECT_EQ(placeholder->RetainCount(), 1);
    gate = {};
}

// Twenty-one pictures are made for twenty places. Each starts at 1 and stands at 2 while the cache
// holds it, so the counts show which ones were dropped.
TEST(ImageCacheTest, KeepsTheTwentyMostRecentlyUsed) {
    auto& cache = ImageCache::Instance();
    cache.Clear();
    std::vector<std::shared_ptr<Image>> images;
    for (int index = 0; index < 21; ++index) {
        images.push_back(Picture());
    }
    for (int index = 0; index < 20; ++index) {
        cache.Add("key" + std::to_string(index), images[index]);
    }
    EXPECT_EQ(images[0]->RetainCount(), 2);
    EXPECT_EQ(cache.Get("key1"), images[1]);  // a use: the third is now the oldest after the first
    cache.Add("key0", images[20]);            // cached already: keeps the first, retains nothing
    // This lookup is a use as well and makes key0 the most recent entry.
    EXPECT_EQ(cache.Get("key0"), images[0]);
    EXPECT_EQ(images[20]->RetainCount(), 1);

    // From oldest to newest the order is now key2, key3 up to key19, key1, key0. The new entry
    // needs a place, so key2 goes and its picture falls back to 1.
    cache.Add("key20", images[20]);
    EXPECT_EQ(cache.Count(), 20U);
    EXPECT_EQ(cache.Get("key2"), nullptr);
    EXPECT_EQ(images[2]->RetainCount(), 1);
    EXPECT_EQ(cache.Get("key1"), images[1]);
    EXPECT_EQ(cache.Get("key0"), images[0]);
    cache.Clear();
    // Every count must be back at exactly 1. images[2] was already given back when it was pushed
    // out, so a second release here would leave it at 0.
    for (const auto& image : images) {
        EXPECT_EQ(image->RetainCount(), 1);
    }
}

class ImageSceneTest : public Platform::Testing::EngineTest {
protected:
    void TearDown() override {
        // The component is a singleton that would outlast this test, so it is unloaded while the
        // engine is still up, before the base class takes that down.
        UIComponent::Instance().Unload();
        EngineTest::TearDown();
    }
};

TEST_F(ImageSceneTest, EverySceneLoadAndTheUnloadEmptyTheMemoryCache) {
    UIComponent::Instance().Setup();
    const auto image = Picture();
    ImageCache::Instance().Add("key", image);
    engine->LoadScene("Next");
    Step();
    EXPECT_EQ(ImageCache::Instance().Count(), 0U);
    EXPECT_EQ(image->RetainCount(), 1);

    // The scene load removed the entry and gave back its count, so the same key is free and the
    // picture is retained anew.
    ImageCache::Instance().Add("key", image);
    engine->Unload();
    EXPECT_EQ(ImageCache::Instance().Count(), 0U);
    EXPECT_EQ(image->RetainCount(), 1);
}

// Pictures of a package on a loopback content server: "GUI_1" and "GUI_2" come with the tag
// "boot", "GUI_3" only with "late", and "GUI_bad" is text.
class AssetImageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        ImageCache::Instance().Clear();
        // Each entry is address, tag and content. The widths 1, 2 and 3 match the numbers in the
        // addresses, which lets a test tell the pictures apart.
        const std::vector<std::tuple<std::string, std::string, std::string>> files = {
            {"GUI_1", "boot", Png(1, 1)},
            {"GUI_2", "boot", Png(2, 1)},
            {"GUI_3", "late", Png(3, 1)},
            {"GUI_bad", "boot", "not a picture"}};
        nlohmann::json entries = nlohmann::json::array();
        for (const auto& [address, tag, content] : files) {
            // Size and hash are taken from the very bytes served, so GUI_bad downloads like the
            // others and fails only when it is read as a picture. In this notation a list made up
            // of pairs that start with a string becomes an object, while {tag} becomes an array of
            // one.
            entries.push_back({{"address", address},
                               {"tags", {tag}},
                               {"size", content.size()},
                               {"sha256", Platform::Sha256Of(content)},
                               {"url", "files/" + address}});
            server.ServeBody("/pkg/files/" + address, content);
        }
        // The "1" served here is also the number in the manifest's name, Pictures_1.json, and in
        // its version field, so the three have to change together.
        server.ServeBody("/pkg/Pictures.version", "1\n");
        server.ServeBody("/pkg/Pictures_1.json",
                         nlohmann::json{{"package", "Pictures"}, {"version", "1"}, {"entries", entries}}.dump());
        package = std::make_unique<Package>(client, "Pictures", scratch.Path(), AssetsMode::Host);
        auto initialised = package->InitializeAsync(server.Url("/pkg/"));
        ASSERT_TRUE(initialised);
        ASSERT_TRUE(Testing::PollUntil([&] { return initialised->IsReady(); }));
        // Only "boot" is fetched, so GUI_3 is listed in the package but not yet there.
        Download("boot");
    }
    void TearDown() override { ImageCache::Instance().Clear(); }

    // An ASSERT leaves only the function it stands in, so after a failed download the failure is
    // recorded but the calling function carries on.
    void Download(const std::string& tag) {
        auto operation = package->DownloadAsync(tag);
        std::optional<bool> succeeded;
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation->RunAsync(); });
        ASSERT_TRUE(Testing::PollUntil([&] { return succeeded.has_value(); }));
        ASSERT_TRUE(*succeeded);
    }

    Testing::LoopbackServer server;
    Testing::ScratchFolder scratch;
    Platform::HttpClient client;
    // Declared last, so it is destroyed before the client and the folder it was built with.
    std::unique_ptr<Package> package;
};

TEST_F(AssetImageTest, FramesComeThroughTheCacheAndAClearedListLeavesThemIntact) {
    EXPECT_EQ(Image::GetAssetKey("GUI_1", package.get()), "Pictures:GUI_1");
    // The frame addresses are the prefix, an underscore and a number that starts at 1: here GUI_1
    // and GUI_2.
    auto frames = ImageFrameList::Numbered("GUI", 2, package.get());
    ASSERT_EQ(frames.Count(), 2U);
    const auto first = frames[0];
    EXPECT_EQ(first->Pixels()->Width(), 1);
    EXPECT_EQ(frames[1]->Pixels()->Width(), 2);
    EXPECT_EQ(first, Image::GetCachedAssetImage("GUI_1", package.get()));
    EXPECT_EQ(first->RetainCount(), 2);

    // A second overlay reuses the cached frames; closing both leaves the cache's frames whole.
    auto again = ImageFrameList::Numbered("GUI", 2, package.get());
    EXPECT_EQ(again[0], first);
    // With two lists and the cache the count stands at 3; the two calls take it to 2 and then 1,
    // so the pixels stay.
    frames.Clear();
    again.Clear();
    EXPECT_EQ(first->RetainCount(), 1);
    EXPECT_NE(first->Pixels(), nullptr);

    // The asynchronous load finds what the synchronous one cached.
    auto cached = Await([this] { return Image::LoadFromAssetAsync("GUI_1", package.get()); });
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->Get(), first);

    auto provided = Await([this] { return AssetImagePrivoder("GUI_2", nullptr, package.get()).LoadAsync(); });
    ASSERT_TRUE(provided && *provided);
    EXPECT_EQ((*provided)->Pixels()->Width(), 2);
    EXPECT_EQ(AssetImagePrivoder("GUI_2", nullptr, package.get()).Key(), "Pictures:GUI_2");
}

TEST_F(AssetImageTest, AMissingAssetIsNotCachedAndLoadsOnceItsPackageHasArrived) {
    // The synchronous form answers a missing asset with a picture that has no pixels, whereas the
    // asynchronous one below throws. Callers of this form have to look at Pixels().
    auto missing = Image::LoadFromAsset("GUI_3", package.get());
    ASSERT_TRUE(missing);
    EXPECT_EQ(missing->Pixels(), nullptr);
    // Had the empty picture been cached, the load after the download would find it and never reach
    // the asset.
    EXPECT_EQ(Image::GetCachedAssetImage("GUI_3", package.get()), nullptr);

    std::exception_ptr failure;
    EXPECT_FALSE(Await([this] { return Image::LoadFromAssetAsync("GUI_3", package.get()); }, &failure));
    EXPECT_TRUE(failure);

    Download("late");
    auto arrived = Image::LoadFromAsset("GUI_3", package.get());
    ASSERT_NE(arrived->Pixels(), nullptr);
    EXPECT_EQ(arrived->Pixels()->Width(), 3);
    EXPECT_EQ(Image::GetCachedAssetImage("GUI_3", package.get()), arrived.Get());
}

TEST_F(AssetImageTest, AnAssetThatIsNoPictureFailsWithAWarning) {
    auto sync = Image::LoadFromAsset("GUI_bad", package.get());
    EXPECT_EQ(sync->Pixels(), nullptr);
    EXPECT_EQ(Image::GetCachedAssetImage("GUI_bad", package.get()), nullptr);
    std::exception_ptr failure;
    EXPECT_FALSE(Await([this] { return Image::LoadFromAssetAsync("GUI_bad", package.get()); }, &failure));
    // The exception type depends on the source: a package picture fails with an AssetException, a
    // web picture with a DownloadException.
    EXPECT_THROW(std::rethrow_exception(failure), Platform::AssetException);
    EXPECT_EQ(Image::GetCachedAssetImage("GUI_bad", package.get()), nullptr);
    const auto warnings = Testing::LoggedSince(Platform::LogLevel::Warning);
    // Both the synchronous and the asynchronous load are expected to warn and name the address;
    // further messages that name it do no harm.
    EXPECT_GE(std::count_if(warnings.begin(), warnings.end(),
                            [](const std::string& text) { return text.find("GUI_bad") != std::string::npos; }),
              2);
}

}  // namespace
}  // namespace Ulvane
