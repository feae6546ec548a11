#pragma once
#include "platform/base/Lifetime.h"
#include "platform/engine/Behaviour.h"
#include "ui/EdgeInsets.h"

#include <memory>
#include <optional>
#include <string>

namespace Ulvane {

class View;

// The base of every screen controller: it owns one `View`, loaded on the first read of
// `GetView()` from the layout named by `SetContentView`, and offers the hooks through which a
// window drives the screen. Made with `std::make_shared`; its owner (a window, a parent
// screen, a sheet) holds it. Observables call it back until it is destroyed (its
// `GetLifetime()`), not until `Destroy`. Main thread only.
class ViewController : public std::enable_shared_from_this<ViewController> {
public:
    // Margins offered to screens, in layout units; the framework applies none.
    static constexpr EdgeInsets SafeAreaInsets{.Top = 34, .Left = 0, .Bottom = 44, .Right = 0};

    ViewController();
    ViewController(const ViewController&) = delete;
    ViewController& operator=(const ViewController&) = delete;
    virtual ~ViewController();

    // The view, loaded first when there is none: the content view, else the layout, else an
    // empty view; then `ViewDidLoad` runs, inside which this already returns the new view. A
    // layout that cannot be loaded throws its asset error, and the next read tries again.
    View& GetView();
    bool IsViewLoaded() const { return _view != nullptr; }

    // What a later load uses; neither replaces a loaded view. A ready view wins over a layout.
    void SetContentView(std::string assetPath, std::optional<std::string> assetBase = std::nullopt);
    void SetContentView(std::shared_ptr<View> contentView);

    // The window's calls. `UnloadView` calls `ViewDidUnload` and keeps the view; `Resume` and
    // `Pause` do nothing here; `Destroy` destroys a loaded view and forgets it, and a later
    // read of `GetView()` loads the layout again.
    virtual void UnloadView();
    virtual void Resume() {}
    virtual void Pause() {}
    virtual void Destroy();

    // Routines stepped once a frame by the current window's behaviour; none without a window.
    // A routine ends with that window, or when stopped through it.
    template <typename Function>
    std::optional<Platform::RoutineId> StartRoutine(Function function) {
        if (auto* behaviour = CurrentWindowBehaviour()) {
            return behaviour->StartRoutine(std::move(function));
        }
        return std::nullopt;
    }
    void StopRoutine(Platform::RoutineId id);

    // Ends with this controller; observers and tasks hang on it.
    const Platform::Lifetime& GetLifetime() const { return _lifetime; }

protected:
    // Gives the root element its base style: flex grow 1, column, justified to the start,
    // transparent. Overrides call it first.
    virtual void ViewDidLoad();
    virtual void ViewDidUnload() {}
    // Not called by the framework.
    virtual void Update() {}

    // True from `Destroy` until the next explicit `GetView()`: late requests for overlays then
    // do nothing rather than bring a destroyed screen back.
    bool IsViewDestroyed() const { return _viewDestroyed; }
    Platform::Lifetime& OwnLifetime() { return _lifetime; }

private:
    static Platform::Behaviour* CurrentWindowBehaviour();
    void LoadView();

    std::shared_ptr<View> _view;
    std::optional<std::string> _layoutName;
    std::optional<std::string> _packageWord;
    std::shared_ptr<View> _contentView;
    bool _viewDestroyed = false;
    Platform::Lifetime _lifetime;  // last: its callbacks may use the members above
};

}  // namespace Ulvane
