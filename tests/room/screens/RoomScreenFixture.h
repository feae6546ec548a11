/*
 * Brings up a whole room screen without a device: engine, window, asset packages, managers and the
 * screen that a derived fixture returns from MakeScreen. Tests move it on with Frame or Frames,
 * feed it with PushToRoom and Press, and look at it through ShownRect, Paint and Shot. Much of
 * what it touches is process-wide, such as the window state, image cache, assets and toasts, so
 * SetUp begins from a cleared state and TearDown undoes it in a set order.
 */
#pragma once
#include "room/screens/RoomFixture.h"
#include "room/screens/SourceLayouts.h"

#include "foundation/AssetsManager.h"
#include "foundation/FileManager.h"
#include "platform/assets/AssetException.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/render/Canvas.h"
#include "platform/render/PictureFiles.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "support/LoopbackServer.h"
#include "support/TreePaths.h"
#include "ui/BaseViewController.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"
#include "ui/ToastDelegate.h"
#include "ui/View.h"
#include "ui/Window.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace Ulvane::Testing {

using Platform::Element;
using Platform::PointerEventType;

// A disc of one colour, as a user's picture.
inline std::string Portrait(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    constexpr int size = 48;
    // All zero means transparent, so whatever lies outside the disc needs no writing.
    std::vector<std::uint8_t> rgba(size * size * 4, 0);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Distances run from pixel centres. Pixel (0, 0) is about 33.2 from the middle, beyond
            // the radius of 24, and stays clear; pixel (24, 0) is about 23.5 away and gets the
            // colour.
            if (std::hypot(x + 0.5 - size / 2.0, y + 0.5 - size / 2.0) <= size / 2.0) {
                auto* pixel = &rgba[static_cast<std::size_t>((y * size + x) * 4)];
                pixel[0] = red;
                pixel[1] = green;
                pixel[2] = blue;
                pixel[3] = 255;
            }
        }
    }
    const auto bytes = EncodePng(size, size, rgba);
    return {bytes.begin(), bytes.end()};
}

// Keeps the texts of toasts in order for a test to read; toasts made from an exception are
// dropped.
class Toasts final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double) override { shown.push_back(text); }
    void ShowToast(const std::exception_ptr&, double) override {}
    std::vector<std::string> shown;
};

// A visitor's room with its screen in a window of 375 by 812 units painted at 2×, on the
// manual clock; pictures come from a loopback server and the packed common and default
// packages. `MakeScreen` names the window's root screen.
class RoomScreenFixture : public RoomFixture {
protected:
    void SetUp() override {
        RoomFixture::SetUp();
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        // Clears what an earlier window left in the process before the screen and measurer of this
        // test are set.
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 750, .pixelHeight = 1624, .dpi = 320});
        Window::SetTextMeasurer(&measurer);
        // 320 dpi against a reference of 160 gives a scale of 2, which turns 750 × 1624 pixels
        // into 375 × 812 units. The painter below is built with the same 2.
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        FileManager::SetPersistentDataPath((folder.Path() / "data").string());
        ImageCache::Instance().Clear();
        ToastDelegate::Install(toasts);

        server.Get(R"(/pictures/(\d+)\.png)", [](const httplib::Request& request, httplib::Response& response) {
            // The number picks one of five colours: picture 7 has remainder 2, so red is 60 + 80 =
            // 140 and blue 200 - 60 = 140. Pictures 0 and 5 look alike. The largest remainder, 4,
            // gives 220 and 80, still within a byte.
            const int n = std::stoi(request.matches[1]);
            response.set_content(Portrait(static_cast<std::uint8_t>(60 + 40 * (n % 5)), 120,
                                          static_cast<std::uint8_t>(200 - 30 * (n % 5))),
                                 "image/png");
        });
        const auto assets = Testing::ContentFolder() / "unity/assets";
        server.Get(
            R"(/(common|default)/([\w./]+))", [assets](const httplib::Request& request, httplib::Response& response) {
                const auto root =
                    request.matches[1] == "common" ? assets / "common/v5/Android/Dev" : assets / "v30/Android/Dev";
                const std::string path = request.matches[2];
                // The route's pattern lets dots through, so a path with two in a row is refused
                // here, and so is anything that is not a regular file.
                if (path.find("..") != std::string::npos || !std::filesystem::is_regular_file(root / path)) {
                    response.status = 404;
                    return;
                }
                response.set_content(ReadText(root / path), "application/octet-stream");
            });
        // Comes before the downloads, which take their packages from the manager set up here.
        AssetsManager::Instance().Setup();
        Download(AssetsManager::Instance().CommonPackage(), "/common/");
        Download(AssetsManager::Instance().DefaultPackage(), "/default/");

        // Owned by user 2, which makes the signed-in account a visitor.
        auto room = Room(2);
        room.notice = "欢迎来到星光歌厅，文明聊天 🎤";
        room.system_message = "";
        managers = std::make_unique<KaraokeManagers>(Options(room));
        managers->GetImManager().CommandManager().SetGroupId(Group);  // as the group's join does
        // Runs after the packages and managers are ready, so an override may build its screen from
        // them.
        screen = MakeScreen();
        auto& opened = Window::Create();
        opened.SetRootViewController(screen);
        opened.Activate();
        window = &opened;
        // One frame before the test body, so that the window has been laid out once.
        Frame();
    }
    void TearDown() override {
        // The screen is destroyed while the engine and managers it was built over still exist;
        // those follow.
        screen->Destroy();
        screen.reset();
        engine.reset();
        managers.reset();
        ImageCache::Instance().Clear();
        AssetsManager::Instance().Unload();
        ToastDelegate::Install({});
        Window::ResetProcessState();
        Window::SetScreen({});
        // The window holds a plain pointer to a member of this fixture, so it is cleared before
        // the fixture goes.
        Window::SetTextMeasurer(nullptr);
        FileManager::SetPersistentDataPath("");
        RoomFixture::TearDown();
    }

    void Download(Package& package, const std::string& base) {
        auto initialised = package.InitializeAsync(server.Url(base));
        ASSERT_TRUE(initialised);
        ASSERT_TRUE(PollUntil([&] { return initialised->IsReady(); }));
        auto operation = package.DownloadAsync("GUI");
        // Empty while the download runs and filled when it ends, which keeps a failed download
        // apart from an unfinished one.
        std::optional<bool> succeeded;
        // Declared after the locals the task refers to, so it is destroyed before them.
        Lifetime task;
        task.Start([&]() -> Task<> { succeeded = co_await operation->RunAsync(); });
        ASSERT_TRUE(PollUntil([&] { return succeeded.has_value(); }));
        ASSERT_TRUE(*succeeded);
    }

    virtual std::shared_ptr<BaseViewController> MakeScreen() = 0;
    Platform::Panel& Panel() { return *window->Document(); }
    void Frame() {
        // The clock moves first, so that the engine and then the panel see the new time; the
        // closing Update lays out what both have changed.
        clock.Advance(1.0 / 30);
        engine->Frame();
        Panel().Step(1.0 / 30);
        Panel().Update();
    }
    void Frames(double seconds) {
        // The small margin absorbs rounding in the summed thirtieths, which could otherwise add a
        // frame: Frames(1) gives 30. Zero seconds give none.
        for (double passed = 0; passed < seconds - 1e-9; passed += 1.0 / 30) {
            Frame();
        }
    }
    void PushToRoom(std::string_view command, const std::string& data) {
        // The data is pasted in as raw JSON. The report reaches the room because SetUp has already
        // given the router this group.
        const auto envelope = R"({"command":")" + std::string(command) + R"(","recv_id":0,"data":)" + data + "}";
        managers->GetImManager().CommandManager().ProcessSystemReport({.groupId = Group, .data = envelope});
    }
    // Where the element shows, sliding sheets and scrolled lists included.
    Platform::Rect ShownRect(const Element& element) {
        // Pending layout is applied first; otherwise the rectangle could be that of the previous
        // frame.
        Panel().Update();
        return element.ScreenRect();
    }
    // Sends a single pointer event at the middle of the view, moved sideways by `dx`, so a tap or
    // a drag takes several calls.
    void Press(const View& line, PointerEventType type, float dx = 0) {
        const auto rect = ShownRect(line.Root());
        Panel().SendPointer(type, rect.x + rect.width / 2 + dx, rect.y + rect.height / 2);
    }
    const Platform::Canvas& Paint() {
        painter.Paint(Panel());
        return painter.Target();
    }
    void Shot(std::string_view name) {
        // Painting happens on every call, so a shot exercises the painter even when ULVANE_SHOTS
        // is unset and no file is written.
        const auto& canvas = Paint();
        if (const char* shots = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(shots);
            canvas.WritePng(std::filesystem::path(shots) / (std::string(name) + ".png"));
        }
    }

    SourceLayouts layouts;
    LoopbackServer server;
    Platform::PangoTextMeasurer measurer;
    // Looks a picture up by name among the registered images, then in `pictures`, then in the
    // common package. A name found nowhere gives null and is tried again at the next paint, since
    // only a loaded handle ends the search. `pictures` is declared later, which works because the
    // function runs only while painting.
    Platform::Painter painter{2, [this](std::string_view name) -> std::shared_ptr<const Platform::Image> {
                                  if (const auto image = Image::Named(name)) {
                                      return image->Pixels();
                                  }
                                  auto& picture = pictures[std::string(name)];
                                  if (!picture) {
                                      picture = Image::LoadFromAsset(name, &AssetsManager::Instance().CommonPackage());
                                  }
                                  return picture ? picture->Pixels() : nullptr;
                              }};
    std::map<std::string, ImageHandle> pictures;
    std::shared_ptr<Toasts> toasts = std::make_shared<Toasts>();
    std::unique_ptr<Platform::Engine> engine;
    std::unique_ptr<KaraokeManagers> managers;
    std::shared_ptr<BaseViewController> screen;
    Window* window = nullptr;
};

}  // namespace Ulvane::Testing
