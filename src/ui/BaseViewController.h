#pragma once
#include "platform/base/MainScheduler.h"
#include "ui/ViewController.h"

#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

namespace Ulvane {

class BottomPopup;
class SharedLoadingOverlay;

// A screen: a view controller with child screens shown inside its view, a loading overlay
// and the bottom sheets it opens. It owns its children and destroys them, first, with itself;
// the parent link is weak. Made with `std::make_shared`. Main thread only.
class BaseViewController : public ViewController {
public:
    // The tip of the loading overlay.
    static constexpr const char* LoadingTip = "加载中";

    // The screen that added this one as a child; null for a window's root.
    std::shared_ptr<BaseViewController> Parent() const { return _parent.lock(); }
    const std::vector<std::shared_ptr<BaseViewController>>& Children() const { return _children; }

    // Runs `action` (returning `Task<>`, or plain) on the main thread with the next
    // `RunPending`; it ends with this controller.
    template <typename Function>
    void MainScope(Function action);

    // Shows one overlay (`LoadingOverlay`) as the last child of the view's root, loading the
    // view if it never was; nothing when one is shown, none can be made, or the view was
    // destroyed and not read again since. One overlay shows in a window at a time: while another
    // screen's is up there (a sheet loading over a loading room), this screen moves that one
    // over itself and holds it too, and it goes when the last screen holding it hides it.
    void ShowLoadingView();
    // Hides and forgets the overlay shown; otherwise nothing.
    void HideLoadingView();
    bool IsLoadingViewShown() const { return _loadingView != nullptr; }

    // Adopts `child` (the parent link, the end of the children); views are not touched: the
    // caller then adds the child's view under one of its containers.
    void AddChildViewController(std::shared_ptr<BaseViewController> child);
    // Lets `child` go; views are not touched.
    void RemoveChildViewController(BaseViewController& child);

    // Appends the sheet's element to the view's root and shows it; the screen keeps the sheet
    // until it is destroyed, without destroying it. Loads the view like `ShowLoadingView`, and
    // like it does nothing on a destroyed view.
    void ShowBottomPopupView(std::shared_ptr<BottomPopup> popupView);

    // Destroys the children, in the order added, through their own `Destroy`, hides the
    // overlay, then destroys the view. The children stay listed. May run again: the second run
    // finds nothing loaded.
    void Destroy() override;

private:
    std::weak_ptr<BaseViewController> _parent;
    std::vector<std::shared_ptr<BaseViewController>> _children;
    std::shared_ptr<SharedLoadingOverlay> _loadingView;
    std::vector<std::shared_ptr<BottomPopup>> _popups;
};

template <typename Function>
void BaseViewController::MainScope(Function action) {
    Platform::MainScheduler::Instance().Post(GetLifetime().Bind([this, action = std::move(action)]() mutable {
        if constexpr (std::is_void_v<std::invoke_result_t<Function&>>) {
            action();
        } else {
            OwnLifetime().Start(std::move(action));
        }
    }));
}

}  // namespace Ulvane
