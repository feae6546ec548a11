/*
 * Gives the seat tests a whole room to run in: a manual clock, an engine with a window, room
 * managers over a fake scene and an outbox, and helpers to step, tap and paint. SetUp prepares
 * process-wide state and signs in; a test then calls MakeManagers and Open as it needs them. Frame
 * moves clock, engine and panel together, so time passes only when a test asks. TearDown unwinds
 * all this in a fixed order, and PackedPackage separately installs packed content from disk.
 */
#pragma once
#include "platform/assets/AssetException.h"
#include "room/api/SandboxSession.h"
#include "room/core/FakeRoomScene.h"
#include "room/core/OutboxClient.h"
#include "room/screens/SourceLayouts.h"

#include "foundation/FileManager.h"
#include "foundation/Package.h"
#include "foundation/ThreadUtils.h"
#include "platform/base/Clock.h"
#include "platform/base/MainScheduler.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/http/HttpClient.h"
#include "platform/render/Canvas.h"
#include "platform/toolkit/Painter.h"
#include "platform/toolkit/Panel.h"
#include "platform/toolkit/PangoTextMeasurer.h"
#include "room/core/ActivityModel.h"
#include "room/core/ChatManager.h"
#include "room/core/ImManager.h"
#include "room/core/RoomInfoManager.h"
#include "room/core/SongManager.h"
#include "room/screens/seats/FrameData.h"
#include "room/screens/seats/SeatFramePackages.h"
#include "room/screens/seats/SeatManagers.h"
#include "support/ScratchFolder.h"
#include "support/TreePaths.h"
#include "ui/Image.h"
#include "ui/ImageCache.h"
#include "ui/ImageHandle.h"
#include "ui/ToastDelegate.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A package as the build packed it, installed offline from the packed files.
class PackedPackage {
public:
    // The version file names the manifest: if it reads "7" and a newline for package "X", the
    // manifest is "X_7.json". Files are copied under their hash and the manifest is rewritten to
    // match, giving the folder the package is then opened on.
    PackedPackage(const std::string& name, const std::string& directory, const std::string& version) {
        const std::filesystem::path packed = Testing::ContentFolder() / directory / version / "Android" / "Dev";
        const auto manifestVersion = ReadText(packed / (name + ".version"));
        auto manifest = nlohmann::json::parse(ReadText(packed / (name + "_" + Trim(manifestVersion) + ".json")));
        const auto folder = _scratch.Path() / name;
        std::filesystem::create_directories(folder);
        for (auto& entry : manifest["entries"]) {
            const std::string hash = entry["sha256"];
            // Two entries with the same content share a hash and so a target file; without
            // overwriting, the second copy would throw.
            std::filesystem::copy_file(packed / entry["url"].get<std::string>(), folder / hash,
                                       std::filesystem::copy_options::overwrite_existing);
            // Changed only after the copy, which still needs the packed name.
            entry["url"] = hash;
        }
        // The temporary stream closes with this statement, so the manifest is complete before the
        // package initialises.
        std::ofstream(folder / "manifest.json") << manifest.dump();
        _package = std::make_unique<Package>(_client, name, _scratch.Path(), AssetsMode::Offline);
        auto initialised = _package->InitializeAsync("http://127.0.0.1:9/");
        // The wait runs the main scheduler itself, because work queued there would otherwise never
        // run while the constructor blocks this thread.
        while (!initialised->IsReady()) {
            Platform::MainScheduler::Instance().RunPending();
        }
        initialised->Get();
    }
    Package& Get() { return *_package; }

private:
    // Strips newlines and spaces from the end only; leading blanks and carriage returns stay. Text
    // made only of these becomes empty.
    static std::string Trim(std::string text) {
        while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
            text.pop_back();
        }
        return text;
    }
    // Members are destroyed in reverse order, so the package goes first, then the client it was
    // given, and the folder with its files last.
    ScratchFolder _scratch;
    Platform::HttpClient _client;
    std::unique_ptr<Package> _package;
};

// Keeps toast texts in the order shown and ignores durations. An exception is recorded as "error",
// so a test can see that one was reported but not which.
class RecordedToasts final : public ToastDelegate {
public:
    void ShowToast(const std::string& text, double) override { shown.push_back(text); }
    void ShowToast(const std::exception_ptr&, double) override { shown.emplace_back("error"); }
    std::vector<std::string> shown;
};

// Stands in for both channel interfaces at once, so the song and chat managers can share one
// object. Calls are dropped, and setting a preset returns 0.
class QuietChannel final : public IRoomChannel, public ISongChannel {
public:
    void SwitchRole(int, bool) override {}
    void EnableInEarMonitoring(bool, int) override {}
    int SetAudioEffectPreset(int) override { return 0; }
};

// An engine and a window of 720 by 1560 pixels (360 by 780 units) on a manual clock, the seat
// layouts from the sources, a room's managers on a messaging client that keeps what it sends,
// and the sandbox behind the network, signed in as account 1, the owner.
class SeatsFixture : public SandboxSession {
protected:
    static constexpr int RoomId = 101;
    // Ends in the value of RoomId; change the two together.
    static constexpr const char* Group = "ulvane_room_101";

    void SetUp() override {
        Platform::MainScheduler::Instance().Reset();
        Platform::Clock::Install(&clock);
        engine = std::make_unique<Platform::Engine>(Platform::EngineSettings{});
        // Empties the queue of main-thread actions that an earlier test may have left, before this
        // test queues its own.
        while (ThreadUtils::GetMainThreadAction()) {
        }
        ThreadUtils::Setup();
        Window::ResetProcessState();
        Window::SetScreen({.pixelWidth = 720, .pixelHeight = 1560, .dpi = 320});
        Window::SetTextMeasurer(&measurer);
        // The screen's 320 dpi over this 160 gives two pixels per unit, which is where 360 by 780
        // units comes from. The painter's scale and At rely on the same factor.
        engine->GetResources().Register("PanelSettings", R"({"referenceDpi": 160})");
        FileManager::SetPersistentDataPath(folder.Path().string());
        ImageCache::Instance().Clear();
        ToastDelegate::Install(toasts);
        SignIn(1);
        // Copied, so that a test which later signs in as another account still knows the owner.
        ownerId = accountId;
    }
    void TearDown() override {
        SeatFramePackages::Install(nullptr, nullptr, nullptr);
        ToastDelegate::Install({});
        pictures.clear();
        // The engine takes the window and its screens, which go before the managers, as the
        // main screen drops its seat bar before its managers.
        engine.reset();
        // The pointer does not own the window, which went with the engine, so it must not be left
        // dangling.
        window = nullptr;
        DropManagers();
        ImageCache::Instance().Clear();
        Window::ResetProcessState();
        Window::SetScreen({});
        Platform::MainScheduler::Instance().Reset();
        // The measurer and the clock are members of this fixture, so the global pointers to them
        // are dropped before they are destroyed.
        Window::SetTextMeasurer(nullptr);
        Platform::Clock::Install(nullptr);
    }

    // The room's managers, for `roomType`, with the owner online unless told.
    void MakeManagers(int roomType = 1, bool ownerOnline = true, int proxyOwner = 0, std::string ownerIcon = "",
                      std::optional<std::string> ownerFrame = std::nullopt, std::optional<int> songId = std::nullopt) {
        // Each manager is handed the ones made before it, so this order is fixed. Call
        // DropManagers before a second call, or the old messaging manager is replaced while the
        // old room, song and chat managers still exist.
        im = std::make_unique<ImManager>(ImSettings{}, std::make_unique<OutboxClient>(outbox));
        im->CommandManager().SetGroupId(Group);
        room = std::make_unique<RoomInfoManager>(*im, scene,
                                                 GetRoomInfoResult{.id = RoomId,
                                                                   .scene = "Default",
                                                                   .owner_id = ownerId,
                                                                   .owner_icon = ownerIcon,
                                                                   .room_type = roomType,
                                                                   .owner_online = ownerOnline,
                                                                   .proxy_owner_id = proxyOwner,
                                                                   .song_id = songId,
                                                                   .avatar_frame_name = ownerFrame},
                                                 RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        chat = std::make_unique<ChatManager>(*room, *songs, channel, *im, scene);
    }
    // Runs against the order of creation, so no manager outlives one it was given. Resetting an
    // empty pointer does nothing, so TearDown can call this even if no managers were made.
    void DropManagers() {
        chat.reset();
        songs.reset();
        room.reset();
        im.reset();
    }
    // Needs MakeManagers first, as all four pointers are dereferenced.
    SeatManagers Managers() {
        return SeatManagers{.roomInfo = *room, .chat = *chat, .songs = *songs, .im = *im, .scene = scene};
    }

    // Commands sent since the last look, as "command recv data".
    std::vector<std::string> Sent() {
        std::vector<std::string> sent;
        // Taking the outbox leaves it empty, so the next call reports only newer commands. The
        // last two parts are JSON dumps: command "x" to 5 with an empty object reads "x 5 {}", and
        // a text recipient would keep its quotes.
        for (const auto& payload : std::exchange(outbox, {})) {
            const auto json = nlohmann::json::parse(payload);
            sent.push_back(json["command"].get<std::string>() + " " + json["recv_id"].dump() + " " +
                           json["data"].dump());
        }
        return sent;
    }

    // A seat list of eight entries: `users` by seat, id 0 for a free seat.
    static List<ChatUser> SeatList(std::map<int, ChatUser> users) {
        List<ChatUser> list;
        // Keys outside 0 to 7 are ignored. A map with only seat 3 gives that user at index 3 and
        // seven default entries.
        for (int seat = 0; seat < 8; ++seat) {
            const auto found = users.find(seat);
            list.push_back(found != users.end() ? found->second : ChatUser{});
        }
        return list;
    }

    Window& Open(std::shared_ptr<ViewController> root) {
        auto& opened = Window::Create();
        opened.SetRootViewController(std::move(root));
        opened.Activate();
        // Set before Frame, which steps the panel only when a window is known. That first frame
        // lays the screen out before the caller looks at it.
        window = &opened;
        Frame();
        return opened;
    }
    Platform::Panel& Panel() { return *window->Document(); }
    // The clock moves first, so the engine and the panel both work at the new time. Without a
    // window only the clock and the engine advance.
    void Frame() {
        clock.Advance(1.0 / 30);
        engine->Frame();
        if (window != nullptr) {
            Panel().Step(1.0 / 30);
            Panel().Update();
        }
    }
    // Runs whole frames until the time is reached, so 0.05 seconds takes two. The small tolerance
    // keeps rounding in the summed steps from adding a frame: 0.3 seconds is nine, not ten.
    void Run(double seconds) {
        const double end = clock.Now() + seconds;
        while (clock.Now() + 1e-9 < end) {
            Frame();
        }
    }
    Platform::Element* Find(std::string_view name) {
        Panel().Update();
        return Panel().Root().FindByName(name);
    }
    // Presses and releases at the element's centre without a frame between or after, so a caller
    // expecting a later reaction runs Frame itself.
    void TapElement(const Platform::Element& element) {
        Panel().Update();
        const auto rect = element.ScreenRect();
        Panel().SendPointer(Platform::PointerEventType::Down, rect.x + rect.width / 2, rect.y + rect.height / 2);
        Panel().SendPointer(Platform::PointerEventType::Up, rect.x + rect.width / 2, rect.y + rect.height / 2);
    }
    // Taps the visible element of that name; false when there is none.
    bool Tap(std::string_view name) {
        auto* element = Find(name);
        // Both checks are needed, since an element can be invisible and still count as displayed.
        if (element == nullptr || !element->IsVisible() || !element->IsDisplayed()) {
            return false;
        }
        TapElement(*element);
        return true;
    }

    const Platform::Canvas& Paint() {
        painter.Paint(Panel());
        return painter.Target();
    }
    // Takes units and reads pixels: (100, 50) looks at pixel (200, 100). Each call repaints the
    // whole panel.
    Platform::Color At(float x, float y) { return Paint().PixelAt(static_cast<int>(x * 2), static_cast<int>(y * 2)); }
    void Shot(std::string_view name) {
        const auto& canvas = Paint();
        // Painting happens either way; a file is written only when the variable names a folder,
        // which is created if needed.
        if (const char* shots = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(shots);
            canvas.WritePng(std::filesystem::path(shots) / (std::string(name) + ".png"));
        }
    }

    Platform::ManualClock clock{0};
    std::unique_ptr<Platform::Engine> engine;
    Platform::PangoTextMeasurer measurer;
    SourceLayouts layouts;
    std::shared_ptr<RecordedToasts> toasts = std::make_shared<RecordedToasts>();
    // Where the painter finds the pictures that layouts name, by address prefix.
    std::vector<std::pair<std::string, Package*>> picturePackages;
    std::map<std::string, ImageHandle> pictures;
    // Looks for a named image first, then a picture loaded earlier, then the packages whose prefix
    // matches, in list order. A name found nowhere leaves an empty handle, so a package added
    // later is still tried at the next paint.
    Platform::Painter painter{2, [this](std::string_view name) -> std::shared_ptr<const Platform::Image> {
                                  if (const auto image = Image::Named(name)) {
                                      return image->Pixels();
                                  }
                                  auto& picture = pictures[std::string(name)];
                                  for (const auto& [prefix, package] : picturePackages) {
                                      if (!picture && name.starts_with(prefix)) {
                                          picture = Image::LoadFromAsset(name, package);
                                      }
                                  }
                                  return picture ? picture->Pixels() : nullptr;
                              }};
    int ownerId = 0;
    // Declared before the managers, so it outlives the client that writes into it.
    std::vector<std::string> outbox;
    QuietChannel channel;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<ChatManager> chat;
    Window* window = nullptr;
};

}  // namespace Ulvane::Testing
