/*
 * Drives the gallery screen from pointer events down to painted pixels, with real requests to a
 * server in the same process. `SetUp` starts the server's routes, downloads the common package
 * through them, then opens the screen. The tests send taps and drags to the panel, let time pass
 * with `Frame` and `Run`, and check the elements, the painted colours and the presenter's state.
 * Four pictures are held back by a gate until `Release`, so a test can scroll their rows away
 * before the answers come.
 */
#include "GalleryScreen.h"
#include "LayoutTexts.h"
#include "foundation/FakeHostServices.h"
#include "foundation/FileManager.h"
#include "foundation/HostServices.h"
#include "foundation/Package.h"
#include "foundation/ThreadUtils.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Resources.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureFiles.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "platform/toolkit/VirtualListElement.h"
#include "support/LoopbackServer.h"
#include "support/Polling.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"
#include "ui/ImageHandle.h"
#include "ui/LoadingOverlay.h"
#include "ui/LoadingView.h"
#include "ui/ShownViews.h"
#include "ui/Toast.h"
#include "ui/ToastDelegate.h"
#include "ui/Window.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <future>
#include <map>
#include <mutex>
#include <set>

namespace Ulvane {
namespace {

using Platform::Color;
using Platform::Element;
using Platform::PointerEventType;

// As many as `SingerColor` has distinct colours.
constexpr int kSingers = 10'000;
// The same value as `item-height` in `GalleryLayout`.
constexpr float kRowHeight = 56;

// Alpha is not compared. The tolerance of 3 steps in 255 absorbs rounding from scaling and
// blending, while singers whose last two digits differ are at least 20 steps apart in red or
// green.
bool Near(Color a, Color b) {
    constexpr float tolerance = 3.0F / 255;
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The gallery screen in a window of 375 by 812 units, painted at 2×, driven by pointer only.
// Pictures come from a loopback server, the popups' frames and icons from the common package
// as the build packs it.
class GalleryTest : public Platform::Testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Runs whatever an earlier test left in the main-thread queue, so that it does not run
        // during this one.
        while (ThreadUtils::GetMainThreadAction()) {
        }
        ThreadUtils::Setup();
        Window::ResetProcessState();
        // At 320 dpi against the reference of 160 set below, the scale is 2: 750 by 1624 pixels
        // are 375 by 812 units.
        Window::SetScreen({.pixelWidth = 750, .pixelHeight = 1624, .dpi = 320});
        Window::SetTextMeasurer(&measurer);
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        FileManager::SetPersistentDataPath(scratch.Path().string());
        ImageCache::Instance().Clear();
        // The layouts must be known before the screen, the popups or their views are made.
        Testing::AddGalleryLayouts(layouts, Testing::SourceFolder());

        server.Get(R"(/singers/(\d+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
            const int index = std::stoi(request.matches[1]);
            // A held request blocks in its handler until `Release`; once the gate is open, further
            // waits return at once.
            if (held.contains(index)) {
                heldOpen.wait();
            }
            response.set_content(Testing::SingerPicture(index), "image/png");
        });
        const std::filesystem::path common = Testing::ContentFolder() / "unity/assets/common/v5/Android/Dev";
        server.Get(R"(/pkg/([\w./]+))", [common](const httplib::Request& request, httplib::Response& response) {
            const std::string path = request.matches[1];
            // The route's pattern admits dots and slashes, so paths with two dots in a row are
            // refused along with those that name no regular file.
            if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(common / path)) {
                response.status = 404;
                return;
            }
            response.set_content(Testing::ReadFile(common / path), "application/octet-stream");
        });
        // Needs the package route above; the overlay's factory and the icons painted later need
        // the package.
        DownloadCommonPackage();
        LoadingOverlay::SetFactory(
            [this](const std::string& tip) { return std::make_shared<LoadingView>(tip, package.get()); });
        Toast::Install();

        presenter = std::make_shared<Testing::GalleryPresenter>(server.Url("/singers/"));
        // The list is filled before the screen exists, so its first frame already has rows to
        // show.
        presenter->Load(kSingers);
        screen = std::make_shared<Testing::GalleryScreen>(presenter);
        auto& opened = Window::Create();
        opened.SetRootViewController(screen);
        opened.Activate();
        window = &opened;
        Frame();
    }
    // May be called more than once: a test opens the gate and `TearDown` calls this again, and a
    // second `set_value` on the promise would throw.
    void Release() {
        if (!std::exchange(released, true)) {
            heldGate.set_value();
        }
    }
    void TearDown() override {
        // First of all, because a request still waiting at the gate would keep its server thread
        // blocked.
        Release();
        // The factory captures this fixture and must not stay installed after it.
        LoadingOverlay::SetFactory(nullptr);
        HostServices::SetBusinessErrorToast(nullptr);
        ToastDelegate::Install({});
        pictures.clear();
        ImageCache::Instance().Clear();
        Window::ResetProcessState();
        Window::SetScreen({});
        EngineTest::TearDown();
        // The measurer is a member of this fixture, so the pointer to it is withdrawn before it is
        // destroyed, and only after the engine's teardown.
        Window::SetTextMeasurer(nullptr);
    }

    void DownloadCommonPackage() {
        package = std::make_unique<Package>(client, "CommonPackage", scratch.Path() / "packages", AssetsMode::Host);
        auto initialised = package->InitializeAsync(server.Url("/pkg/"));
        ASSERT_TRUE(initialised);
        ASSERT_TRUE(Testing::PollUntil([&] { return initialised->IsReady(); }));
        auto operation = package->DownloadAsync("GUI");
        // Empty while the download runs, then true or false, so the wait below can tell an
        // unfinished download from a failed one.
        std::optional<bool> succeeded;
        // Declared after the variables that the coroutine refers to, so it is destroyed before
        // them if an assertion returns early.
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation->RunAsync(); });
        ASSERT_TRUE(Testing::PollUntil([&] { return succeeded.has_value(); }));
        ASSERT_TRUE(*succeeded);
    }

    Platform::Panel& Panel() { return *window->Document(); }
    // One frame of 1/30 s: the engine's (tweens, timers, the main-thread queue) and the panel's.
    void Frame() {
        // The engine goes first, so that changes made by its tweens and tasks are laid out by the
        // panel in the same frame.
        Step();
        Panel().Step(1.0 / 30);
        Panel().Update();
    }
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        // Runs whole frames until the time is reached. The small allowance keeps rounding in the
        // summed clock from adding a frame: 0.3 seconds are 9 frames, not 10.
        while (clock.Now() + 1e-9 < end) {
            Frame();
        }
    }
    Element& Find(std::string_view name) {
        // Brings the layout up to date, so that an element added since the last frame has its
        // place.
        Panel().Update();
        auto* found = Panel().Root().FindByName(name);
        if (found == nullptr) {
            ADD_FAILURE() << "nothing named " << name << " on the screen";
            // The failure is already recorded; returning the root lets the test go on without a
            // null reference.
            return Panel().Root();
        }
        return *found;
    }
    // Presses and lifts at the element's centre with no frame between, so two calls in a row make
    // a double tap in which no time passes.
    void Tap(std::string_view name) {
        const auto rect = Find(name).ScreenRect();
        const float x = rect.x + rect.width / 2;
        const float y = rect.y + rect.height / 2;
        Panel().SendPointer(PointerEventType::Down, x, y);
        Panel().SendPointer(PointerEventType::Up, x, y);
    }
    // A finger moving `dy` units up the screen over half a second, held still before it lifts.
    void Drag(float x, float y, float dy) {
        Panel().SendPointer(PointerEventType::Down, x, y);
        constexpr int moves = 15;
        for (int move = 1; move <= moves; ++move) {
            Frame();
            // Each position is worked out from the start point, so rounding does not build up over
            // the moves: with `dy` 600, every move is 40 units.
            Panel().SendPointer(PointerEventType::Move, x, y - dy * static_cast<float>(move) / moves);
        }
        // The pause lets the finger's speed die away before it lifts; the half second after
        // lifting lets the list settle.
        Run(0.2);
        Panel().SendPointer(PointerEventType::Up, x, y - dy);
        Run(0.5);
    }

    const Platform::Canvas& Paint() {
        painter.Paint(Panel());
        return painter.Target();
    }
    // Takes panel units and doubles them to reach the canvas pixels. The whole panel is painted
    // again for each call.
    Color At(float x, float y) { return Paint().PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); }
    void Shot(std::string_view name) {
        const auto& canvas = Paint();
        // Screenshots are written only when this environment variable names a folder, but the
        // painting above happens either way.
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(folder);
            canvas.WritePng(std::filesystem::path(folder) / (std::string(name) + ".png"));
        }
    }

    Platform::VirtualListElement& ListElement() { return screen->SingerList().RootElement(); }
    // Rows wholly inside the list's viewport, by index.
    std::map<int, Element*> VisibleRows() {
        Panel().Update();
        std::map<int, Element*> rows;
        const auto viewport = ListElement().ScreenRect();
        for (const int index : ListElement().BoundIndices()) {
            auto* row = ListElement().RowAt(index);
            const auto rect = row->ScreenRect();
            if (rect.y >= viewport.y - 0.5F && rect.y + rect.height <= viewport.y + viewport.height + 0.5F) {
                rows[index] = row;
            }
        }
        return rows;
    }
    // Waits until every visible row shows a picture, then checks by its painted colour that it is its own.
    void ExpectVisibleRowsShowTheirOwnPictures() {
        const auto rows = VisibleRows();
        // Also keeps the checks below from passing on an empty map, and the message from reading
        // its first entry.
        ASSERT_GE(rows.size(), 12U);
        ASSERT_TRUE(Testing::PollUntil([&] {
            for (const auto& [index, row] : rows) {
                // A reused row may still carry another singer's picture here, which also counts as
                // not empty; only the colour check below tells whose it is.
                if (row->FindByName("avatar")->InlineStyle().backgroundImage.value_or("").empty()) {
                    return false;
                }
            }
            return true;
        })) << "rows "
            << rows.begin()->first << " to " << rows.rbegin()->first << " still without pictures";
        for (const auto& [index, row] : rows) {
            const auto rect = row->FindByName("avatar")->ScreenRect();
            const Color painted = At(rect.x + rect.width / 2, rect.y + rect.height / 2);
            EXPECT_TRUE(Near(painted, Testing::SingerColor(index)))
                << "row " << index << " shows " << painted.r * 255 << "," << painted.g * 255 << "," << painted.b * 255;
            EXPECT_EQ(row->FindByName("name")->Text(), fmt::format("歌手 {}", index));
        }
    }
    // Bound rows are exactly the visible ones and two either side.
    void ExpectOnlyVisibleRowsBound() {
        Panel().Update();
        const float top = ListElement().OffsetY();
        const float height = ListElement().WorldRect().height;
        // At offset 600 with a height of 730, the first is floor(10.7) - 2 = 8 and the last
        // ceil(23.75) - 1 + 2 = 25. The limits cut off the extra rows at either end of the list,
        // so at offset 0 it starts with 0.
        const int first = std::max(0, static_cast<int>(std::floor(top / kRowHeight)) - 2);
        const int last = std::min(kSingers - 1, static_cast<int>(std::ceil((top + height) / kRowHeight)) - 1 + 2);
        std::vector<int> expected;
        for (int index = first; index <= last; ++index) {
            expected.push_back(index);
        }
        EXPECT_EQ(ListElement().BoundIndices(), expected) << "at offset " << top;
    }

    Platform::PangoTextMeasurer measurer;
    Platform::Painter painter{2, [this](std::string_view name) -> std::shared_ptr<const Platform::Image> {
                                  // Images known by name come first; anything else is loaded from
                                  // the common package.
                                  if (const auto image = Image::Named(name)) {
                                      return image->Pixels();
                                  }
                                  // Package pictures that layouts name, such as the icons.
                                  auto& picture = pictures[std::string(name)];
                                  // A loaded picture is kept for later paints. One that fails to
                                  // load leaves an empty handle, so the next paint tries again.
                                  if (!picture) {
                                      picture = Image::LoadFromAsset(name, package.get());
                                  }
                                  return picture ? picture->Pixels() : nullptr;
                              }};
    std::map<std::string, ImageHandle> pictures;
    Testing::FakeHostServices host;
    Testing::LayoutTexts layouts;
    Testing::ScratchFolder scratch;
    const std::set<int> held{20, 21, 22, 23};  // pictures whose answers wait for `Release`
    // The gate has to be declared before `heldOpen`, which is initialised from it.
    std::promise<void> heldGate;
    bool released = false;
    std::shared_future<void> heldOpen = heldGate.get_future().share();
    // Declared after the held set and the gate that its handlers use, so it is destroyed before
    // them.
    Testing::LoopbackServer server;
    Platform::HttpClient client;
    std::unique_ptr<Package> package;
    std::shared_ptr<Testing::GalleryPresenter> presenter;
    std::shared_ptr<Testing::GalleryScreen> screen;
    // Not owned: it points to the window that `Window::Create` returned.
    Window* window = nullptr;
};

TEST_F(GalleryTest, TenThousandSingersScrollByDragAndEveryRowShowsItsOwnPicture) {
    EXPECT_EQ(ListElement().ItemCount(), kSingers);
    ExpectOnlyVisibleRowsBound();
    ExpectVisibleRowsShowTheirOwnPictures();
    Shot("list_top");
    const int made = screen->ListAdapter().made;

    // Rows 20 to 23 answer late: they scroll into view and out again before their pictures come.
    Drag(200, 700, 600);
    EXPECT_GT(ListElement().OffsetY(), 500);
    ExpectOnlyVisibleRowsBound();
    const auto late = VisibleRows();
    // Proves that a held row really was in view; without it the later check on late pictures could
    // pass without testing anything.
    ASSERT_TRUE(late.contains(21));
    // Six drags of 650 units move the list about 70 rows further, far beyond rows 20 to 23.
    for (int turn = 0; turn < 6; ++turn) {
        Drag(200, 750, 650);
    }
    ExpectOnlyVisibleRowsBound();
    // The rows here get their pictures while the four held requests are still waiting.
    ExpectVisibleRowsShowTheirOwnPictures();
    Release();
    // Waits until all four late pictures are in the cache, so the check that follows runs after
    // they have really arrived.
    ASSERT_TRUE(Testing::PollUntil([&] {
        for (int index = 20; index < 24; ++index) {
            if (!Image::GetCachedImage(server.Url(fmt::format("/singers/{}.png", index)))) {
                return false;
            }
        }
        return true;
    }));
    Frame();
    ExpectVisibleRowsShowTheirOwnPictures();  // the late pictures went nowhere
    Shot("list_scrolled");

    // Far down at once: still the same few row elements.
    ListElement().ScrollToItem(9'990);
    Frame();
    ExpectOnlyVisibleRowsBound();
    ExpectVisibleRowsShowTheirOwnPictures();
    Shot("list_end");
    // As many row views as rows can show at once, and two either side.
    const auto most = static_cast<int>(std::ceil(ListElement().ScreenRect().height / kRowHeight)) + 1 + 4;
    EXPECT_GE(made, 16);
    EXPECT_LE(screen->ListAdapter().made, most);
    EXPECT_LE(ListElement().RowElementCount(), static_cast<std::size_t>(most));
}

TEST_F(GalleryTest, TheSheetAlertToastAndLoadingOverlayWorkByPointer) {
    ExpectVisibleRowsShowTheirOwnPictures();
    // Compared again at the end of the test, to show that no popup stayed behind.
    const auto kept = ShownViews::Count();

    // The sheet slides up from the more button and goes with its close button.
    Tap("more_button");
    Run(0.4);
    Shot("sheet");
    const auto sheet = Find("sheet_done").ScreenRect();
    // Both bounds together show that the sheet has come fully into the window of 812 units and
    // sits in its lower part.
    EXPECT_GT(sheet.y, 600);
    EXPECT_LT(sheet.y + sheet.height, 812);
    Tap("sheet_close");
    Run(0.4);
    EXPECT_EQ(Panel().Root().FindByName("sheet_done"), nullptr);

    // The alert: a double tap on 确定 leaves once.
    Tap("leave_button");
    Run(0.3);
    Shot("alert");
    EXPECT_EQ(Find("left_button").Text(), "取消");
    EXPECT_EQ(Find("right_button").Text(), "确定");
    EXPECT_EQ(Find("content_label").Text(), "确定要离开房间吗？");
    Tap("right_button");
    // No frame runs between the two taps, so the second comes before the alert has had time to go.
    Tap("right_button");
    Run(0.3);
    EXPECT_EQ(presenter->leaves, 1);
    EXPECT_EQ(Panel().Root().FindByName("alert_dialog"), nullptr);
    // 取消 closes without leaving.
    Tap("leave_button");
    Run(0.3);
    Tap("left_button");
    Run(0.3);
    EXPECT_EQ(presenter->leaves, 1);
    EXPECT_EQ(Panel().Root().FindByName("alert_dialog"), nullptr);

    // A row's follow button toasts over the list, and the toast lets taps through.
    Tap("follow");
    Run(0.5);
    Shot("toast");
    // Looked up directly and not with `Find`, which never returns null and would record a failure
    // of its own.
    auto* toast = Panel().Root().FindByName("content");
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(toast->Text(), "已关注 歌手 0");
    Run(2.5);
    EXPECT_EQ(Panel().Root().FindByName("content"), nullptr);

    // Refreshing shows the loading overlay for a second, then the list again.
    const auto before = presenter->Singers.Value();
    Tap("refresh_button");
    Run(0.3);
    Shot("loading");
    EXPECT_TRUE(screen->IsLoadingViewShown());
    EXPECT_EQ(Find("tips").Text(), "加载中");
    EXPECT_FALSE(Find("image").InlineStyle().backgroundImage.value_or("").empty());
    // With the 0.3 above this makes 1.3 seconds, past the presenter's delay of 1.
    Run(1);
    EXPECT_FALSE(screen->IsLoadingViewShown());
    // The reload makes equal singers again, so this holds only if `==` tells two lists apart
    // without comparing their contents.
    EXPECT_FALSE(presenter->Singers.Value() == before);  // a new list
    ExpectVisibleRowsShowTheirOwnPictures();
    // Gives anything still closing time to go before the views are counted.
    Run(1);
    EXPECT_EQ(ShownViews::Count(), kept);
}

}  // namespace
}  // namespace Ulvane
