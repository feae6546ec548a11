#include "ui/BaseViewController.h"

#include "ui/BottomPopup.h"
#include "ui/LoadingOverlay.h"
#include "ui/View.h"

#include <algorithm>

namespace Ulvane {

// An overlay on screen and the screens that hold it; it is hidden with the last of them.
class SharedLoadingOverlay {
public:
    explicit SharedLoadingOverlay(std::shared_ptr<LoadingOverlay> overlay) : _overlay(std::move(overlay)) {}
    SharedLoadingOverlay(const SharedLoadingOverlay&) = delete;
    SharedLoadingOverlay& operator=(const SharedLoadingOverlay&) = delete;
    ~SharedLoadingOverlay() { _overlay->Hide(); }

    // Still in the tree of `root`, the window of the screen that asks: its screen was neither
    // destroyed nor taken out under it.
    bool IsShownWith(Platform::Element& root) const {
        auto& overlay = _overlay->OverlayView().Root();
        return overlay.Parent() != nullptr && &overlay.Root() == &root.Root();
    }
    // Over `root`'s screen, which loads too and may lie over the one that showed it first.
    void MoveTo(Platform::Element& root) { root.Add(_overlay->OverlayView().RootPointer()); }

    // The overlay that shows now, if any.
    static std::weak_ptr<SharedLoadingOverlay>& Current() {
        static std::weak_ptr<SharedLoadingOverlay> current;
        return current;
    }

private:
    std::shared_ptr<LoadingOverlay> _overlay;
};

void BaseViewController::ShowLoadingView() {
    if (_loadingView || IsViewDestroyed()) {
        return;
    }
    if (auto shown = SharedLoadingOverlay::Current().lock(); shown && shown->IsShownWith(GetView().Root())) {
        shown->MoveTo(GetView().Root());
        _loadingView = std::move(shown);
        return;
    }
    auto& root = GetView().Root();
    auto overlay = LoadingOverlay::Make(LoadingTip);
    if (!overlay) {
        return;
    }
    root.Add(overlay->OverlayView().RootPointer());
    _loadingView = std::make_shared<SharedLoadingOverlay>(overlay);
    SharedLoadingOverlay::Current() = _loadingView;
    overlay->Show();
}

void BaseViewController::HideLoadingView() {
    _loadingView.reset();
}

void BaseViewController::AddChildViewController(std::shared_ptr<BaseViewController> child) {
    child->_parent = std::static_pointer_cast<BaseViewController>(shared_from_this());
    _children.push_back(std::move(child));
}

void BaseViewController::RemoveChildViewController(BaseViewController& child) {
    const auto found =
        std::find_if(_children.begin(), _children.end(), [&](const auto& listed) { return listed.get() == &child; });
    if (found == _children.end()) {
        return;
    }
    // A copy: the list may hold the last reference.
    const auto keep = *found;  // NOLINT(performance-unnecessary-copy-initialization)
    _children.erase(found);
    keep->_parent.reset();
}

void BaseViewController::ShowBottomPopupView(std::shared_ptr<BottomPopup> popupView) {
    if (IsViewDestroyed()) {
        return;
    }
    GetView().Root().Add(popupView->PopupView().RootPointer());
    _popups.push_back(popupView);
    popupView->Show();
}

void BaseViewController::Destroy() {
    const auto children = _children;  // a child's Destroy may change the list
    for (const auto& child : children) {
        child->Destroy();
    }
    HideLoadingView();
    _popups.clear();
    ViewController::Destroy();
}

}  // namespace Ulvane
