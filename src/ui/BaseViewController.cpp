#include "ui/BaseViewController.h"

#include "ui/BottomPopup.h"
#include "ui/LoadingOverlay.h"
#include "ui/View.h"

#include <algorithm>

namespace Ulvane {

void BaseViewController::ShowLoadingView() {
    if (_loadingView || IsViewDestroyed()) {
        return;
    }
    auto& root = GetView().Root();
    auto overlay = LoadingOverlay::Make(LoadingTip);
    if (!overlay) {
        return;
    }
    root.Add(overlay->OverlayView().RootPointer());
    _loadingView = overlay;
    overlay->Show();
}

void BaseViewController::HideLoadingView() {
    if (const auto overlay = std::move(_loadingView)) {
        overlay->Hide();
    }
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
    const auto keep = *found;  // the list may hold the last reference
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
