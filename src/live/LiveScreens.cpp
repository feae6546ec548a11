/*
 * Builds the live room's screens for the video engine and shows them one at a time in a window.
 * Install registers two makers: one for the main screen's seat strip, song stage and song sheet,
 * and one for the screen set itself. Each call of Make creates one LiveWindow that its three
 * functions share. A screen is made first, remembered by address, and shown later when the engine
 * hands that address back; showing it tears down its predecessor.
 */
#include "live/LiveScreens.h"

#include "live/LiveRoomUserViewController.h"
#include "live/LiveSettingViewController.h"
#include "live/LivebroadcastSongListBottomPopupView.h"
#include "live/LivebroadcastSongViewController.h"
#include "live/LivebroadcastViewController.h"
#include "room/screens/RoomSheetOpener.h"
#include "room/screens/seats/OnChatUserChangeCallback.h"

#include "platform/engine/Ref.h"
#include "platform/engine/SceneObject.h"
#include "ui/Window.h"

#include <memory>
#include <utility>
#include <vector>

namespace Ulvane {
namespace {

// The one live window and its root screen.
class LiveWindow {
public:
    LiveWindow() = default;
    LiveWindow(const LiveWindow&) = delete;
    LiveWindow& operator=(const LiveWindow&) = delete;
    ~LiveWindow() { Clear(); }

    // The engine holds its screens untyped: each is remembered by the address it is handed back by.
    void Made(const void* key, const std::shared_ptr<BaseViewController>& screen) {
        // Entries whose screen is gone are dropped first, because a new screen can be allocated at
        // a freed address and would then share its key with the dead one. The entries are weak, so
        // being remembered keeps no screen alive.
        std::erase_if(_made, [](const auto& entry) { return entry.second.expired(); });
        _made.emplace_back(key, screen);
    }

    void Show(const void* key) {
        std::shared_ptr<BaseViewController> screen;
        for (const auto& [made, controller] : _made) {
            if (made == key) {
                screen = controller.lock();
            }
        }
        // The new screen is locked before this point, so it survives the teardown of the old one.
        // With an unknown or expired key the old window still goes and nothing replaces it.
        Clear();
        if (!screen) {
            return;
        }
        auto& window = Window::Create("LivebroadcastWindow");
        _object = Platform::Ref<Platform::SceneObject>(window.Object());
        window.SetRootViewController(screen);
        _screen = std::move(screen);
        window.Activate();
        window.SetSortingOrder(1);
    }

    void Clear() {
        // The member is emptied before Destroy runs, so a Clear reached again from there finds no
        // screen to destroy twice. The screen goes before the scene object of its window.
        if (auto screen = std::exchange(_screen, nullptr)) {
            screen->Destroy();
        }
        if (auto* object = _object.Get()) {
            object->Destroy();
        }
        _object = {};
    }

private:
    Platform::Ref<Platform::SceneObject> _object;
    std::shared_ptr<BaseViewController> _screen;
    std::vector<std::pair<const void*, std::weak_ptr<BaseViewController>>> _made;
};

// The seat strip's reports: the user pickers it asks for open over the main screen.
class SeatBarCallback final : public OnChatUserChangeCallback {
public:
    // The stored function holds plain references to the screen and the managers, so it is bound to
    // the screen's lifetime rather than kept as a bare lambda.
    SeatBarCallback(LivebroadcastViewController& screen, KaraokeManagers& managers)
        : _showUserPicker(screen.GetLifetime().Bind(
              [&screen, &managers](SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) {
                  RoomSheetOpener::OpenUserPicker(
                      {.type = type, .seatIndex = seatIndex, .choosenSongItem = std::move(item)}, screen, managers);
              })) {}
    void ChatUserChange() override {}
    void ShowUserPicker(SeatUserPicker type, int seatIndex, std::optional<ChoosenSongItem> item) override {
        _showUserPicker(type, seatIndex, std::move(item));
    }

private:
    std::function<void(SeatUserPicker, int, std::optional<ChoosenSongItem>)> _showUserPicker;
};

LivebroadcastViewController::Children MakeChildren() {
    return {.seatBar =
                [](KaraokeManagers& managers, LivebroadcastViewController& screen) {
                    // The strip holds this callback weakly; the returned keep member is what owns
                    // it, and without that it would expire when this function returns.
                    auto callback = std::make_shared<SeatBarCallback>(screen, managers);
                    auto bar = std::make_shared<LiveRoomUserViewController>(managers, callback);
                    // The closure below holds the strip weakly: a microphone update that arrives
                    // after the strip has gone does nothing, and the closure does not prolong its
                    // life.
                    std::weak_ptr<LiveRoomUserViewController> weak = bar;
                    return MainScreenChildren::SeatBar{.controller = bar,
                                                       .updateGuestMicophone =
                                                           [weak](int index, int operate) {
                                                               if (auto strip = weak.lock()) {
                                                                   strip->UpdateGuestMicophone(index, operate);
                                                               }
                                                           },
                                                       .keep = callback};
                },
            .songStage =
                [](KaraokeManagers& managers) {
                    auto stage = std::make_shared<LivebroadcastSongViewController>(managers);
                    std::weak_ptr<LivebroadcastSongViewController> weak = stage;
                    return MainScreenChildren::SongStage{.controller = stage, .onJoinRoom = [weak] {
                                                             if (auto strong = weak.lock()) {
                                                                 strong->OnJoinRoom();
                                                             }
                                                         }};
                },
            .songSheet = [](KaraokeManagers& managers) -> std::shared_ptr<BottomPopupView> {
                return std::make_shared<LivebroadcastSongListBottomPopupView>(managers, SongListTabType::Select);
            }};
}

}  // namespace

LivebroadcastVideoManager::Screens LiveScreens::Make() {
    auto window = std::make_shared<LiveWindow>();
    return {.mainScreen = [window](std::function<void(RoomInfoManager&)> role) -> std::shared_ptr<ILiveMainScreen> {
                auto screen = std::make_shared<LivebroadcastViewController>(std::move(role));
                std::shared_ptr<ILiveMainScreen> forwarding = screen;
                // The engine gets the ILiveMainScreen pointer, whose address can differ from that
                // of the whole object under multiple inheritance. The key is therefore taken from
                // that pointer; one from screen.get() might not match in Show.
                window->Made(forwarding.get(), screen);
                return forwarding;
            },
            .settingScreen = [window](std::function<void()> preview) -> std::shared_ptr<void> {
                auto screen = std::make_shared<LiveSettingViewController>(std::move(preview));
                window->Made(screen.get(), screen);
                return screen;
            },
            .show = [window](const std::shared_ptr<void>& screen) { window->Show(screen.get()); }};
}

void LiveScreens::Install() {
    LivebroadcastViewController::SetChildren(MakeChildren());
    LivebroadcastVideoManager::SetScreensMaker(&LiveScreens::Make);
}

}  // namespace Ulvane
