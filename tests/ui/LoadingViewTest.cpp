#include "OverlayFixture.h"
#include "ScreenFixtures.h"
#include "foundation/Package.h"
#include "platform/assets/Sha256.h"
#include "platform/http/HttpClient.h"
#include "platform/render/PictureFiles.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"
#include "ui/LoadingView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <set>

namespace Ulvane {
namespace {

// The sixteen frames "GUI_1" to "GUI_16" in a package on a loopback content server.
class LoadingViewTest : public Testing::OverlayTest {
protected:
    void SetUp() override {
        OverlayTest::SetUp();
        ImageCache::Instance().Clear();
        nlohmann::json entries = nlohmann::json::array();
        for (int number = 1; number <= LoadingView::FrameCount; ++number) {
            const auto bytes = Testing::EncodePng(number, 1, std::vector<std::uint8_t>(number * 4, 200));
            const std::string content(bytes.begin(), bytes.end());
            const auto address = "GUI_" + std::to_string(number);
            entries.push_back({{"address", address},
                               {"tags", {"GUI"}},
                               {"size", content.size()},
                               {"sha256", Platform::Sha256Of(content)},
                               {"url", "files/" + address}});
            server.ServeBody("/pkg/files/" + address, content);
        }
        server.ServeBody("/pkg/CommonPackage.version", "1\n");
        server.ServeBody("/pkg/CommonPackage_1.json",
                         nlohmann::json{{"package", "CommonPackage"}, {"version", "1"}, {"entries", entries}}.dump());
        package = std::make_unique<Package>(client, "CommonPackage", scratch.Path(), AssetsMode::Host);
        auto initialised = package->InitializeAsync(server.Url("/pkg/"));
        ASSERT_TRUE(initialised);
        ASSERT_TRUE(Testing::PollUntil([&] {
            Platform::MainScheduler::Instance().RunPending();
            return initialised->IsReady();
        }));
        auto operation = package->DownloadAsync("GUI");
        std::optional<bool> succeeded;
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation->RunAsync(); });
        ASSERT_TRUE(Testing::PollUntil([&] {
            Platform::MainScheduler::Instance().RunPending();
            return succeeded.has_value();
        }));
        ASSERT_TRUE(*succeeded);
        LoadingOverlay::SetFactory(
            [this](const std::string& tip) { return std::make_shared<LoadingView>(tip, package.get()); });
    }
    void TearDown() override {
        LoadingOverlay::SetFactory(nullptr);
        ImageCache::Instance().Clear();
        OverlayTest::TearDown();
    }
    std::vector<std::shared_ptr<Image>> CachedFrames() {
        std::vector<std::shared_ptr<Image>> frames;
        for (int number = 1; number <= LoadingView::FrameCount; ++number) {
            frames.push_back(Image::GetCachedAssetImage("GUI_" + std::to_string(number), package.get()));
        }
        return frames;
    }

    Testing::LoopbackServer server;
    Testing::ScratchFolder scratch;
    Platform::HttpClient client;
    std::unique_ptr<Package> package;
    std::vector<std::string> journal;
};

TEST_F(LoadingViewTest, AScreensOverlayLoopsTheFramesUntilHiddenAndGivesTheirCountsBack) {
    const auto screen = std::make_shared<Testing::JournalScreen>(journal, "root");
    Open(screen);
    screen->ShowLoadingView();
    const auto overlayElement = screen->GetView().Root().Children().back();
    auto* overlay = dynamic_cast<LoadingView*>(View::FromElement(*overlayElement));
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(overlay->Root().FindByName("tips")->Text(), "加载中");
    ASSERT_EQ(overlay->Images().Count(), 16U);
    const auto frames = CachedFrames();
    for (std::size_t index = 0; index < frames.size(); ++index) {
        ASSERT_EQ(frames[index], overlay->Images()[index]);
        EXPECT_EQ(frames[index]->RetainCount(), 2);  // the cache's and the overlay's
    }

    // Endless: after three passes of 0.667 s it still runs and has shown many frames.
    std::set<std::string> shown;
    auto* image = overlay->Root().FindByName("image");
    for (int frame = 0; frame < 60; ++frame) {
        Step();
        shown.insert(image->InlineStyle().backgroundImage.value_or(""));
    }
    EXPECT_TRUE(overlay->IsAnimating());
    EXPECT_GE(shown.size(), 10U);
    EXPECT_TRUE(shown.contains(frames[0]->Name()));
    EXPECT_TRUE(shown.contains(frames[15]->Name()));

    screen->HideLoadingView();
    EXPECT_FALSE(screen->IsLoadingViewShown());
    EXPECT_EQ(overlayElement->Parent(), nullptr);
    for (const auto& frame : frames) {
        EXPECT_EQ(frame->RetainCount(), 1);
        EXPECT_NE(frame->Pixels(), nullptr);  // the cache's pictures stay whole
    }

    // A second overlay reuses the cached frames; hidden before it was shown, it goes quietly.
    const auto again = std::make_shared<LoadingView>("请稍候", package.get());
    EXPECT_EQ(again->Images()[3], frames[3]);
    again->Hide();
    EXPECT_FALSE(again->IsAnimating());
    EXPECT_EQ(frames[3]->RetainCount(), 1);
}

TEST_F(LoadingViewTest, TwoScreensLoadingAtOnceShowOneOverlayOverTheLaterUntilBothAreDone) {
    const auto room = std::make_shared<Testing::JournalScreen>(journal, "room");
    Open(room);
    const auto sheet = std::make_shared<Testing::JournalScreen>(journal, "sheet");
    room->GetView().Root().Add(sheet->GetView().RootPointer());
    const auto overlays = [&] {
        int count = 0;
        const std::function<void(Platform::Element&)> walk = [&](Platform::Element& element) {
            count += element.FindByName("tips") == &element ? 1 : 0;
            for (const auto& child : element.Children()) {
                walk(*child);
            }
        };
        walk(Top());
        return count;
    };

    room->ShowLoadingView();
    sheet->ShowLoadingView();
    EXPECT_EQ(overlays(), 1);
    EXPECT_TRUE(room->IsLoadingViewShown());
    EXPECT_TRUE(sheet->IsLoadingViewShown());
    // Over the sheet, which lies over the room.
    EXPECT_NE(sheet->GetView().Root().Children().back()->FindByName("tips"), nullptr);

    room->HideLoadingView();
    EXPECT_EQ(overlays(), 1);  // the sheet still loads
    room->ShowLoadingView();
    EXPECT_EQ(overlays(), 1);
    sheet->HideLoadingView();
    EXPECT_EQ(overlays(), 1);
    room->HideLoadingView();
    EXPECT_EQ(overlays(), 0);

    // Once none shows, the next screen to load has one of its own.
    room->ShowLoadingView();
    EXPECT_EQ(overlays(), 1);
    EXPECT_NE(room->GetView().Root().Children().back()->FindByName("tips"), nullptr);
    room->HideLoadingView();
    EXPECT_EQ(overlays(), 0);
}

}  // namespace
}  // namespace Ulvane
