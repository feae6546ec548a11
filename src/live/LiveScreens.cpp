#include "live/LiveScreens.h"

#include "live/LiveSettingViewController.h"
#include "live/LivebroadcastViewController.h"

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

}  // namespace

LivebroadcastVideoManager::Screens LiveScreens::Make() {
    auto window = std::make_shared<LiveWindow>();
    return {.mainScreen =
                [window](std::function<void(RoomInfoManager&)> role) -> std::shared_ptr<ILiveMainScreen> {
                    auto screen = std::make_shared<LivebroadcastViewController>(std::move(role));
                    std::shared_ptr<ILiveMainScreen> forwarding = screen;
                    window->Made(forwarding.get(), screen);
                    return forwarding;
                },
            .settingScreen =
                [window](std::function<void()> preview) -> std::shared_ptr<void> {
                    auto screen = std::make_shared<LiveSettingViewController>(std::move(preview));
                    window->Made(screen.get(), screen);
                    return screen;
                },
            .show = [window](const std::shared_ptr<void>& screen) { window->Show(screen.get()); }};
}

void LiveScreens::Install() {
    LivebroadcastVideoManager::SetScreensMaker(&LiveScreens::Make);
}

}  // namespace Ulvane
