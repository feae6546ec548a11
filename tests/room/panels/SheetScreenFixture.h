#pragma once
// The running module at 720 × 1560 over the sandbox, with a bare screen to show sheets on and
// the probe's view of what is shown.
#include "room/core/FakeRoomScene.h"
#include "room/core/ImManager.h"
#include "room/panels/PanelFixture.h"
#include "support/FakeMessaging.h"
#include "support/LogGuard.h"
#include "support/app/HeadlessApp.h"

#include "desktop/ScreenProbe.h"
#include "foundation/AccountManager.h"
#include "platform/render/Canvas.h"
#include "ui/BaseViewController.h"
#include "ui/BottomPopupView.h"
#include "ui/Window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace Ulvane::Testing {

// A screen with nothing of its own, over the room.
class BareSheetHost : public BaseViewController {
public:
    BareSheetHost() { SetContentView(std::make_shared<View>()); }
};

template <typename Host = BareSheetHost>
class SheetScreenFixture : public ::testing::Test {
protected:
    // The sample account signed in, and the screen.
    virtual HeadlessAppSettings Settings() const { return {.width = 360, .height = 780}; }

    void SetUp() override {
        app = std::make_unique<HeadlessApp>(Settings());
        ASSERT_TRUE(app->WaitUntil([&] { return app->SceneName() == "ktv"; }, 60));
        // The room's messaging login must be over: closing the module during it logs a failure.
        if (AwaitsRoomLogin()) {
            ASSERT_TRUE(app->WaitUntil(
                [] {
                    const auto logged = LoggedSince(Platform::LogLevel::Info);
                    return std::ranges::any_of(
                        logged, [](const std::string& line) { return line.find("加入组") != std::string::npos; });
                },
                30));
        }
        host = std::make_shared<Host>();
        window = &Window::Create("sheet_host");
        window->SetRootViewController(host);
        window->SetSortingOrder(100);
        window->Activate();
        app->Step(2);
    }
    // False where a test must act before the module's room hears of it (the songs it chooses
    // would start playing in the room).
    virtual bool AwaitsRoomLogin() const { return true; }
    // Subclasses destroy their sheets first: the sheets reach what the subclass owns.
    void TearDown() override {
        if (host) {
            host->Destroy();
        }
        app->Step(2);
        app->Close();
    }

    std::vector<ScreenProbe::Shown> Visible(std::string_view name) {
        const auto screen = app->Screen();
        // The sheets' window and what lies over it (popups, toasts), not the room underneath.
        std::size_t lowest = 0;
        for (std::size_t layer = 0; layer < screen.Layers().size(); ++layer) {
            if (screen.Layers()[layer].panel == window->Document()) {
                lowest = layer;
            }
        }
        std::vector<ScreenProbe::Shown> found;
        for (auto& shown : screen.Visible()) {
            if (shown.name == name && shown.layer >= lowest) {
                found.push_back(std::move(shown));
            }
        }
        return found;
    }
    bool Shows(std::string_view name, double seconds = 10) {
        return app->WaitUntil([&] { return !Visible(name).empty(); }, seconds);
    }
    int Count(std::string_view name) { return static_cast<int>(Visible(name).size()); }
    std::string Text(std::string_view name, int index = 0) {
        const auto found = Visible(name);
        return static_cast<std::size_t>(index) < found.size() ? found[index].text : "(none)";
    }
    // A finger's tap in the middle of the element; "" or why it could not be tapped.
    std::string Tap(std::string_view name, int index = 0) {
        const auto found = Visible(name);
        if (static_cast<std::size_t>(index) >= found.size()) {
            return "no visible " + std::string(name);
        }
        auto error = app->Screen().Tap(found[index]);
        app->Step(2);
        return error;
    }
    // Waits a moment for pictures, then writes the frame into $ULVANE_SHOTS, when set.
    void Shot(const std::string& name) {
        app->Pass(1.0);
        const auto& frame = app->Paint();
        EXPECT_EQ(frame.Width(), 720);
        EXPECT_EQ(frame.Height(), 1560);
        if (const char* folder = std::getenv("ULVANE_SHOTS")) {
            std::filesystem::create_directories(folder);
            EXPECT_TRUE(frame.WritePng(std::filesystem::path(folder) / (name + ".png")));
        }
    }

    std::unique_ptr<HeadlessApp> app;
    std::shared_ptr<Host> host;
    Window* window = nullptr;
};

// The sheets' screen with the managers of a room of the test's own on a messaging fake, made
// by `MakeRoom`. Sheets shown through `Show` are destroyed before the managers they reach.
template <typename Host = BareSheetHost>
class RoomSheetScreenFixture : public SheetScreenFixture<Host> {
protected:
    using Base = SheetScreenFixture<Host>;

    // The room, song and chat managers of room `roomId` owned by `ownerId` (0: the signed-in
    // user), who is online; they replace earlier ones, on which no sheet may be shown.
    void MakeRoom(int roomId, int ownerId = 0) {
        DropRoom();
        if (ownerId == 0) {
            ownerId = AccountManager::Instance().GetAccount()->Id;
        }
        im = std::make_unique<ImManager>(ImSettings{}, hub.NewClient());
        room = std::make_unique<RoomInfoManager>(
            *im, scene, GetRoomInfoResult{.id = roomId, .scene = "Default", .owner_id = ownerId, .owner_online = true},
            RoomInfo{.scenes = {SceneInfo{.name = "Default"}}});
        songs = std::make_unique<SongManager>(*room, channel, *im, scene, nullptr);
        chat = std::make_unique<ChatManager>(*room, *songs, channel, *im, scene);
    }
    void TearDown() override {
        for (const auto& sheet : sheets) {
            sheet->Destroy();
        }
        sheets.clear();
        this->app->Step(2);
        DropRoom();
        Base::TearDown();
    }
    void DropRoom() {
        chat.reset();
        songs.reset();
        room.reset();
        im.reset();
    }

    // Shows `sheet` over the host and lets it slide in.
    void Show(std::shared_ptr<BottomPopupView> sheet) {
        sheets.push_back(sheet);
        this->host->ShowBottomPopupView(std::move(sheet));
        this->app->Step(12);
    }

    FakeMessagingHub hub;
    QuietChannel channel;
    std::shared_ptr<FakeRoomScene> scene = std::make_shared<FakeRoomScene>();
    std::unique_ptr<ImManager> im;
    std::unique_ptr<RoomInfoManager> room;
    std::unique_ptr<SongManager> songs;
    std::unique_ptr<ChatManager> chat;
    std::vector<std::shared_ptr<BottomPopupView>> sheets;
};

}  // namespace Ulvane::Testing
